/*
 * Trims by searching for the outermost characters that are not blanks, without copying.
 */
#include "engine/base/text.h"

namespace eng {

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t b = s.find_first_not_of(kSpace);
  // Empty or all-blank input ends here, so the second search below always finds something.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

}  // namespace eng
