/*
 * Forwards the engine's audio calls to functions implemented in JavaScript. Creating the backend
 * starts that library; the play calls first turn an asset name into its full path, and preloadAll
 * walks the asset folder and hands over the sound files it finds. The class itself keeps no
 * playback state, and effects are addressed by the id the caller passes in.
 */
#include "engine/platform/web/web_audio_backend.h"

#include <filesystem>
#include <system_error>

#include "engine/base/file_utils.h"

extern "C" {
// library_web_audio.js
void webAudioStart();
void webAudioPreload(const char* path);
void webAudioPlayMusic(const char* path, int loop);
void webAudioStopMusic();
void webAudioPauseMusic();
void webAudioResumeMusic();
void webAudioSetMusicVolume(float volume);
void webAudioPlayEffect(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void webAudioStopEffect(unsigned id);
void webAudioStopAllEffects();
void webAudioSetEffectsVolume(float volume);
void webAudioSetHidden(int hidden);
}

namespace eng {

namespace {
std::string pathOf(const std::string& file) { return FileUtils::instance().fullPath(file); }
}  // namespace

WebAudioBackend::WebAudioBackend() { webAudioStart(); }

void WebAudioBackend::preloadAll() {
  std::error_code ec;
  const std::string root = FileUtils::instance().assetRoot();
  // With the error code overloads a missing or unreadable folder ends the walk quietly instead of
  // throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(root.empty() ? "." : root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto& path = it->path();
    // The extension is compared exactly, so a name ending in .MP3 is passed over.
    if (it->is_regular_file(ec) &&
        (path.extension() == ".mp3" || path.extension() == ".ogg" || path.extension() == ".wav"))
      webAudioPreload(path.string().c_str());
  }
}

void WebAudioBackend::setPageHidden(bool hidden) { webAudioSetHidden(hidden); }

void WebAudioBackend::playMusic(const std::string& file, bool loop) {
  // The path is a temporary that lives until the end of this statement, so the library has to read
  // the text before the call returns.
  webAudioPlayMusic(pathOf(file).c_str(), loop);
}
void WebAudioBackend::stopMusic() { webAudioStopMusic(); }
void WebAudioBackend::pauseMusic() { webAudioPauseMusic(); }
void WebAudioBackend::resumeMusic() { webAudioResumeMusic(); }
void WebAudioBackend::setMusicVolume(float volume) { webAudioSetMusicVolume(volume); }

// The id given here is the one stopEffect later needs to end this sound.
void WebAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  webAudioPlayEffect(id, pathOf(file).c_str(), loop, pitch, pan, gain);
}
void WebAudioBackend::stopEffect(unsigned id) { webAudioStopEffect(id); }
void WebAudioBackend::stopAllEffects() { webAudioStopAllEffects(); }
void WebAudioBackend::setEffectsVolume(float volume) { webAudioSetEffectsVolume(volume); }

}  // namespace eng
