/*
 * Empties the engine's shared objects in a fixed order, from the director and renderer through the
 * caches to the audio, then drains the autorelease pool and returns how many Ref objects are left.
 */
#include "engine/platform/engine_shutdown.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace eng {

int64_t shutDownEngine() {
  Director& director = Director::instance();
  director.reset();
  director.setNotificationNode(nullptr);
  director.getRenderer().releaseCachedResources();
  SpriteFrameCache::instance().removeAll();  // frames hold their pages: before the textures
  TextureCache::instance().removeAll();
  ParticleSystem::clearFileCache();
  GLProgramCache::instance().removeAll();
  AudioEngine::instance().reset();
  // Drained before the count, since an object still waiting in the pool would otherwise be
  // reported as a leak.
  AutoreleasePool::instance().drain();
  const int64_t alive = Ref::liveCount();
  if (alive > 0) log("shutdown: %lld objects still alive (a leak)", static_cast<long long>(alive));
  return alive;
}

}  // namespace eng
