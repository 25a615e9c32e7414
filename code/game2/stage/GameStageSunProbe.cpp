#include "game2/stage/GameStageSunProbe.h"

#include <cstring>

#include "console/gx/GxTexObject.h"
#include "game2/stage/StageSun.h"

namespace {

constexpr uint32_t kProbeCopyFormat = 6;
// Any level above the blur's range: the probe must see the frame's own pixel, not its neighbours'.
constexpr int32_t kUnblurred = 100;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;

// The screen unit under a position of the 640 x 480 screen; positions off the screen (or not numbers) fall
// on its nearest edge, so the conversion always fits.
int32_t ScreenUnit(float position, float screenSize)
{
    if (!(position > 0.0f))
        return 0;
    return position >= screenSize - 1.0f ? int32_t(screenSize) - 1 : int32_t(position);
}

} // namespace

GameStageSunProbe::~GameStageSunProbe() { FreeTextures(); }

bool GameStageSunProbe::CreateTextures()
{
    if (!made_) {
        for (GcTexture& texture : textures_) {
            texture = GcTexture();
            if (!GcTexture::CreateTarget(&texture, 1, 1, kProbeCopyFormat) || texture.textureObject == nullptr) {
                FreeTextures();
                return false;
            }
            made_ = true;
        }
    }
    ++holders_;
    return true;
}

void GameStageSunProbe::ReleaseTextures()
{
    if (holders_ > 0 && --holders_ == 0)
        FreeTextures();
}

void GameStageSunProbe::FreeTextures()
{
    for (GcTexture& texture : textures_) {
        GcTexture::Release(&texture);
        texture = GcTexture();
    }
    made_ = false;
    holders_ = 0;
}

void GameStageSunProbe::CopyPixel(int32_t index, float x, float y)
{
    if (!made_ || index < 0 || index > 1)
        return;
    GcTexture::CopyFromScreen(&textures_[index], ScreenUnit(x, kScreenWidth), ScreenUnit(y, kScreenHeight), false, 1,
                              1, kUnblurred);
}

void GameStageSunProbe::ReadPixel(int32_t index, uint8_t (&rgba)[4])
{
    std::memset(rgba, 0, sizeof(rgba));
    if (!made_ || index < 0 || index > 1)
        return;
    GxTexObject* object = textures_[index].textureObject;
    if (object == nullptr || !GxIsTexObject(object))
        return;
    // The lock waits for the render loop to copy the texture out, so the pixel is this call's.
    const auto* texel = static_cast<const uint8_t*>(object->LockForCpu(nullptr));
    if (texel != nullptr)
        std::memcpy(rgba, texel, sizeof(rgba));
    object->Unlock(false);
}

void InstallGameStageSunProbe()
{
    // Lives as long as the process: the stage manager's sun may hold the textures until exit, after the
    // render device that owns them is gone, so they are never released by a static destructor.
    static GameStageSunProbe* const probe = new GameStageSunProbe();
    StageSun::SetProbe(probe);
}
