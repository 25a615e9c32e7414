#include "game2/system/task/BlackPlane.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

constexpr int32_t kIdle = 0;
constexpr int32_t kFirstStep = 100;
constexpr int32_t kSecondStep = 200;

// The black plane's class-loader state: it has nothing to load but goes through the steps.
struct LoadState {
    bool loaded = false;
    int32_t step = kIdle;
} blackPlaneLoad;

// A load starts from not loaded and a release from loaded, each only while no change runs.
bool RequestChange(bool fromLoaded)
{
    if (blackPlaneLoad.loaded != fromLoaded || blackPlaneLoad.step != kIdle)
        return false;
    blackPlaneLoad.step = kFirstStep;
    return true;
}

// Done at once when already there; otherwise the second step of a requested change gets there.
bool PollChange(bool toLoaded)
{
    if (blackPlaneLoad.loaded == toLoaded)
        return true;
    if (blackPlaneLoad.step == kFirstStep) {
        blackPlaneLoad.step = kSecondStep;
        return false;
    }
    if (blackPlaneLoad.step == kSecondStep) {
        blackPlaneLoad.loaded = toLoaded;
        blackPlaneLoad.step = kIdle;
        return true;
    }
    return false;
}

} // namespace

BlackPlane::BlackPlane() : Task(kTaskClassBlackPlane) {}

Task* CreateBlackPlane()
{
    return new BlackPlane();
}

bool BlackPlane::Start(uint8_t towardOpaque, int32_t duration)
{
    if (towardOpaque == 1 && DaRidiziVude::actorManager != nullptr)
        DaRidiziVude::actorManager->StopPlayerBladeHum(0);
    towardOpaque_ = towardOpaque;
    if (duration > 0) {
        rate_ = 100.0f / float(duration);
        done_ = 0;
    } else {
        level_ = towardOpaque != 0 ? 1.0f : 0.0f;
        done_ = 1;
    }
    return done_ != 0;
}

void BlackPlane::StartAtRate(uint8_t towardOpaque, float rate)
{
    if (towardOpaque == 1 && DaRidiziVude::actorManager != nullptr)
        DaRidiziVude::actorManager->StopPlayerBladeHum(0);
    towardOpaque_ = towardOpaque;
    rate_ = rate;
    done_ = 0;
}

void BlackPlane::Update()
{
    if (killRequest != 0) {
        Kill();
        return;
    }
    if (done_ == 0) {
        const float step = rate_ * DaRidiziVude::gameTimeScale;
        if (towardOpaque_ != 0) {
            level_ += step;
            if (level_ > 1.0f) {
                level_ = 1.0f;
                done_ = 1;
            }
        } else {
            level_ -= step;
            if (level_ < 0.0f) {
                level_ = 0.0f;
                done_ = 1;
            }
        }
    }
    FadeSoundWithCover();
}

void BlackPlane::FadeSoundWithCover()
{
    // Jumps made by Start count as well as the steps above; only a change of a whole 1/255 is passed on.
    const int32_t cover = int32_t(level_ * 255.0f);
    if (cover == soundCover_)
        return;
    soundCover_ = cover;
    if (GameSoundControl* sound = GamePortSet.sound)
        sound->SetMasterFade(1.0f - level_);
}

void BlackPlane::Draw()
{
    GameDraw2D* draw = GameDraw();
    if ((done_ != 0 && towardOpaque_ == 0) || draw == nullptr)
        return;
    // 2D projection with alpha blending, so the level shows as the plane's opacity.
    draw->SetDrawState(1, 3, 0, 0, 0);
    const uint32_t alpha = uint32_t(level_ * 255.0f);
    draw->FillRect2D((colour_ & 0xFFFFFF00u) | (alpha & 0xFFu), 0, 0, 854, 480);
}

bool BlackPlane::LoadRequest()
{
    return RequestChange(false);
}

bool BlackPlane::LoadPoll()
{
    return PollChange(true);
}

bool BlackPlane::ReleaseRequest()
{
    return RequestChange(true);
}

bool BlackPlane::ReleasePoll()
{
    return PollChange(false);
}

Bloom::Bloom() : Task(kTaskClassBloom) {}

Task* CreateBloom()
{
    return new Bloom();
}

void Bloom::Draw()
{
    if (DaRidiziVude::stageManager != nullptr)
        DaRidiziVude::stageManager->DrawScreenEffects();
}
