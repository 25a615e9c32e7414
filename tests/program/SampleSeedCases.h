// The cases of the sample's keyboard runs whose outcome must hold on every path of the game's draws: each of
// eight seeds the draws start from, at 60 frames a second and at 30 (each tick standing for two frames). The
// sanitizer build leaves them to the normal build (tests/CMakeLists.txt matches the names).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sample_game {

struct SeedCase {
    uint32_t seed;
    int32_t framesPerTick;
};

inline std::vector<SeedCase> SeedCases()
{
    std::vector<SeedCase> cases;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        for (int32_t frames : {1, 2})
            cases.push_back({seed, frames});
    return cases;
}

// "Seed<seed>At<frames a second>".
inline std::string SeedCaseName(const ::testing::TestParamInfo<SeedCase>& info)
{
    return "Seed" + std::to_string(info.param.seed) + "At" + std::to_string(60 / info.param.framesPerTick);
}

} // namespace sample_game
