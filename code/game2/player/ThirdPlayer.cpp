// The third playable character's life cycle, its slot answers and its chained dodges.
#include "game2/player/ThirdPlayer.h"

#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/PlasmaEffect.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kFirstDodge = 895;  // forward; then back, left and right of the character
constexpr int32_t kLastDodge = 898;
constexpr int32_t kDodgeFinisher = 912;
constexpr float kDodgeBlend = 0.2f;
constexpr float kDodgeInputOpens = 800.0f;

// An angle into [0, 2pi).
float WrapPositive(float a)
{
    const float wrapped = WrapAngle(a);
    return wrapped < 0.0f ? wrapped + kTwoPi : wrapped;
}

// The held screen direction in quarter turns counter-clockwise from up (up 0, left 1, down 2, right 3);
// -1 when none is held. Up wins over down, and both over the sides.
int32_t HeldScreenDirection()
{
    const GcPadButton* buttons = GcPad::State().buttons;
    if (buttons[kGcPadLeftStickUp].hold != 0)
        return 0;
    if (buttons[kGcPadLeftStickDown].hold != 0)
        return 2;
    if (buttons[kGcPadLeftStickLeft].hold != 0)
        return 1;
    if (buttons[kGcPadLeftStickRight].hold != 0)
        return 3;
    return -1;
}

// The quarter of d (the facing less the camera heading): 0 facing the camera, 2 facing away from it, 1 and 3
// side on.
int32_t FacingQuarter(float d)
{
    if (d >= kPi * 0.25f && d < kPi * 0.75f)
        return 1;
    if (d >= kPi * 0.75f && d < kPi * 1.25f)
        return 2;
    if (d >= kPi * 1.25f && d < kPi * 1.75f)
        return 3;
    return 0;
}

} // namespace

ThirdPlayer::ThirdPlayer()
{
    plasma = GetPlasmaMaker().CreatePlasma(kOrbCount);
}

ThirdPlayer::~ThirdPlayer()
{
    ReleaseOrbs();
    if (plasma != nullptr)
        plasma->Kill();
    plasma = nullptr;
}

bool ThirdPlayer::IsBusyMotion()
{
    const int32_t m = motionId;
    return InRange(m, 77, 119) || InRange(m, 828, 831) || InRange(m, 887, 891) || m == 893 ||
           InRange(m, 900, 912);
}

void ThirdPlayer::DrawWeaponNow(int32_t keepState)
{
    DrawOneHandedWeapon(keepState, nullptr);
}

void ThirdPlayer::SheatheWeaponNow(int32_t keepState)
{
    SheatheOneHandedWeapon(keepState, nullptr);
}

void ThirdPlayer::ChooseDodge()
{
    // A dodge from any other motion starts a new chain: a chain cut short by a hit or an event never
    // reached the step that clears its count.
    if (!InRange(motionId, kFirstDodge, kLastDodge))
        dodgeCount = 0;
    else if (++dodgeCount >= kMaxChainedDodges)
        return;
    int32_t motion = kFirstDodge;
    const int32_t pressed = HeldScreenDirection();
    if (pressed >= 0) {
        // The camera heading points from what it looks at back to the eye; facing away from it, screen up is
        // the character's forward.
        const GameCamera& camera = GameCamera::Instance();
        const float heading = WrapPositive(std::atan2(camera.eye.x - camera.target.x, camera.eye.z - camera.target.z));
        const float d = WrapPositive(WrapPositive(rotation.y) - heading);
        // In quarter turns counter-clockwise from the character's forward: 0 forward, 1 left, 2 back, 3 right.
        const int32_t relative = (pressed + 2 - FacingQuarter(d) + 4) % 4;
        static constexpr int32_t kByRelative[4] = {kFirstDodge, kFirstDodge + 2, kFirstDodge + 1, kFirstDodge + 3};
        motion = kByRelative[relative];
    }
    PlayMotion(motion, false, 0, true, kDodgeBlend);
}

bool ThirdPlayer::StepDodge()
{
    const float time = ModelMotionFrame();
    if (time > kDodgeInputOpens) {
        if (IsSlashInput()) {
            PlayMotion(kDodgeFinisher, false, 0, true, 0.1f);
            return false;
        }
        if (IsMeleeInput())
            ChooseDodge();
    }
    if (IsMotionPlaying())
        return true;
    dodgeCount = 0;
    return false;
}
