#pragma once
// Scene parameter texts as tests write them: a literal handed over with its length, as the game hands an
// archive item with its size (the readers never look for "#EOF" past it).
#include <cstdint>
#include <string_view>

#include "game2/stage/StageManager.h"
#include "game2/system/main/SceneParamText.h"

inline void ReadBloom(StageManager& manager, std::string_view text)
{
    manager.ReadBloomParams(text.data(), int32_t(text.size()));
}

inline void ApplySceneText(std::string_view text)
{
    ApplySceneParamText(text.data(), int32_t(text.size()));
}
