#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes premultiplied RGBA rows (top row first) as a PNG with straight alpha,
// the form image viewers and the gallery expect. The file is replaced whole
// (see replaceFile). False, with the reason in `why`, when it cannot be written.
bool savePremultipliedPng(const std::string& path, int width, int height, std::vector<uint8_t> rgba,
                          std::string* why = nullptr);

}  // namespace eng
