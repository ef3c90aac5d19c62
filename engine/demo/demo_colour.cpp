#include "engine/demo/demo_colour.h"

namespace eng {

const std::vector<DemoColour>& demoColours() {
  // The buddy is drawn in near-white, so a tint is its colour. These are a
  // little lighter than the buttons: multiplied over the shading they come
  // out as the buttons look.
  static const std::vector<DemoColour> colours = {
      {"yellow", {255, 212, 70}}, {"orange", {255, 160, 72}},  {"red", {255, 110, 118}},
      {"pink", {255, 146, 200}},  {"purple", {190, 150, 255}}, {"blue", {112, 188, 255}},
      {"green", {124, 222, 134}}, {"white", {255, 255, 255}},
  };
  return colours;
}

}  // namespace eng
