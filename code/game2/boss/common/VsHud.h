#pragma once
// The record of the side-view duel's versus display (two life bars and two gauges) that the duel's two
// actors write: what is shown, the start flag of a special's announcement and the banner values that open
// it. The drawing task that reads it is the display's own work; until it exists the record is only written
// and read by the duel. Game thread only.
#include <cstdint>

struct VsHud {
    static constexpr uint32_t kShownBit = 0x2;
    enum Mode : int32_t { kHidden = 0, kShown = 1, kFading = 3 };

    // 1 shows it (mode shown, fade and counter back to 0); 0 starts its fade-out and is false when it is
    // not shown.
    bool Show(bool show)
    {
        if (show) {
            mode = kShown;
            fade = 0.0f;
            counter = 0;
            return true;
        }
        if (mode == kHidden)
            return false;
        mode = kFading;
        return true;
    }

    int32_t mode = kHidden;
    float fade = 0.0f;
    int32_t counter = 0;
    // Own life ratio, opponent's life ratio, own gauge, opponent's gauge.
    float shown[4] = {};
    uint8_t startFlag = 0;
    uint32_t flags = kShownBit;
    // The special announcement's banner: three state values, its progress and its flag.
    int32_t banner[3] = {};
    float bannerProgress = 0.0f;
    uint8_t bannerFlag = 0;
};
