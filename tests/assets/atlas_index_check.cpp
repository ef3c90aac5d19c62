/*
 * Compares an atlas index with its decoded pages and with the single images, collecting one line
 * per fault. atlasIndexFaults reads the pages first, then the preload list, then the frames,
 * because a frame refers to a page by number and must not also be preloaded. Each frame goes to
 * checkFrame, which tests bounds before pixels and pixels before the optional core and mesh; the
 * mesh is tested by tJunctionOf and meshMask. Last comes a search for produced images that have no
 * place. Required keys are read with at(), which throws when one is absent instead of adding a
 * fault.
 */
#include "tests/assets/atlas_index_check.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using nlohmann::json;

constexpr int kRing = 1;  // extruded pixels around each frame

struct Box {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
  // Strict comparisons on half-open ranges: boxes that only touch, such as [0, 10) and [10, 20),
  // do not overlap.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Compares all four channels, so the colour of a fully transparent pixel counts too. Neither
// position is range-checked here; callers must clamp or test them first.
bool pixelEq(const eng::DecodedImage& a, int ax, int ay, const eng::DecodedImage& b, int bx, int by) {
  return std::memcmp(&a.rgba[(size_t(ay) * a.width + ax) * 4], &b.rgba[(size_t(by) * b.width + bx) * 4], 4) ==
         0;
}

uint8_t alphaAt(const eng::DecodedImage& img, int x, int y) {
  // Rows are packed without gaps, four bytes a pixel with alpha last: in an image 10 wide, pixel
  // 2,1 has its alpha at (10 + 2) * 4 + 3 = 51.
  return img.rgba[(size_t(y) * img.width + x) * 4 + 3];
}

bool isIntPair(const json& j) {
  return j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer();
}

// Pixel centres inside the mesh's triangles, as a mask over the logical image.
std::vector<bool> meshMask(const json& mesh, int w, int h, std::string& fault) {
  std::vector<bool> mask(size_t(w) * h, false);
  const auto& pts = mesh.at("points");
  const auto& tri = mesh.at("triangles");
  // Points are a flat list of x, y and triangles a flat list of three point indexes. Once a fault
  // is set the mask is incomplete, so the caller must look at the fault before using it.
  if (pts.size() % 2 || tri.size() % 3 || pts.size() / 2 > 65535) {
    fault = "malformed mesh";
    return mask;
  }
  auto pt = [&](size_t i) {
    return std::pair<double, double>(pts[2 * i].get<double>(), pts[2 * i + 1].get<double>());
  };
  for (size_t t = 0; t < tri.size(); t += 3) {
    const size_t i0 = tri[t].get<size_t>(), i1 = tri[t + 1].get<size_t>(), i2 = tri[t + 2].get<size_t>();
    // Has to come before pt(), which reads the points without a range check of its own.
    if (std::max({i0, i1, i2}) >= pts.size() / 2) {
      fault = "mesh triangle indexes a missing point";
      return mask;
    }
    const auto [ax, ay] = pt(i0);
    const auto [bx, by] = pt(i1);
    const auto [cx, cy] = pt(i2);
    // Twice the signed area. Dividing the edge values by it makes them positive inside for either
    // winding, so triangles may run both ways round. For 0,0 4,0 0,4 it is 16, and the centre
    // 1.5,1.5 gives 0.375, 0.25 and 0.375: inside.
    const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // A flat triangle covers nothing, and the divisions below would be by zero.
    if (area == 0) continue;
    // Only the triangle's bounding box is visited, clipped to the image so that the mask index
    // stays in range.
    const int x0 = std::max(0, int(std::min({ax, bx, cx}))),
              x1 = std::min(w, int(std::max({ax, bx, cx})) + 1);
    const int y0 = std::max(0, int(std::min({ay, by, cy}))),
              y1 = std::min(h, int(std::max({ay, by, cy})) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double e0 = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / area;
        const double e1 = ((cx - bx) * (py - by) - (cy - by) * (px - bx)) / area;
        const double e2 = ((ax - cx) * (py - cy) - (ay - cy) * (px - cx)) / area;
        // Zero counts as inside, so a centre lying on an edge shared by two triangles is covered
        // and not taken for a gap.
        if (e0 >= 0 && e1 >= 0 && e2 >= 0) mask[size_t(y) * w + x] = true;
      }
  }
  return mask;
}

// A point of the mesh inside the edge of a triangle that does not end at it:
// moved by a transform, it leaves a crack a pixel can fall through.
std::string tJunctionOf(const json& mesh) {
  const auto& pts = mesh.at("points");
  const auto& tri = mesh.at("triangles");
  auto pt = [&](size_t i) {
    return std::pair<long, long>(pts[2 * i].get<long>(), pts[2 * i + 1].get<long>());
  };
  // Only points that some triangle uses can open a crack; spare points in the list are left out.
  std::set<std::pair<long, long>> used;
  for (const auto& i : tri)
    if (i.get<size_t>() < pts.size() / 2) used.insert(pt(i.get<size_t>()));
  // Runs before meshMask has tested the list's length, so the bound t + 2 keeps an incomplete last
  // triangle from being read.
  for (size_t t = 0; t + 2 < tri.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const size_t ia = tri[t + k].get<size_t>(), ib = tri[t + (k + 1) % 3].get<size_t>();
      if (std::max(ia, ib) >= pts.size() / 2) continue;  // meshMask names it
      const auto [ax, ay] = pt(ia);
      const auto [bx, by] = pt(ib);
      for (const auto& [px, py] : used) {
        // Cross product in whole numbers, so the comparison is exact. With an edge from 0,0 to
        // 4,0, a used point 2,0 gives 0 == 0 and lies between the ends, so it is reported; the
        // ends themselves are excluded.
        const bool onLine = (bx - ax) * (py - ay) == (by - ay) * (px - ax);
        const bool between = std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
                             py <= std::max(ay, by) && std::pair(px, py) != std::pair(ax, ay) &&
                             std::pair(px, py) != std::pair(bx, by);
        if (onLine && between)
          return "point " + std::to_string(px) + "," + std::to_string(py) +
                 " lies inside an edge it does not end";
      }
    }
  return "";
}

// Faults of one frame of `name` on `page` against the single image.
void checkFrame(const std::string& name, const json& f, const eng::DecodedImage& page,
                const eng::DecodedImage& single, std::vector<std::string>& faults) {
  // Returns nothing, so "return fault(...)" records the line and leaves checkFrame, while a plain
  // call records it and lets the later checks run.
  auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };
  const auto& r = f.at("rect");
  // rect is in page pixels. The trim offset is in the single image's pixels, as are the core and
  // the mesh points further down.
  const int x = r[0], y = r[1], w = r[2], h = r[3];
  const int ox = f.at("trim")[0], oy = f.at("trim")[1];
  // This test and the next keep the pixel reads below inside both images, so they must stay ahead
  // of them.
  if (w <= 0 || h <= 0 || ox < 0 || oy < 0 || ox + w > single.width || oy + h > single.height)
    return fault("trim lies outside the image");
  // On a page 512 wide, a frame 100 wide may have x from 1 to 411: the ring takes one more column
  // on each side.
  if (x - kRing < 0 || y - kRing < 0 || x + w + kRing > page.width || y + h + kRing > page.height)
    return fault("frame with its ring lies outside its page");
  // The rect and its ring hold what the single image holds there (clamped at its border).
  for (int dy = -kRing; dy < h + kRing; ++dy)
    for (int dx = -kRing; dx < w + kRing; ++dx) {
      // With a trim starting at column 5 the left ring repeats column 4; with one starting at 0
      // the clamp makes it repeat column 0.
      const int sx = std::clamp(ox + dx, 0, single.width - 1), sy = std::clamp(oy + dy, 0, single.height - 1);
      if (!pixelEq(page, x + dx, y + dy, single, sx, sy))
        return fault("pixel " + std::to_string(sx) + "," + std::to_string(sy) +
                     " differs from the single image" +
                     (dx < 0 || dy < 0 || dx >= w || dy >= h ? " (ring)" : ""));
    }
  bool allOpaque = true;
  for (int sy = 0; sy < single.height; ++sy)
    for (int sx = 0; sx < single.width; ++sx) {
      const uint8_t a = alphaAt(single, sx, sy);
      const bool inside = sx >= ox && sx < ox + w && sy >= oy && sy < oy + h;
      // Any alpha above 0 counts as visible, even 1.
      if (!inside && a > 0) return fault("visible pixel trimmed off");
      if (inside) allOpaque &= a == 255;
    }
  // Checked one way only: a fully opaque trim that is not marked so is no fault.
  if (f.at("opaque").get<bool>() && !allOpaque) fault("marked opaque but has pixels with alpha below 255");
  if (f.contains("core")) {
    // What lies under the core is not drawn: filtering anywhere in it must
    // read only full-alpha pixels, so the ring around it is opaque too.
    const auto& c = f["core"];
    const int cx = c.at(0), cy = c.at(1), cw = c.at(2), ch = c.at(3);
    // The core is what is left undrawn beneath, so it may not reach past the pixels this frame
    // holds.
    if (cw <= 0 || ch <= 0 || cx < ox || cy < oy || cx + cw > ox + w || cy + ch > oy + h)
      return fault("core outside the trim");
    // Both ends are inclusive to take in the ring: a core at 10 that is 4 wide reads columns 9 to
    // 14. At the image's border the clamp repeats the edge pixel, as the page's ring does.
    for (int sy = cy - 1; sy <= cy + ch; ++sy)
      for (int sx = cx - 1; sx <= cx + cw; ++sx)
        if (alphaAt(single, std::clamp(sx, 0, single.width - 1), std::clamp(sy, 0, single.height - 1)) != 255)
          return fault("core or the pixel ring around it not opaque at " + std::to_string(sx) + "," +
                       std::to_string(sy));
  }
  if (!f.contains("mesh")) return;
  // A trim of 200 by 100 is just big enough. The product is taken as long so that large sides
  // cannot overflow int.
  if (long(w) * h < 20000) fault("mesh on an image under 20000 trimmed pixels");
  const auto& pts = f["mesh"].at("points");
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    const double px = pts[i].get<double>(), py = pts[i + 1].get<double>();
    // The trim and the page's one-pixel ring around it, within the image.
    if (px < std::max(0, ox - 1) || px > std::min(single.width, ox + w + 1) || py < std::max(0, oy - 1) ||
        py > std::min(single.height, oy + h + 1))
      return fault("mesh point outside the trim and its ring");
  }
  // Stops at the first such point; coverage is not looked at for a mesh that could crack.
  if (const std::string t = tJunctionOf(f["mesh"]); !t.empty()) return fault("mesh " + t);
  std::string meshFault;
  const auto mask = meshMask(f["mesh"], single.width, single.height, meshFault);
  if (!meshFault.empty()) return fault(meshFault);
  // Filtering blends an edge into the pixels next to it: those need cover too.
  auto inkNear = [&](int x, int y) {
    for (int ny = std::max(0, y - 1); ny <= std::min(single.height - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(single.width - 1, x + 1); ++nx)
        if (alphaAt(single, nx, ny) > 0) return true;
    return false;
  };
  long covered = 0;
  // Goes one pixel past the trim, within the image, since a transparent pixel next to a visible
  // one needs cover as well.
  for (int sy = std::max(0, oy - 1); sy < std::min(single.height, oy + h + 1); ++sy)
    for (int sx = std::max(0, ox - 1); sx < std::min(single.width, ox + w + 1); ++sx) {
      const bool in = mask[size_t(sy) * single.width + sx];
      // Pixels covered outside the trim are left out of the count, which is weighed against the
      // trim's own area below.
      if (sx >= ox && sx < ox + w && sy >= oy && sy < oy + h) covered += in;
      if (!in && inkNear(sx, sy))
        return fault("mesh misses the visible pixel or its edge " + std::to_string(sx) + "," +
                     std::to_string(sy));
    }
  // A quad costs the rasteriser about what 1,400 blended pixels do: the mesh
  // must draw for less than the trim as one quad.
  constexpr long kQuadPixels = 1400;
  // Six indexes make two triangles, which is one quad's worth; a remainder is dropped.
  const long quads = long(f["mesh"].at("triangles").size()) / 6;
  // The right side is the trim drawn as one quad. For a trim of 200 by 100 it is 21,400; a mesh of
  // 10 triangles counts as 5 quads, or 7,000, so it must cover fewer than 14,400 pixels.
  if (covered + quads * kQuadPixels >= long(w) * h + kQuadPixels)
    fault("mesh costs more to draw than its trim as one quad");
}

}  // namespace

