#pragma once

#include <string>

namespace eng {

// What keeps `dir` from serving as the asset folder, for a message after
// its name ("is not a folder", "cannot be read (Permission denied)",
// "cannot be entered (Permission denied)", "is empty"); empty when it is a
// folder that can be listed and entered and holds at least one entry.
std::string assetFolderProblem(const std::string& dir);

}  // namespace eng
