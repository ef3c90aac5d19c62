#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace eng::test {

// A small character in the older export layout: the arm's parent is listed
// after it, skins are an object, curves use "curve"/"c2"/"c3"/"c4".
inline const char* kOldSkeleton = R"({
  "skeleton": {"hash": "x", "spine": "3.8.99", "width": 200, "height": 300, "images": "./"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "body", "length": 50, "x": 10, "y": 0, "rotation": 90},
    {"name": "body", "parent": "root", "length": 100, "x": 0, "y": 20, "scaleX": 2, "scaleY": 1.5}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "torso", "color": "ff8040ff"},
    {"name": "arm", "bone": "arm", "attachment": "hand", "blend": "additive"},
    {"name": "hat", "bone": "root"}
  ],
  "skins": {
    "default": {
      "body": {"torso": {"x": 5, "y": 6, "width": 40, "height": 60, "color": "ffffff80"},
               "shape": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 1, 1, 2, 0]}},
      "arm": {"hand": {"name": "hand_open", "width": 20, "height": 10},
              "fist": {"path": "hand_fist", "width": 20, "height": 10, "rotation": 45, "scaleX": 2}},
      "hat": {"hat": {"width": 8, "height": 8}}
    }
  },
  "animations": {
    "wave": {
      "bones": {
        "arm": {
          "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"}, {"time": 2, "angle": 0}],
          "translate": [{"time": 0}, {"time": 2, "x": 20, "y": -10}],
          "scale": [{"time": 0, "curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1}, {"time": 2, "x": 3}]
        },
        "body": {"shear": [{"time": 0, "x": 10}]}
      },
      "slots": {
        "arm": {"attachment": [{"time": 0.5, "name": "fist"}, {"time": 1.5, "name": null}]},
        "body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 2, "color": "00000000"}]}
      },
      "events": [{"time": 1, "name": "ignored"}]
    },
    "late": {"bones": {"arm": {"rotate": [{"time": 1, "angle": 30}, {"time": 2, "angle": 60}]}}}
  }
})";

// The newer export layout: skins as an array, "value" for angles, array curves.
inline const char* kNewSkeleton = R"({
  "skeleton": {"spine": "4.1.00"},
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100}],
  "slots": [{"name": "head", "bone": "head", "attachment": "face"}],
  "skins": [
    {"name": "default", "attachments": {"head": {"face": {"width": 30, "height": 30}}}},
    {"name": "party", "attachments": {"head": {"face": {"width": 60, "height": 60}}}}
  ],
  "animations": {
    "nod": {"bones": {"head": {"rotate": [{"value": 0, "curve": [0.42, 0, 1, 1]}, {"time": 1, "value": 40}]}}}
  }
})";

}  // namespace eng::test