std::vector<std::string> atlasIndexFaults(const json& index, const AssetCatalogue& catalogue,
                                          const ImageLookup& image) {
  std::vector<std::string> faults;
  // A missing version reads as 0 and is reported like a wrong one.
  if (index.value("version", 0) != 1) faults.push_back("index version is not 1");

  // Holds the pointers the lookup returns until the frames are checked, so images returned earlier
  // must stay valid while later ones are looked up.
  std::vector<const eng::DecodedImage*> pages;
  for (const auto& p : index.at("pages")) {
    const std::string file = p.at("file");
    const auto* e = catalogue.find(file);
    if (!e || e->kind != "atlas page") faults.push_back(file + " is not a catalogued atlas page");
    const auto* img = image(file);
    if (!img)
      faults.push_back(file + " cannot be read");
    else if (!isIntPair(p.at("size")) || p["size"][0] != img->width || p["size"][1] != img->height)
      faults.push_back(file + " is not the size the index gives");
    else if (img->width > 4096 || img->height > 4096)
      faults.push_back(file + " is over 4096 a side");
    // Added even when null, so that positions here keep matching the page numbers in the frames.
    pages.push_back(img);
  }

  std::set<std::string> preloaded;
  for (const auto& n : index.at("preload")) {
    const std::string name = n;
    const auto* e = catalogue.find(name);
    if (!e || e->kind != "image")
      faults.push_back(name + " is preloaded but not a catalogued image");
    else if (!image(name))
      faults.push_back(name + " is preloaded but cannot be read");
    // Recorded even after a fault, so that the last check does not report the same name again as
    // having no place.
    preloaded.insert(name);
  }

  std::vector<std::vector<std::pair<Box, std::string>>> placed(pages.size());
  // A name with an empty list adds nothing in this loop; the last check treats it as not being on
  // a page.
  for (const auto& [name, list] : index.at("frames").items()) {
    const auto* e = catalogue.find(name);
    if (!e || e->kind != "image") {
      faults.push_back(name + " has frames but is not a catalogued image");
      // Without a catalogue entry there is no size to compare the frames with.
      continue;
    }
    if (preloaded.count(name)) faults.push_back(name + " is both on a page and preloaded");
    const auto* single = image(name);
    if (!single) {
      faults.push_back(name + ": the single image cannot be read");
      continue;
    }
    // Starts below page 0 so that the first frame may be there. An image's pages must strictly
    // rise: 0 then 2 passes, while 1 then 1 is reported, so two frames on one page are a fault as
    // well.
    int lastPage = -1;
    for (const auto& f : list) {
      const int p = f.at("page");
      // A page that could not be read is null and counts as missing, which keeps the dereference
      // below valid.
      if (p < 0 || p >= int(pages.size()) || !pages[p]) {
        faults.push_back(name + " names a missing page");
        continue;
      }
      if (p <= lastPage) faults.push_back(name + ": frames out of page order");
      lastPage = p;
      if (!isIntPair(f.at("size")) || f["size"][0] != e->width || f["size"][1] != e->height)
        faults.push_back(name + ": logical size is not the catalogued size");
      checkFrame(name, f, *pages[p], *single, faults);
      const auto& r = f["rect"];
      // The ring and half the padding each side: rings at least 2 px apart.
      const int m = kRing + 1;
      // Growing both boxes by 2 and letting them touch leaves 4 pixels between rects. One ending
      // at 20 grows to 22, so its neighbour may start at 24; their rings then end at 21 and start
      // at 23.
      const Box box{r[0].get<int>() - m, r[1].get<int>() - m, r[0].get<int>() + r[2].get<int>() + m,
                    r[1].get<int>() + r[3].get<int>() + m};
      for (const auto& [other, otherName] : placed[p])
        if (box.overlaps(other))
          faults.push_back(name + " overlaps " + otherName + " on page " + std::to_string(p));
      // Added after the comparison, so a frame is not tested against itself and each pair on a
      // page is tested once.
      placed[p].emplace_back(box, name);
    }
  }

  // The engine demo's own single images load when it draws them, not ahead.
  for (const auto& e : catalogue.entries())
    if (e.kind == "image" && catalogue.produced(e) && e.wave != "demo" &&
        index["frames"].value(e.name, json::array()).empty() && !preloaded.count(e.name))
      faults.push_back(e.name + " is neither on a page nor preloaded");
  return faults;
}
