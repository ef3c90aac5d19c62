#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"
#include "tests/assets/asset_catalogue.h"

// Checks an "atlases.json" against its pages and the single images it was
// packed from. Returns one line per fault, naming the image or page; empty
// when the index is sound.
//  - every produced catalogued image is on a page or preloaded, and every
//    name the index uses is catalogued;
//  - pages have the size they claim, at most 4096 a side; frames lie inside
//    their page, with their extruded ring, and rings are 2 px apart;
//  - a frame's pixels equal the single image's inside its trim, its ring
//    repeats the pixels just outside the trim, nothing visible is trimmed off;
//  - logical sizes are the catalogued sizes; "opaque" only on alpha 255;
//  - a mesh stays in the trim, covers every visible pixel, and is only given
//    to big images it makes cheaper to draw (a quad counted as 1,400 pixels).
using ImageLookup = std::function<const eng::DecodedImage*(const std::string& name)>;
std::vector<std::string> atlasIndexFaults(const nlohmann::json& index, const AssetCatalogue& catalogue,
                                          const ImageLookup& image);
