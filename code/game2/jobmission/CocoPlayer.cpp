/*
 * Runs the coconut job's player one frame at a time. Until Initialize has bound the textures,
 * Update does nothing else; after that it reads the pad, applies gravity, moves or counts down the
 * stun according to action, and chooses the picture. Then the boxes are rebuilt and tested, so
 * hits use the place reached in this frame. The action value ties the steps together: ReadPad,
 * landing, Stun and the end of a kick or stun change it, and the later steps branch on it. The
 * job's play state gates the pad, and its goal flag starts the automatic walk.
 */
#include "game2/jobmission/CocoPlayer.h"

#include <cmath>

#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

constexpr int32_t kCocoRight = 2, kCocoLeft = 3, kCocoDash = 4, kCocoJump = 5, kCocoKick = 7;
constexpr float kCocoWalkSpeed = 2.2f, kCocoDashSpeed = 4.0f, kCocoAcceleration = 0.1f;
// Two frames of this factor make 0.8: a speed of 2.2 is 1.76 after two frames without a direction,
// so he glides to a stop.
constexpr float kCocoSlowDown = 0.894427191f; // the square root of 0.8
// y runs down, so upward speed is negative. A one-frame tap peaks about 19.5 above the ground;
// holding the button climbs 1.675 a frame until y passes 170, then coasts to about 151.6, some 56
// up.
constexpr float kCocoJumpSpeed = -3.5f, kCocoJumpTop = 170.0f, kCocoGravity = 0.15f;
constexpr int32_t kCocoKickFrame = 12;

// Width, height and the centre's offset from the player (mirrored when facing left) of the seven boxes.
constexpr int32_t kCocoBoxes[7][4] = {
    {2, 4, 8, -10}, {2, 2, -12, -14}, {2, 10, -12, -8}, {12, 2, -4, -3}, {6, 6, -5, -12}, {6, 16, 8, -8}, {12, 16, 8, -8},
};

bool CocoPlaying()
{
    const CocollectJob* job = CocollectJob::Current();
    return job != nullptr && job->playState == CocollectJob::kPlaying;
}

} // namespace

CocoPlayer::CocoPlayer() : CocoSprite(kPlayer)
{
    y = kGroundY;
}

CocoPlayer::~CocoPlayer()
{
    StopStunSound();
}

bool CocoPlayer::Initialize()
{
    const CocollectJob* job = CocollectJob::Current();
    if (job == nullptr || job->loadState != CocollectJob::kLoaded)
        return false;
    for (int32_t i = 0; i < 3; ++i)
        sheets[i] = job->Texture(3 + i);
    x = 100.0f;
    stunSound = 0;
    return true;
}

void CocoPlayer::StopStunSound()
{
    PestSound::Stop(stunSound);
}

void CocoPlayer::ReadPad()
{
    wasMoving = moving;
    float acceleration = 0.0f;
    if (PadHeld(kCocoRight) || autoWalk != 0) {
        facing = 1;
        moving = 1;
        acceleration = kCocoAcceleration;
    } else if (PadHeld(kCocoLeft)) {
        facing = 0;
        moving = 1;
        acceleration = -kCocoAcceleration;
        // The limit is the left edge of the view, not of the world: with a camera offset of -200
        // he is stopped once x is under 208.
        if (x + Camera() < 8.0f) {
            speed = 0.0f;
            acceleration = 0.0f;
        }
    } else {
        moving = 0;
        speed *= kCocoSlowDown;
    }
    speed += acceleration;
    // The kick counts its own frames: a walk starting meanwhile must not restart it (and so strike twice).
    if (wasMoving == 0 && moving != 0 && action != kKick)
        frameCounter = 0;
    if (PadPressed(kCocoKick) && autoWalk == 0 && action != kKick) {
        PestSound::Play(kSoundKick);
        kicking = 1;
        action = kKick;
        frameCounter = 0;
    }
    dashing = PadHeld(kCocoDash) && autoWalk == 0 ? 1 : 0;
    // kicking lasts until he lands, longer than the kick itself, so a kick in the air ends the
    // upward thrust for that jump. jumpLock does the same once the button is let go.
    if (PadHeld(kCocoJump) && autoWalk == 0 && jumpLock == 0 && kicking == 0 && action != kKick) {
        if (airborne == 0)
            PestSound::Play(kSoundJump);
        // Held at or below the top line, the jump keeps its full upward speed.
        if (y >= kCocoJumpTop && vy <= 0.0f) {
            action = kJump;
            vy = kCocoJumpSpeed;
            airborne = 1;
        }
    }
    if (airborne != 0 && !PadHeld(kCocoJump))
        jumpLock = 1;
}

bool CocoPlayer::Update()
{
    if (activeState == 1) {
        if (Initialize())
            activeState = 2;
        return true;
    }
    if (CocoPlaying() && action != kStunned)
        ReadPad();
    vy += kCocoGravity;
    y += vy * 0.5f;
    if (y > kGroundY) {
        y = kGroundY;
        airborne = jumpLock = kicking = 0;
        vy = 0.0f;
        if (action == kJump) {
            action = kGround;
            PestSound::Play(kSoundLand);
        }
        const CocollectJob* job = CocollectJob::Current();
        if (job != nullptr && job->goalReached != 0)
            autoWalk = 1;
    }
    switch (action) {
    case kGround:
        // The limit changes just on the ground, so a jump or kick begun in a dash keeps 4.0 after
        // the dash button is released.
        maxSpeed = dashing != 0 ? kCocoDashSpeed : kCocoWalkSpeed;
        Move();
        break;
    case kKick:
    case kJump:
        Move();
        break;
    case kStunned:
        // Invincibility is set before Interact runs in this same frame, so a bee still touching
        // his head can't stun him again at once.
        if (++stunCounter > kStunFrames) {
            StopStunSound();
            action = kGround;
            invincible = 1;
            invincibleCounter = kInvincibleFrames;
        }
        break;
    default:
        break;
    }
    Animate();
    AdvanceFrame();
    UpdateHitBox();
    Interact();
    if (invincible != 0 && --invincibleCounter < 0)
        invincible = 0;
    return true;
}

