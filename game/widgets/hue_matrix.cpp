#include "game/widgets/hue_matrix.h"

#include <cmath>

namespace {

void fill(Mat3 m, float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  m[0][0] = a, m[0][1] = b, m[0][2] = c;
  m[1][0] = d, m[1][1] = e, m[1][2] = f;
  m[2][0] = g, m[2][1] = h, m[2][2] = i;
}

// The grey axis is turned onto z by 45 degrees about x, then by
// atan(1 / sqrt 2) about y; these are their sines and cosines as floats.
constexpr float kInvSqrt2 = 0.70710677f;    // 1 / sqrt(2)
constexpr float kInvSqrt3 = 0.57735026f;    // 1 / sqrt(3)
constexpr float kSqrt2Over3 = 0.81649661f;  // sqrt(2 / 3)

}  // namespace

void xRotateMat(Mat3 m, float s, float c) { fill(m, 1, 0, 0, 0, c, s, 0, -s, c); }

void yRotateMat(Mat3 m, float s, float c) { fill(m, c, 0, -s, 0, 1, 0, s, 0, c); }

void zRotateMat(Mat3 m, float s, float c) { fill(m, c, s, 0, -s, c, 0, 0, 0, 1); }

void matrixMult(const Mat3 a, const Mat3 b, Mat3 c) {
  float t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = t[i][j];
}

void hueMatrix(Mat3 m, float angle) {
  float t[3][3];
  // Grey axis onto z...
  xRotateMat(m, kInvSqrt2, kInvSqrt2);
  yRotateMat(t, -kInvSqrt3, kSqrt2Over3);
  matrixMult(t, m, m);
  // ...turn about it...
  const double radians = angle;
  zRotateMat(t, float(std::sin(radians)), float(std::cos(radians)));
  matrixMult(t, m, m);
  // ...and back.
  yRotateMat(t, kInvSqrt3, kSqrt2Over3);
  matrixMult(t, m, m);
  xRotateMat(t, -kInvSqrt2, kInvSqrt2);
  matrixMult(t, m, m);
}

void premultiplyAlpha(Mat3 m, float a) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] *= a;
}
