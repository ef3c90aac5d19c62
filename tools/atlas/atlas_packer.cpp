// Packs the built single images into atlas pages per group of scenes and
// writes "atlases.json" beside them:
//   atlas_packer --groups assets/atlas_groups.json --catalogue assets/catalogue.json --assets build/assets
// Exits non-zero, naming the image or group, when the atlases cannot be made.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/atlas/atlas_builder.h"
#include "tools/atlas/atlas_plan.h"

namespace {

// Memory counts four bytes a pixel whatever the PNG's size on disk: a 2048x2048 page is 16.0 MiB.
// Fill is the share of the page covered by trimmed rectangles, so transparent pixels inside a trim
// count as filled, while rings and padding do not.
void printReport(const std::vector<atlas::PageReport>& report) {
  long total = 0;
  std::printf("%-22s %-8s %11s %6s %9s %6s\n", "page", "group", "size", "images", "memory", "fill");
  for (const auto& p : report) {
    const long bytes = long(p.width) * p.height * 4;
    total += bytes;
    std::printf("%-22s %-8s %5dx%-5d %6d %7.1fMiB %5.1f%%\n", p.file.c_str(), p.group.c_str(), p.width,
                p.height, p.images, bytes / 1048576.0, 100.0 * p.inkedArea / (double(p.width) * p.height));
  }
  std::printf("pages: %zu, %.1f MiB of texture (width x height x 4)\n", report.size(), total / 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string groups, catalogue, assets;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    // A flag that needs a value but comes last matches no branch and ends up in the final else, as
    // an unknown flag does. That branch empties groups and ends the loop, which leads to the usage
    // message below.
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--groups") && more)
      groups = argv[++i];
    else if (!std::strcmp(argv[i], "--catalogue") && more)
      catalogue = argv[++i];
    else if (!std::strcmp(argv[i], "--assets") && more)
      assets = argv[++i];
    else if (!std::strcmp(argv[i], "--quiet"))
      quiet = true;
    else
      groups.clear(), i = argc;
  }
  if (groups.empty() || catalogue.empty() || assets.empty()) {
    std::fprintf(stderr, "usage: atlas_packer --groups FILE --catalogue FILE --assets DIR [--quiet]\n");
    // Bad arguments exit with 2, a plan or build that fails with 1.
    return 2;
  }
  atlas::AtlasPlan plan;
  std::string error;
  if (!atlas::loadPlan(groups, catalogue, plan, &error)) {
    // The fault list from loadPlan starts with a line break, so each fault stands on its own line
    // under the file name.
    std::fprintf(stderr, "atlas_packer: %s:%s\n", groups.c_str(), error.c_str());
    return 1;
  }
  std::vector<atlas::PageReport> report;
  if (!atlas::buildAtlases(plan, assets, report, &error)) {
    std::fprintf(stderr, "atlas_packer: %s\n", error.c_str());
    return 1;
  }
  if (!quiet) printReport(report);
  return 0;
}
