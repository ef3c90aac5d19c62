#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes premultiplied RGBA rows (top row first) as a PNG with straight alpha,
// the form image viewers and the gallery expect. False when it cannot be written.
bool savePremultipliedPng(const std::string& path, int width, int height, std::vector<uint8_t> rgba);

}  // namespace eng
