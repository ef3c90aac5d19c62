#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The engine's shared 32-bit Mersenne Twister. The runner seeds it (--seed) so
// that a scripted run replays the same draws.
class Random {
 public:
  static Random& shared();

  void seed(uint32_t value);
  int uniformInt(int a, int b);         // uniform in [a, b]; a when b < a
  float uniformReal(float a, float b);  // uniform in [a, b); a when b <= a
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_{5489u};
};

}  // namespace eng
