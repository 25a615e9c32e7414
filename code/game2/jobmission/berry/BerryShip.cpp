/*
 * Runs the player's ship as a state machine stepped by Update: it enters, is steered, falls when
 * hit, then respawns or goes to the continue countdown and the game over. StartPlay has to come
 * first, since it sets the stage to which shots and the shield are added and in which collisions
 * are sought. One counter times the entry, the countdown and the game over, so a change into any
 * of these sets it to 0.
 */
#include "game2/jobmission/berry/BerryShip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "game2/jobmission/berry/BerryEnemy.h"
#include "game2/jobmission/berry/BerryShot.h"
#include "game2/jobmission/berry/BerrySound.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kPiShip = std::numbers::pi_v<float>;
constexpr int32_t kButtonLeft = 4, kButtonRight = 5, kButtonDown = 6, kButtonUp = 7, kButtonShoot = 19, kFastCountdown = 24, kContinue = 27;
constexpr float kShipSpeeds[BerryShip::kShipCount] = {0.7f, 0.65f, 0.75f, 1.0f, 0.85f};
constexpr int32_t kEnterVoices[BerryShip::kShipCount] = {2456, 2457, 2454, 2458, 2455};
constexpr int32_t kHitVoices[BerryShip::kShipCount] = {2461, 2462, 2459, 2463, 2460};
// Negative, so a shot with angle 0, whose direction is +z, flies towards -z, the way the up button
// moves the ship. A positive angle therefore leans towards -x.
constexpr float kShotSpeed = -5.0f;
constexpr float kShipShotSize = 7.0f;

struct VolleyShot {
    float x, z, angle;
};
struct VolleyTable {
    VolleyShot shots[5];
    int32_t texture;
    int32_t sound;
};
// Ship 3's angles are offsets from its bank.
constexpr VolleyTable kVolleys[BerryShip::kShipCount] = {
    {{{-5, -3, 0}, {5, -3, 0}, {-10, -2, 0}, {10, -2, 0}, {0, -4, 0}}, 26, 2446},
    {{{-5, -3, 0}, {5, -3, 0}, {-10, -2, 0.3f}, {10, -2, -0.3f}, {0, -4, 0}}, 0, 2447},
    {{{-2, 0, 0.2f}, {2, 0, -0.2f}, {-4, 0, 0.4f}, {4, 0, -0.4f}, {0, 0, 0}}, 29, 2444},
    {{{-5, 0, 0.1f}, {5, 0, -0.1f}, {-2.5f, 0, 0.05f}, {2.5f, 0, -0.05f}, {0, -2, 0}}, 28, 2448},
    {{{-5, -3, 0}, {5, -3, 0}, {-10, -2, 0}, {10, -2, 0}, {0, -4, 0}}, 27, 2445},
};

bool Held(int32_t button)
{
    return GcPad::State().buttons[button].hold != 0;
}

bool Pressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

int32_t Clamped(int32_t index)
{
    return std::clamp(index, 0, BerryShip::kShipCount - 1);
}

} // namespace

BerryShip::BerryShip(int32_t index) : shipIndex(Clamped(index))
{
    type = kShip;
    flags = kShipFlag;
    radius = 0.5f;
    speed = kShipSpeeds[shipIndex];
    position = {6.0f * float(shipIndex) - 12.0f, 0.0f, 0.0f};
}

void BerryShip::StartPlay(BerryStage& playStage)
{
    stage = &playStage;
    score = 0;
    lives = kStartLives;
    continuesUsed = 0;
    bossTwoRequest = 0;
    untouchable = 0;
    counter = 0;
    fireInterval = kFireInterval;
    Respawn();
}

