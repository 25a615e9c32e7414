#pragma once
// Save files as the game writes them: a fresh image, edited by the caller, with its checksum stored, as the
// bytes of "savedata.bin".
#include <cstring>
#include <functional>
#include <vector>

#include "game2/save/SaveFile.h"

inline std::vector<uint8_t> SaveFileBytes(const std::function<void(SaveImage&)>& edit = {})
{
    SaveImage image;
    image.BuildFresh();
    if (edit)
        edit(image);
    image.StoreChecksum();
    return std::vector<uint8_t>(image.Bytes(), image.Bytes() + kSaveFileSize);
}

inline void SetSaveVersion(std::vector<uint8_t>& file, uint32_t version)
{
    memcpy(file.data() + kSaveVersionOffset, &version, 4);
}
