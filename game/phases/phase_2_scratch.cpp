/*
 * Erases part of a picture along a finger's path: stampPoints turns one move into evenly spaced
 * points, and scratch draws a fully transparent stamp at each of them between the target's begin
 * and end.
 */
#include "game/phases/phase_2_scratch.h"

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace legcare {

std::vector<eng::Vec2> Scratcher::stampPoints(eng::Vec2 current, eng::Vec2 previous) {
  std::vector<eng::Vec2> points;
  const float d = current.distance(previous);
  if (!(d > 1)) return points;
  const eng::Vec2 towardsPrevious = previous - current;
  // The loop divides by d, which the test above keeps over 1. A move of 3.5 points gives four
  // stamps, at 0, 1/3.5, 2/3.5 and 3/3.5 of the way back.
  for (int i = 0; float(i) < d; ++i) points.push_back(current + towardsPrevious * (float(i) / d));
  return points;
}

int Scratcher::scratch(eng::RenderTexture* target, eng::Vec2 current, eng::Vec2 previous, eng::Vec2 offset,
                       float scaleX, float scaleY) {
  if (!target) return 0;
  target->begin();
  stamp_list.clear();
  for (eng::Vec2 p : stampPoints(current, previous)) {
    eng::Sprite* stamp = eng::Sprite::create(kStampImage);
    stamp->setScale(scaleX, scaleY);
    stamp->setBlendFunc(eng::BlendFunc::disabled());
    stamp->setOpacity(0);
    stamp->setPosition(p + offset);
    stamp_list.emplace_back(stamp);
    target->drawNode(stamp);
  }
  target->end();
  const int drawn = int(stamp_list.size());
  // The stamps never join the scene: dropping them here frees them.
  stamp_list.clear();
  return drawn;
}

}  // namespace legcare
