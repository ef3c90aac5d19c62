#include "engine/base/random.h"

namespace eng {

Random& Random::shared() {
  static Random r;
  return r;
}

void Random::seed(uint32_t value) { engine_.seed(value); }

int Random::uniformInt(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b)(engine_);
}

float Random::uniformReal(float a, float b) {
  if (b <= a) return a;
  const float v = std::uniform_real_distribution<float>(a, b)(engine_);
  return v < b ? v : a;  // float rounding can reach b; keep the interval half-open
}

}  // namespace eng
