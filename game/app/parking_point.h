#pragma once

#include "engine/base/geometry.h"

// Where hidden hint sprites and effects wait, far off screen (points).
inline constexpr eng::Vec2 kParkingPoint{100000000.0f, 100000000.0f};
