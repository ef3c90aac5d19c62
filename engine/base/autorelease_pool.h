#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds the references handed over by Ref::autorelease() until the director
// drains it at the end of a frame. An object made and never added anywhere
// therefore dies at the end of the frame that made it.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  void add(Ref* object);  // takes over one reference of object
  void drain();           // releases every held reference
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace eng
