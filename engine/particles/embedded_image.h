#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Decodes the textureImageData of a particle definition: base64 of a
// gzip- or zlib-compressed image, or of the image file itself. Returns the
// image file bytes (PNG etc., not yet decoded), or nullopt with `error` set
// when the text is not base64, the stream is corrupt, or it inflates beyond
// `maxBytes`.
std::optional<std::vector<unsigned char>> decodeEmbeddedImage(std::string_view base64, size_t maxBytes,
                                                              std::string* error = nullptr);

// Standard base64 (RFC 4648), whitespace skipped, '=' padding optional.
// nullopt on any other character or a dangling single character.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

// Inflates gzip or zlib data (detected from the header). nullopt when the
// data is corrupt, truncated or larger than `maxBytes` once inflated.
std::optional<std::vector<unsigned char>> inflateBytes(const std::vector<unsigned char>& in, size_t maxBytes);

}  // namespace eng