// Starts the ship at z 90, outside the area Control allows (at most 55), to fly in. The shield
// gets the same number of frames as the invulnerability.
void BerryShip::Respawn()
{
    state = kEntering;
    position = {0.0f, 0.0f, 90.0f};
    counter = 0;
    invulnerable = kRespawnFrames;
    if (stage != nullptr)
        stage->actors.Add(std::make_unique<BerryShield>(*this, kRespawnFrames));
    SwitchMotion(kMotionLevel, true);
}

void BerryShip::LoseLife()
{
    --lives;
    BerrySound::Play(kHitVoices[shipIndex]);
}

void BerryShip::Hit()
{
    // Played once, not looped, because UpdateFalling waits for this motion to end.
    SwitchMotion(kMotionHit, false);
    state = kFalling;
    LoseLife();
}

void BerryShip::FireShot(float angle, float shotSpeed, const Vec3& offset, int32_t texture)
{
    if (stage == nullptr)
        return;
    const Vec3 start = {position.x + offset.x, position.y + offset.y, position.z + offset.z};
    auto shot = std::make_unique<BerryShot>(BerryShot::kByShip, start, Vec3{std::sin(angle), 0.0f, std::cos(angle)},
                                            shotSpeed, texture, kShipShotSize);
    shot->angle = angle;
    stage->actors.Add(std::move(shot));
}

void BerryShip::Volley()
{
    const VolleyTable& volley = kVolleys[shipIndex];
    // Ship 3's volley leans with its bank: bank 10, reached by holding left, adds 0.17 radians and
    // turns the shots towards -x.
    const float base = shipIndex == 3 ? float(bank) * kPiShip / 180.0f : 0.0f;
    for (const VolleyShot& shot : volley.shots)
        FireShot(base + shot.angle, kShotSpeed, {shot.x, 0.0f, shot.z}, volley.texture);
    BerrySound::Play(volley.sound);
}

void BerryShip::Update()
{
    ++frame;
    switch (state) {
    case kEntering:
        if (invulnerable > 0)
            --invulnerable;
        // From 90 to 50 takes 80 updates, and invulnerability already runs down on the way.
        if (position.z > 50.0f)
            position.z -= 0.5f;
        if (counter == 35)
            BerrySound::Play(kEnterVoices[shipIndex]);
        ++counter;
        rotation = {pitch * kPiShip / 180.0f, kPiShip, 0.0f};
        StepModel();
        if (position.z <= 50.0f)
            state = kControl;
        break;
    case kControl:
        Control();
        break;
    case kFalling:
        UpdateFalling();
        break;
    case kCountdown:
        UpdateCountdown();
        break;
    case kGameOver:
        if (++counter >= kGameOverFrames)
            state = kGameOverDone;
        break;
    case kGameOverDone:
    case kCleared:
        StepModel();
        break;
    case kLeaving:
        if (position.z > -70.0f)
            position.z -= 0.5f;
        else
            state = kCleared;
        StepModel();
        break;
    default:
        break;
    }
}

