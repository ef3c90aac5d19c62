#pragma once

#include <string>
#include <vector>

#include "tools/atlas/atlas_plan.h"

namespace atlas {

// Border kept around every trimmed image on a page: its own edge pixels
// repeated (extrusion), then empty padding before the next image's.
constexpr int kExtrude = 1;
constexpr int kPadding = 2;

struct PageReport {
  std::string file, group;
  int width = 0, height = 0;
  int images = 0;
  long inkedArea = 0;  // trimmed pixels placed on the page
};

// Reads the single images of every group from `assetDir`, packs each group
// into its pages and writes them there with "atlases.json"; pages of an
// earlier run that are no longer made are removed. False, naming the image or
// group, when an image is missing or has the wrong size, a group does not fit
// its pages, or a page name is not catalogued.
bool buildAtlases(const AtlasPlan& plan, const std::string& assetDir, std::vector<PageReport>& report,
                  std::string* error);

}  // namespace atlas
