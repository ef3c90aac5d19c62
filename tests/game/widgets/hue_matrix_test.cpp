/*
 * Checks the 3x3 colour matrices behind the hue turn, from the building blocks up, using plain
 * float arrays and no renderer. The axis rotations and the product come first, then the finished
 * hue matrix at angles with known results, then its wrap, its inverse and the alpha scaling. The
 * comparisons against a whole expected matrix go through one helper, whose tolerance each caller
 * sets.
 */
#include "game/widgets/hue_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kTol = 1e-5f;

// A `tol` of 0 demands equality, which works where every input and result is an exact binary
// fraction.
void expectRows(const Mat3 m, const float want[3][3], float tol, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(m[i][j], want[i][j], tol) << what << " m[" << i << "][" << j << "]";
}

TEST(HueMatrix, RotationsAndProductFollowTheRowVectorConvention) {
  float m[3][3];
  // The arguments are sine, then cosine. 0.5 and 0.25 belong to no real angle, but being unequal
  // they expose a swap of the two.
  xRotateMat(m, 0.5f, 0.25f);
  const float x[3][3] = {{1, 0, 0}, {0, 0.25f, 0.5f}, {0, -0.5f, 0.25f}};
  expectRows(m, x, 0, "x");
  yRotateMat(m, 0.5f, 0.25f);
  const float y[3][3] = {{0.25f, 0, -0.5f}, {0, 1, 0}, {0.5f, 0, 0.25f}};
  expectRows(m, y, 0, "y");
  zRotateMat(m, 0.5f, 0.25f);
  const float z[3][3] = {{0.25f, 0.5f, 0}, {-0.5f, 0.25f, 0}, {0, 0, 1}};
  expectRows(m, z, 0, "z");

  // c = b x a, also when c is one of the inputs.
  const float a[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 3}};
  const float b[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  // Row 0 of b picks row 1 of a, and row 1 of b picks row 0. The opposite order, a x b, would
  // start with {2, 1, 0}.
  const float ba[3][3] = {{0, 1, 0}, {1, 2, 0}, {0, 0, 3}};
  float c[3][3];
  matrixMult(a, b, c);
  expectRows(c, ba, 0, "b x a");
  float inPlace[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  matrixMult(a, inPlace, inPlace);
  expectRows(inPlace, ba, 0, "into b");
  float inPlaceA[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 3}};
  matrixMult(inPlaceA, b, inPlaceA);
  expectRows(inPlaceA, ba, 0, "into a");
}

TEST(HueMatrix, KnownAngles) {
  const float third = 1.0f / 3, twoThirds = 2.0f / 3;
  // The diagonal is cos + (1 - cos) / 3 = 0.5403 + 0.1532; the other two add or subtract sin /
  // sqrt(3) = 0.4858 from 0.1532. Four decimals can be off by 5e-5, hence this case's wider
  // tolerance.
  const float r0 = 0.6935f, r1 = 0.6391f, r2 = -0.3326f;
  struct Case {
    const char* name;
    float angle;
    float want[3][3];
    float tol;
  } cases[] = {
      {"0", 0.0f, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, kTol},
      {"2pi/3", 2.0943951f, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, kTol},
      {"pi",
       std::numbers::pi_v<float>,
       {{-third, twoThirds, twoThirds}, {twoThirds, -third, twoThirds}, {twoThirds, twoThirds, -third}},
       kTol},
      {"1.0", 1.0f, {{r0, r1, r2}, {r2, r0, r1}, {r1, r2, r0}}, 1e-4f},
  };
  for (const Case& c : cases) {
    float m[3][3];
    hueMatrix(m, c.angle);
    expectRows(m, c.want, c.tol, c.name);
  }
}

TEST(HueMatrix, WrapsAndTurnsBothWays) {
  float base[3][3], wrapped[3][3], back[3][3];
  hueMatrix(base, 1.0f);
  hueMatrix(wrapped, 1.0f + 2 * std::numbers::pi_v<float>);
  expectRows(wrapped, base, 1e-5f, "2pi + 1");
  // A turn the other way is the inverse, which for a rotation is the transpose.
  hueMatrix(back, -1.0f);
  const float transposed[3][3] = {{base[0][0], base[1][0], base[2][0]},
                                  {base[0][1], base[1][1], base[2][1]},
                                  {base[0][2], base[1][2], base[2][2]}};
  expectRows(back, transposed, kTol, "-1");
  // Grey stays grey at any angle: every row sums to 1.
  for (float angle : {0.3f, 2.0f, 4.5f, -7.0f}) {
    float m[3][3];
    hueMatrix(m, angle);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i][0] + m[i][1] + m[i][2], 1.0f, kTol) << angle;
  }
}

TEST(HueMatrix, PremultiplyScalesEveryEntry) {
  float m[3][3];
  hueMatrix(m, 1.0f);
  float scaled[3][3];
  hueMatrix(scaled, 1.0f);
  premultiplyAlpha(scaled, 128.0f / 255);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(scaled[i][j], m[i][j] * (128.0f / 255));
}

}  // namespace
