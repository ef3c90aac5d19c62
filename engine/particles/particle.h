#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

// One live particle. It moves in the frame its emitter had when it was born
// (`birth`, emitter space -> world), so moving the emitter later does not
// drag it along, while the emitter's scale, rotation and mirroring at birth
// still shape it.
struct Particle {
  AffineTransform birth;
  Vec2 pos;    // in the birth frame, the emitter's anchor at (0, 0)
  Vec2 start;  // birth point (spread around the anchor); radius mode circles it
  float timeToLive = 0;

  // Gravity mode.
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode, angle in radians counter-clockwise.
  float angle = 0, angularSpeed = 0;
  float radius = 0, radiusDelta = 0;  // radiusDelta per second

  float size = 0, sizeDelta = 0;          // points, per second
  float rotation = 0, rotationDelta = 0;  // degrees clockwise, per second
  Color4F color, colorDelta;              // straight alpha, per second
};

}  // namespace eng