void BerryShip::Control()
{
    // Left wins over right and up over down when both are held. The bank is levelled when no
    // direction is held; up or down alone keeps it.
    const bool left = Held(kButtonLeft), right = Held(kButtonRight), up = Held(kButtonUp), down = Held(kButtonDown);
    float angle = 0.0f;
    if (left) {
        bank = std::min(bank + 1, 10);
        angle = 0.0f;
        SwitchMotion(kMotionLeft, true);
    } else if (right) {
        bank = std::max(bank - 1, -10);
        angle = kPiShip;
        SwitchMotion(kMotionRight, true);
    }
    if (up) {
        angle = left ? kPiShip / 4.0f : right ? 3.0f * kPiShip / 4.0f : kPiShip / 2.0f;
        if (pitch <= 25.0f)
            pitch += 1.0f;
    } else if (down) {
        angle = left ? -kPiShip / 4.0f : right ? -3.0f * kPiShip / 4.0f : -kPiShip / 2.0f;
        if (pitch >= 10.0f)
            pitch -= 1.0f;
    } else if (!left && !right) {
        SwitchMotion(kMotionLevel, true);
        bank = 0;
    }
    // Without this test an idle ship would drift left, because angle 0 is also the direction for
    // left.
    if (left || right || up || down) {
        // One step along the angle: a diagonal moves no faster than a straight line.
        position.x = std::clamp(position.x - std::cos(angle) * speed, -50.0f, 50.0f);
        position.z = std::clamp(position.z - std::sin(angle) * speed, -55.0f, 55.0f);
    }
    if (Held(kButtonShoot)) {
        // With a fireInterval of 4 the counter runs 1, 2, 3, 4, 0, so a held button fires at every
        // fifth update. Letting go resets it, and a new press fires at once.
        if (fireCounter == 0) {
            Volley();
            fireCounter = 1;
        } else if (fireCounter < fireInterval) {
            ++fireCounter;
        } else {
            fireCounter = 0;
        }
    } else {
        fireCounter = 0;
    }
    rotation = {pitch * kPiShip / 180.0f, kPiShip, 0.0f};
    StepModel();
    if (invulnerable > 0) {
        --invulnerable;
        return;
    }
    if (untouchable == 0)
        Collide();
}

// Takes at most one life per update, for the first actor found that hurts. An enemy with touch set
// or an enemy shot is removed with an explosion; a boss stays. The ship's own shots are passed
// over.
void BerryShip::Collide()
{
    if (stage == nullptr)
        return;
    for (BerryActor* actor = stage->actors.First(); actor != nullptr; actor = actor->next) {
        if (!Touches(*actor))
            continue;
        if (actor->type == kEnemy && static_cast<BerryEnemy*>(actor)->touch != 0) {
            actor->MarkRemoved();
            GetBerryWorld().Explode(position, 30.0f);
        } else if (actor->type == kShot && static_cast<BerryShot*>(actor)->owner == BerryShot::kByEnemy) {
            actor->MarkRemoved();
            GetBerryWorld().Explode(position, 30.0f);
        } else if (actor->type != kBoss) {
            continue;
        }
        Hit();
        return;
    }
}

void BerryShip::UpdateFalling()
{
    position.y -= 5.0f;
    StepModel();
    if (model && model->MotionPlaying())
        return;
    // LoseLife has already counted this hit, so 0 still respawns and -1 means no ship was left.
    if (lives >= 0) {
        Respawn();
        return;
    }
    // Special offers no continue, so the game over sound that otherwise ends the countdown is
    // played here.
    if (stage != nullptr && stage->difficulty == BerryStage::kSpecial) {
        BerrySound::Play(kSoundGameOver);
        state = kGameOver;
    } else {
        state = kCountdown;
    }
    lives = 0;
    counter = 0;
    position = {0.0f, 0.0f, 90.0f};
}

void BerryShip::UpdateCountdown()
{
    ++counter;
    // Jumps to the next multiple of 60: 130 becomes 180, at which DrawPlay shows 7 and plays the
    // countdown sound.
    if (Pressed(kFastCountdown))
        counter = (counter / 60) * 60 + 60;
    // Tested before the timeout, so a press in the last frame still continues.
    if (Pressed(kContinue)) {
        Continue();
        return;
    }
    StepModel();
    if (counter >= kCountdownFrames) {
        BerrySound::Play(kSoundGameOver);
        state = kGameOver;
        counter = 0;
    }
}

// Keeps the score and adds 1 to it for each continue. The muted music gets back the volume
// DrawPlay saved when the countdown began.
void BerryShip::Continue()
{
    Respawn();
    ++score;
    ++continuesUsed;
    lives = kStartLives;
    counter = 0;
    if (savedVolume >= 0)
        BerrySound::SetVolume(musicHandle, float(savedVolume));
    BerrySound::Stop(continueMusicHandle);
    continueMusicHandle = 0;
}

void BerryShip::Draw()
{
    if (model)
        model->Draw();
}
