/*
 * Runs one customer's visit as a state machine advanced by one Step a frame. Arrive begins the
 * visit, and Step moves on by itself through the walk, the order, the reaction and the way out.
 * Waiting and eating have no exit here: they last until the job writes a new state from outside.
 * One timer serves all the states, so it has to be restarted wherever the next state counts from
 * zero.
 */
#include "game2/jobmission/SteakCustomer.h"

#include "game2/jobmission/PestRoom.h"
#include "game2/jobmission/SteakCook.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "platform/crt/CrtRand.h"

namespace {

struct SteakCustomerPose {
    float w, h, u, v;
    int32_t frames, period;
    bool loop;
};
constexpr SteakCustomerPose kSteakCustomerPoses[7] = {
    {80, 114, 0, 528, 4, 10, true}, {80, 128, 0, 0, 2, 30, true},   {80, 128, 0, 400, 2, 14, true},
    {80, 128, 0, 128, 1, 30, false}, {80, 128, 80, 128, 1, 30, false}, {80, 128, 0, 272, 4, 26, false},
    {80, 114, 0, 528, 4, 10, true},
};

// The layer tints, red, green, blue, alpha from the top byte.
constexpr uint32_t kSteakLayerColours[5] = {0xB48021FFu, 0x5A1432FFu, 0x1EFF78FFu, 0x501E00FFu, 0x00FF78FFu};

constexpr int32_t kSteakBiteFrames = 19, kSteakBites = 4;
constexpr int32_t kSteakThrowFrame = 52, kSteakReactFrames = 90, kSteakOrderFrames = 20, kSteakOrderTalk = 90;
constexpr float kSteakPlateSpeed = 6.0f;

} // namespace

void SteakCustomer::Arrive(int32_t newOrder)
{
    colours[0] = kSteakLayerColours[CrtRand() % 5];
    colours[1] = kSteakLayerColours[CrtRand() % 5];
    state = kEnter;
    x = -100.0f;
    y = 86.0f;
    plateFlying = plateShown = 0;
    plateX = kPlateStartX;
    bites = 0;
    eaten = 0.0f;
    rating = -1;
    timer = 0;
    bubbleTime = 0;
    order = newOrder;
}

void SteakCustomer::Rate(int32_t newRating)
{
    rating = newRating;
    timer = 0;
}

void SteakCustomer::SetPose(int32_t newPose)
{
    // Step asks for the same pose on every frame of some states; without this test the animation
    // would restart each time and stay on its first cell.
    if (newPose == pose || newPose < 0 || newPose >= 7)
        return;
    pose = newPose;
    const SteakCustomerPose& p = kSteakCustomerPoses[newPose];
    w = p.w;
    h = p.h;
    Start(p.u, p.v, p.frames, p.period, p.loop, false);
}

void SteakCustomer::Step(SteakCook& cook, int32_t orderShown)
{
    ++timer;
    if (bubbleTime > 0)
        --bubbleTime;
    switch (state) {
    case kEnter:
        SetPose(kWalkIn);
        x = -64.0f;
        state = kWalking;
        PestSound::Play(kSoundWalkIn);
        break;
    case kWalking:
        // From -64 in steps of 2, the test below first holds at x = 16, after 40 frames.
        x += 2.0f;
        if (x > 15.0f) {
            x = 16.0f;
            SetPose(kWait);
            state = kArrived;
            timer = 0;
        }
        break;
    case kArrived:
        if (timer > kSteakOrderFrames) {
            PestSound::Play(kSoundOrder + order);
            state = kOrdered;
            timer = 0;
            bubbleTime = orderShown;
        }
        break;
    case kOrdered:
        if (timer > kSteakOrderTalk) {
            SetPose(kWait);
            state = kWaiting;
        }
        break;
    case kEating:
        // The first eating frame only changes the pose and clears the timer. A bite then follows
        // every 19 frames, so the fourth comes 76 frames later, and eaten stops at 4 * 0.25 = 1.
        if (pose != kEat) {
            SetPose(kEat);
            timer = 0;
        } else if (timer >= kSteakBiteFrames) {
            timer = 0;
            if (bites < kSteakBites) {
                ++bites;
                PestSound::Play(kSoundBite);
                eaten = float(bites) * 0.25f;
            }
        }
        break;
    case kRated:
        if (rating == 0 || rating == 1) {
            SetPose(rating == 0 ? kDelighted : kPleased);
            if (timer > kSteakReactFrames) {
                state = kLeaving;
                PestSound::Play(kSoundLeave);
            }
            break;
        }
        // Any other rating turns to anger within the same frame. For a burnt steak the job enters
        // the angry state directly.
        state = kAngry;
        [[fallthrough]];
    case kAngry:
        SetPose(kAngryPose);
        // An exact match throws the plate once, but it relies on Rate having restarted the timer.
        // The plate already moves on this frame: its 23rd step reaches 42 + 23 * 6 = 180, past the
        // stop at 179, so it hits the cook on frame 74.
        if (timer == kSteakThrowFrame) {
            PestSound::Play(kSoundThrow);
            plateFlying = plateShown = 1;
            plateX = kPlateStartX;
        }
        if (plateFlying != 0) {
            plateX += kSteakPlateSpeed;
            if (plateX >= kPlateStopX) {
                plateX = kPlateStopX;
                plateFlying = 0;
                PestSound::Play(kSoundPlateHit);
                cook.SetPose(SteakCook::kHit);
            }
        }
        // SetPose has already started the angry animation by now. It does not loop, so its end is
        // the signal to leave.
        if (animating == 0) {
            state = kLeaving;
            plateShown = 0;
            PestSound::Play(kSoundLeave);
        }
        break;
    case kLeaving:
        SetPose(kWalkAway);
        x -= 2.0f;
        if (x < -63.0f)
            state = kGone;
        break;
    default:
        break;
    }
    Update();
}

void SteakCustomer::DrawLayers(GameTexture* layerA, GameTexture* layerB) const
{
    if (active == 0)
        return;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    const float left = x + float(MiniGameScreen::kBandX), top = y + float(MiniGameScreen::kBandY);
    // Walking away uses the same cells as walking in; only the mirroring turns the customer round.
    const bool mirror = pose == kWalkAway;
    GameTexture* const sheets[3] = {texture, layerA, layerB};
    const uint32_t tints[3] = {0xFFFFFFFFu, colours[0], colours[1]};
    for (int32_t i = 0; i < 3; ++i) {
        // A layer without a sheet is skipped on its own, and the remaining ones still draw.
        if (sheets[i] == nullptr)
            continue;
        screen.spriteTexture = sheets[i];
        screen.DrawSprite(left, top, w, h, u, v, tints[i], 0.0f, 0.5f, 0.5f, mirror);
    }
}
