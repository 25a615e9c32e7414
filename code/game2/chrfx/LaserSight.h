#pragma once
// The red aiming line of a sniping boss: a thin red line with two wider glows from the weapon to where it
// aims (stopped by the stage, or run on to ten times that distance with nothing in the way), a red glow at
// its end, and a looped hum at the aim point whose volume follows the line's intensity. The intensity rises
// by 5 a frame to 70 while the sight is on and falls by 5 to 0 while it is off; switching off can flash it to
// 255 first (the shot). Its owner makes it while it is built, writes the two points every frame, switches it
// and reads when it has gone dark; the sight has no end of its own. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class LaserSight final : public Task {
public:
    static constexpr int32_t kClassIndex = 96;
    static constexpr int32_t kHumSound = 2021;
    static constexpr int32_t kSteady = 70;
    static constexpr int32_t kFlash = 255;
    static constexpr int32_t kStep = 5;
    static constexpr float kExtendFactor = 10.0f;
    static constexpr float kGlowSize = 0.7f;

    // The hum started silent at the aim point and the glow bound to "searchlight.BIN" of the effect table.
    static LaserSight* Create();

    // Off from on flashes the line to 255 unless keep is set (then it fades from where it is); otherwise
    // only the switch is stored.
    void SetOn(bool on, bool keep);
    // Off and fully faded.
    bool IsDark() const { return intensity == 0 && on == 0; }
    // Where the line ends: the stage hit; else, extended, start + (aim - start) x 10; else the aim point.
    Vec3 EndPoint() const;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 start = {0, 0, 0};
    Vec3 aim = {0, 0, 0};
    uint8_t on = 0;
    uint8_t extend = 1;
    uint8_t hit = 0;
    Vec3 hitPoint = {0, 0, 0};
    int32_t intensity = 0;
    GcTexture glow;
    uint32_t hum = 0;

private:
    LaserSight() : Task(kClassIndex) {}
};
