#include "game2/effect/BloodSplash.h"

namespace {

constexpr uint32_t kBlood = 0xFF000067u;

// The looks the records come in; every record takes the look of the nearest one at or below its number.
struct BloodLook {
    int32_t first;
    BloodSplashParams params;
};

constexpr BloodLook kLooks[] = {
    // A short heavy gush.
    {0, {60, 66, 5.2f, 1.1f, 0.31f, 0.12f, 9.6f, 1.5f, 1.56f, 0.01f, 10.2f, 3110, 0.0f, 0, 0.05f, 0.2f, 0.4f, 0.005f,
         0.0025f, 0.14f, 0.297f, 0.01f, 0.01f, 0.0f, kBlood}},
    // Light spurts from small wounds.
    {11, {60, 63, 3.0f, 2.7f, 1.11f, 0.72f, 2.6f, 1.3f, 1.56f, 0.01f, 2.0f, 802, 0.0f, 0, 0.05f, 0.2f, 0.0f, 0.0025f,
          0.0025f, 0.14f, 0.157f, 0.01f, 0.01f, 0.0f, kBlood}},
    // A long steady bleed that keeps running for a whole scene.
    {35, {3, 3000, 0.5f, 0.2f, 0.9f, 0.2f, 7.0f, 0.5f, 0.9f, 0.01f, 30.0f, 13500, 0.0f, 5, 0.05f, 0.25f, 0.4f, 0.0025f,
          0.0025f, 0.14f, 0.524f, 0.008f, 0.02f, 100.0f, kBlood}},
    // Slow drips that stay as splats.
    {53, {20, 30, 0.5f, 0.3f, 0.7f, 0.3f, 3.0f, 0.3f, 0.0f, 0.2f, 15.0f, 5000, 0.0f, 40, 0.05f, 0.25f, 0.2f, 0.002f,
          0.018f, 0.15f, 0.192f, 0.0001f, 0.001f, 1.0f, kBlood}},
    // A wide spray of fine drops.
    {87, {30, 1500, 1.1f, 0.1f, 0.91f, 0.52f, 6.6f, 0.75f, 0.0f, 0.2f, 10.0f, 5000, 0.0f, 20, 0.05f, 0.25f, 0.3f,
          0.002f, 0.0025f, 0.14f, 0.559f, 0.01f, 0.01f, 0.0f, kBlood}},
};

constexpr std::array<BloodSplashParams, kBloodSplashRecords> BuildTable()
{
    std::array<BloodSplashParams, kBloodSplashRecords> table{};
    for (int32_t i = 0; i < kBloodSplashRecords; ++i) {
        const BloodLook* look = &kLooks[0];
        for (const BloodLook& l : kLooks)
            if (l.first <= i)
                look = &l;
        table[size_t(i)] = look->params;
    }
    return table;
}

} // namespace

constinit const std::array<BloodSplashParams, kBloodSplashRecords> BloodSplashTable = BuildTable();
