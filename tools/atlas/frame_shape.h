#pragma once

#include <vector>

#include "tools/atlas/image_rgba.h"

namespace atlas {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  long area() const { return long(w) * h; }
};

// A conservative cover of an image's visible pixels: upright quads, as
// points (logical pixels) and triangles indexing them. Where a corner of one
// quad lies on the side of another, that side is cut there too (a quad is
// then a fan about a point inside it), so no triangle's edge passes a point
// it does not end at: such a point, moved by a transform, can open a crack.
struct Mesh {
  std::vector<int> points;     // x0, y0, x1, y1, ...
  std::vector<int> triangles;  // multiple of 3
  std::vector<int> rects;      // x, y, w, h of each quad
  long area = 0;               // pixels covered
};

// What the packer keeps of one single image.
struct FrameShape {
  Rect trim;            // visible box in the logical image; 1x1 at 0,0 when nothing is visible
  bool opaque = false;  // every pixel of the trim has alpha 255
  bool hasMesh = false;
  Mesh mesh;
  // The biggest rectangle of full-alpha pixels, less a pixel all round so
  // that filtering inside it reads only such pixels: what the image hides
  // of anything under it. Empty (w = 0) when too small to be worth a hole.
  Rect core;
};

// Trims to the pixels with alpha > 0, and meshes a big image where leaving
// out its empty parts saves more fill than the mesh's quads cost.
FrameShape shapeOf(const ImageRgba& image);

// How coverMesh cuts: rows per band, and whether gaps are closed and bands
// joined by what they cost to draw (else by fixed limits).
struct MeshRules {
  int band = 16;
  bool byCost = true;
};

// The biggest rectangle whose pixels all have alpha 255 (w = 0 when none).
Rect largestOpaqueRect(const ImageRgba& image);

// Quads per band of rows covering every pixel with alpha > 0 inside `trim`
// and the pixels next to them.
Mesh coverMesh(const ImageRgba& image, const Rect& trim, MeshRules rules);

}  // namespace atlas
