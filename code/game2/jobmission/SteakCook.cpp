/*
 * Animates the steak job's cook and draws the kitchen around him. The job writes a fetch request
 * into the cook, whose Step counts the frames and answers in the same request field, so that field
 * is the channel between the two. Build gives the kitchen its sheets, its burner count and its two
 * running animations, which Step advances and DrawKitchen puts on the screen.
 */
#include "game2/jobmission/SteakCook.h"

#include "game2/jobmission/JobSprite.h"

namespace {

struct SteakCookPose {
    float u, v;
    int32_t frames, period;
    bool loop;
};
constexpr SteakCookPose kSteakCookPoses[7] = {
    {96, 0, 1, 0, true},   {0, 256, 1, 20, true}, {0, 0, 1, 20, true},   {96, 0, 1, 20, true},
    {192, 0, 3, 10, false}, {0, 128, 1, 20, true}, {96, 128, 1, 20, true},
};

// Cells of the steak sheet (texture 4) chosen for the kitchen's burner strip and its two small pots.
constexpr float kSteakStripV = 208.0f;
constexpr float kSteakPotU = 0.0f, kSteakPanU = 64.0f, kSteakPotV = 176.0f;

} // namespace

void SteakCook::SetPose(int32_t newPose)
{
    if (newPose == pose || newPose < 0 || newPose >= 7)
        return;
    pose = newPose;
    const SteakCookPose& p = kSteakCookPoses[newPose];
    Start(p.u, p.v, p.frames, p.period, p.loop, false);
}

bool SteakCook::Step()
{
    Update();
    if (request != kFetchRequest)
        return false;
    // The timer is cleared only when the fetch pose is newly taken, so this call counts 1 and the
    // 50th puts the steak out.
    if (pose != kFetch) {
        SetPose(kFetch);
        fetchTimer = 0;
    }
    if (++fetchTimer < kFetchFrames)
        return false;
    request = kSteakOut;
    SetPose(kReady);
    return true;
}

void SteakKitchen::Build(GameTexture* background, GameTexture* steaks, int32_t burners)
{
    Setup(0.0f, 0.0f, 256.0f, 224.0f, 0.0f, 0.0f, background, 0xFFFFFFFFu);
    steakSheet = steaks;
    burnerCount = burners < 1 ? 1 : burners > 3 ? 3 : burners;
    pot.Setup(128.0f, 90.0f, 32.0f, 32.0f, kSteakPotU, kSteakPotV, steaks, 0xFFFFFFFFu);
    pot.Start(kSteakPotU, kSteakPotV, 2, 20, true, false);
    pan.Setup(160.0f, 74.0f, 32.0f, 32.0f, kSteakPanU, kSteakPotV, steaks, 0xFFFFFFFFu);
    pan.Start(kSteakPanU, kSteakPotV, 2, 20, true, false);
}

void SteakKitchen::Step()
{
    pot.Update();
    pan.Update();
}

void SteakKitchen::DrawKitchen()
{
    // A sheet that is not bound draws nothing rather than a plain block.
    if (texture != nullptr)
        Draw();
    if (steakSheet == nullptr)
        return;
    // Centres the strip in a space three burners wide: one burner starts at 136 + 30 / 2 = 151,
    // two at 136 + 15 / 2 = 143 in whole numbers, three at 136.
    const float stripX = float(136 + 15 * (3 - burnerCount) / 2);
    JobSprite::DrawClipped(stripX, 156.0f, float(15 * burnerCount), 16.0f, 0.0f, kSteakStripV, steakSheet, 0xFFFFFFFFu, 0.0f);
    pot.Draw();
    pan.Draw();
}
