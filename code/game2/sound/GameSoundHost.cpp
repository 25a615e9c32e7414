/*
 * Answers the sound layer's questions about ticks, screen width and projection from the
 * application's frame counters and the render layer, through one stateless object that
 * RunningGameSoundHost creates on its first call and shares afterwards.
 */
#include "game2/sound/GameSoundHost.h"

#include "engine/app/App.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

class RunningHost final : public GameSoundHost {
public:
    uint32_t TotalTicks() override
    {
        uint32_t frames = 0, ticks = 0, total = 0;
        GetAppFrames(&frames, &ticks, &total);
        return total;
    }
    float ScreenWidth() override { return float(GcCurrentAspect().screenWidth2D); }
    bool WorldToScreenX(const Vec3& point, float* x) override
    {
        float y = 0.0f, depth = 0.0f;
        return GcWorldToScreen(point, x, &y, &depth);
    }
};

} // namespace

GameSoundHost& RunningGameSoundHost()
{
    static RunningHost host;
    return host;
}
