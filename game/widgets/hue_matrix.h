#pragma once

// The colour matrix of the hue-shift sprite: a turn of the colour wheel about
// the grey axis (1, 1, 1). Matrices are 3 x 3, row-major (m[row][column]), and
// act on a colour written as a row vector: (r', g', b') = (r, g, b) x m.

using Mat3 = float[3][3];

// Rotations about one axis, from the sine s and cosine c of the angle.
void xRotateMat(Mat3 m, float s, float c);
void yRotateMat(Mat3 m, float s, float c);
void zRotateMat(Mat3 m, float s, float c);

// c = b x a. Formed in a temporary first, so c may be a or b.
void matrixMult(const Mat3 a, const Mat3 b, Mat3 c);

// m = the hue rotation by `angle` radians (any value; it wraps).
void hueMatrix(Mat3 m, float angle);

// Every entry times a (the opacity, so the output comes out premultiplied).
void premultiplyAlpha(Mat3 m, float a);
