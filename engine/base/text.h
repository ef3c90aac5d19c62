#pragma once

#include <string_view>

namespace eng {

// `s` without the spaces, tabs and line ends at either end (a view into `s`).
std::string_view trim(std::string_view s);

}  // namespace eng
