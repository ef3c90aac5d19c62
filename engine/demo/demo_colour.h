#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"

namespace eng {

// One colour of the demo's palette: its button image and the tint it gives
// the buddy (and its sparkles).
struct DemoColour {
  std::string name;  // "yellow"; the button is "demo_button_<name>.png"
  Color3B tint;

  std::string buttonFile() const { return "demo_button_" + name + ".png"; }
};

// The palette in rainbow order; the first is the buddy's own colour.
const std::vector<DemoColour>& demoColours();

}  // namespace eng