void CocoPlayer::Move()
{
    speed = speed > maxSpeed ? maxSpeed : speed < -maxSpeed ? -maxSpeed : speed;
    x += speed * 0.5f;
    stepFrames = int32_t(10.0f - std::fabs(speed) / maxSpeed * 7.0f);
    if (++walkCounter > 2 * stepFrames) {
        walkCounter = 0;
        walkFrame = walkFrame >= 3 ? 0 : walkFrame + 1;
    }
}

void CocoPlayer::Animate()
{
    switch (action) {
    case kGround:
        sheet = 0;
        cell = std::fabs(speed) < 0.1f ? facing * 4 : facing * 4 + walkFrame;
        break;
    case kKick:
        sheet = 1;
        cell = (frameCounter / 6) % 3 + facing * 3;
        // The kick strikes at one value of the counter, not over its whole length. Move has
        // already shifted him while the boxes still hold the last frame's place, hence the rebuild
        // first.
        if (frameCounter == kCocoKickFrame) {
            UpdateHitBox();
            const Box& reach = boxes[dashing != 0 ? kDashKickReach : kKickReach];
            ForEachCoco<CocoTree>([&](CocoTree& tree) {
                if (reach.Overlaps(tree.box)) {
                    PestSound::Play(kSoundKickHit);
                    tree.Kick(std::fabs(speed));
                }
            });
            speed *= 0.8f;
        }
        if (frameCounter > kCocoKickFrame)
            action = airborne != 0 ? kJump : kGround;
        break;
    case kJump:
        sheet = 0;
        cell = facing * 4 + 1;
        break;
    case kStunned:
        sheet = 2;
        cell = facing * 4 + (frameCounter / 6) % 3;
        break;
    default:
        break;
    }
}

void CocoPlayer::UpdateHitBox()
{
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t* b = kCocoBoxes[i];
        // Example for the basket (offset -5) at x 100: its centre is 90 facing right and 110
        // facing left, so it stays behind him.
        const int32_t centreX = facing == 1 ? int32_t(x) + b[2] - 5 : int32_t(x) - b[2] + 5;
        boxes[i] = {b[0], b[1], centreX, int32_t(y) + b[3]};
    }
    box = boxes[kHead];
}

void CocoPlayer::Interact()
{
    if (activeState != 2)
        return;
    CocollectJob* job = CocollectJob::Current();
    bool stung = false;
    ForEachCoco<CocoSprite>([&](CocoSprite& other) {
        if (stung || &other == this)
            return;
        if (other.kind == kNut) {
            CocoNut& nut = static_cast<CocoNut&>(other);
            if (nut.nutState != CocoNut::kFalling || nut.handled != 0)
                return;
            // The order decides: a nut touching the rim bounces even if it also overlaps the
            // basket, and it stays unhandled, so it can still be caught later. The head and basket
            // cases set handled so that one nut can't count twice.
            if (boxes[kRimTop].Overlaps(nut.box) || boxes[kRimSide].Overlaps(nut.box) || boxes[kRimBottom].Overlaps(nut.box)) {
                nut.Bounce();
            } else if (boxes[kHead].Overlaps(nut.box) && action != kStunned) {
                nut.handled = 1;
                nut.Bounce();
                Stun();
            } else if (boxes[kBasket].Overlaps(nut.box)) {
                PestSound::Play(kSoundCatch);
                nut.StopFallSound();
                nut.handled = 1;
                nut.nutState = CocoNut::kGone;
                if (job != nullptr)
                    ++job->caught;
            }
        } else if ((other.kind == kBeeOne || other.kind == kBeeZero) && action != kStunned && invincible == 0 &&
                   boxes[kHead].Overlaps(other.box)) {
            Stun();
            stung = true;
        }
    });
}

void CocoPlayer::Stun()
{
    if (invincible != 0)
        return;
    PestSound::Play(kSoundStunned);
    // Stops a loop still running before its handle is overwritten, since StopStunSound knows just
    // the latest handle.
    StopStunSound();
    stunSound = PestSound::Play(kSoundStunLoop);
    stunCounter = 0;
    action = kStunned;
    new CocoStars(x, y);
}

bool CocoPlayer::Draw()
{
    if (activeState != 2)
        return true;
    if (invincible != 0 && frameCounter % 4 == 0)
        return true;
    // The 32-wide picture covers x - 20 to x + 12 facing right and x - 11 to x + 21 facing left,
    // leaving the wider part on the basket's side.
    const float left = (facing == 1 ? x - 20.0f : x - 11.0f) + Camera();
    DrawFrame(left, y - 16.0f, cell, sheets[sheet], 32.0f, 16.0f, 0xFFFFFFFFu, 0.0f);
    return true;
}
