#pragma once

#include "engine/base/geometry.h"

namespace eng {
class Node;
}

// The design-scale rule every scene places its nodes by. With W x H the
// window size in points: sx = W / (H > W ? 768 : 1024), sy = H / (W > H ? 768
// : 1024). The window is always 768 x 1024 points, so both are 1; the rule is
// applied all the same.
float designScaleX();
float designScaleY();
float meanDesignScale();                        // (sx + sy) / 2
eng::Vec2 designPoint(float x, float y);        // (x * sx, y * sy)
eng::Vec2 windowCentre();                       // (W / 2, H / 2)
void setDesignScale(eng::Node* node, float s);  // scale s * sx by s * sy
