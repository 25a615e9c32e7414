#pragma once
// The title's and the first title's lists as a start reads them: a table of that many images, which the
// screens load before they slide in.
#include <cstdint>
#include <string>
#include <vector>

#include "support/ravav/RslWriter.h"

namespace program_title {

inline std::string TitleList(int32_t images)
{
    RslWriter textures;
    textures.stringTable = false;
    for (int32_t i = 0; i < images; ++i)
        textures.Item("T" + std::to_string(i) + ".BIN", {'G', 'C', 'T', '0', 0, 0, 0, 0});
    RslWriter list;
    list.Table("TITLE_TEX", textures);
    const std::vector<uint8_t> bytes = list.Build(true);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace program_title
