#pragma once

#include "engine/scene/node.h"

namespace eng {

// Root of what the director shows: the window's size, placed by its
// lower-left corner, pivoting about its centre.
class Scene : public Node {
 public:
  static Scene* create();  // auto-released
  virtual bool isTransition() const { return false; }

 protected:
  Scene();
};

}  // namespace eng
