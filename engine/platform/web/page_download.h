#pragma once

#include <string>

namespace eng {

// Offers a file of the page's memory to the player as a download named
// `name` (the browser's own save prompt or downloads bar). The page lists
// each offer in `Module.downloads` ({name, size}). False when the file
// cannot be read.
bool offerDownload(const std::string& path, const std::string& name, const std::string& mimeType);

}  // namespace eng
