#pragma once

namespace eng {

// How a keyframe value moves towards the next key: straight, held until the
// next key, or along a cubic Bezier from (0, 0) to (1, 1) whose control
// points are (cx1, cy1) and (cx2, cy2) in units of the key interval.
class Curve {
 public:
  enum class Type { Linear, Stepped, Bezier };

  static Curve linear() { return {}; }
  static Curve stepped();
  // cx1 and cx2 are held to 0..1 so that time keeps moving forwards.
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  Type type() const { return type_; }
  // Eased progress for progress p (0..1, clamped) between two keys.
  float apply(float p) const;

 private:
  Type type_ = Type::Linear;
  float cx1_ = 0, cy1_ = 0, cx2_ = 1, cy2_ = 1;
};

}  // namespace eng
