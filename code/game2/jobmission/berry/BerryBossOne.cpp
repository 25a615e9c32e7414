/*
 * Runs a boss with four hands that can be shot off one by one. Update first tests the ship's shots
 * against the hands and picks any forced change of phase, then runs the current phase. The armed
 * boss cycles through aimed fire, bursts and a pause; once all its hands are gone it stays in a
 * handless pattern until it dies. The phases share phaseFrames as their clock, so a change
 * normally sets it back to 0. Setup has to run after the model is set, since it looks up the nodes
 * used for hands and muzzles.
 */
#include "game2/jobmission/berry/BerryBossOne.h"

#include <cmath>
#include <numbers>

#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryShot.h"
#include "game2/jobmission/berry/BerrySound.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kPiOne = std::numbers::pi_v<float>;
// Both name tables follow the order of HandIndex, so one index picks a hand, its node and its
// muzzle.
constexpr const char* kHandNodes[BerryBossOne::kHandCount] = {"HandL1", "HandR1", "HandL2", "HandR2"};
constexpr const char* kHandMuzzles[BerryBossOne::kHandCount] = {"ShotB", "ShotC", "ShotD", "ShotE"};
enum HandIndex : int32_t { kL1 = 0, kR1 = 1, kL2 = 2, kR2 = 3 };

float DegreesOne(float degrees)
{
    return degrees * kPiOne / 180.0f;
}

} // namespace

BerryBossOne::BerryBossOne()
{
    type = kBoss;
    // Stays set until the entrance ends, so early shots are used up without doing harm.
    flags |= kInvulnerable;
}

void BerryBossOne::Setup()
{
    if (!model)
        return;
    muzzleA = model->FindNode("ShotA");
    for (int32_t i = 0; i < kHandCount; ++i) {
        hands[i].node = model->FindNode(kHandNodes[i]);
        hands[i].muzzle = model->FindNode(kHandMuzzles[i]);
    }
}

bool BerryBossOne::AllHandsGone() const
{
    for (const Hand& hand : hands)
        if (hand.shown != 0)
            return false;
    return true;
}

void BerryBossOne::DestroyHand(int32_t hand, bool scored)
{
    Hand& h = hands[hand];
    // Clearing shown takes the hand out of the hit tests and the firing, and lets AllHandsGone see
    // the loss.
    h.shown = 0;
    if (model)
        model->SetNodeShown(h.node, false);
    // Uses the position that TestHands stored earlier in the same update.
    GetBerryWorld().Explode(h.position, 50.0f);
    // Points are given for a hand that was shot off, but not for hands lost because the boss
    // itself is low on health.
    if (scored && ship != nullptr)
        ship->score += kHandScore;
    BerrySound::Play(hand == kL1 || hand == kR1 ? kSoundBigKill : kSoundKill);
}

void BerryBossOne::TestHands()
{
    // Hands move with the model, so their hit centres are refreshed from the muzzles before the
    // tests.
    for (int32_t i = 0; i < kHandCount; ++i)
        hands[i].position = Muzzle(i);
    if (list == nullptr)
        return;
    for (BerryActor* actor = list->First(); actor != nullptr; actor = actor->next) {
        // The type is checked first because the cast to BerryShot is valid only for shots.
        if (actor->type != kShot || static_cast<BerryShot*>(actor)->owner != BerryShot::kByShip)
            continue;
        for (int32_t i = 0; i < kHandCount; ++i) {
            Hand& hand = hands[i];
            if (hand.shown == 0)
                continue;
            const float dx = hand.position.x - actor->position.x;
            const float dz = hand.position.z - actor->position.z;
            const float reach = kHandRadius + actor->radius;
            if (dx * dx + dz * dz > reach * reach)
                continue;
            // The shot is spent even while the boss is invulnerable; only the damage is skipped.
            // The loop goes on to the other hands, so a shot within reach of two hands counts
            // against both.
            actor->MarkRemoved();
            if ((flags & kInvulnerable) != 0)
                continue;
            hand.hitPoints -= actor->hitPoints;
            if (hand.hitPoints <= 0)
                DestroyHand(i, true);
        }
    }
}

void BerryBossOne::Update()
{
    // Once dying, the boss skips the tests and the phase choice, so nothing here can bring it
    // back.
    if (bossPhase != kDying) {
        TestHands();
        // Below 2000 the remaining hands go at once. The check further down then finds none left
        // and enters the handless phase in the same update, unless the boss is still entering or
        // has no health left.
        if (hitPoints < 2000)
            for (int32_t i = 0; i < kHandCount; ++i)
                if (hands[i].shown != 0)
                    DestroyHand(i, false);
        if (hitPoints <= 0) {
            bossPhase = kDying;
        } else if (bossPhase != kEnter && bossPhase != kHandless && AllHandsGone()) {
            bossPhase = kHandless;
            phaseFrames = 0;
        }
    }
    switch (bossPhase) {
    case kEnter:
        Move();
        if (position.z > -40.0f) {
            flags &= ~kInvulnerable;
            speed = 0.0f;
            bossPhase = kAimed;
            phaseFrames = 0;
        }
        break;
    case kAimed:
        // Aimed fire runs for counts 0 to 600, and the update at 601 only changes the phase.
        if (phaseFrames > 600) {
            bossPhase = kBursts;
            phaseFrames = 0;
        } else {
            UpdateAimed();
            ++phaseFrames;
        }
        break;
    case kBursts:
        UpdateBursts();
        // Tested after firing, so counts 0 to 359 all run: 360 frames.
        if (phaseFrames >= 359) {
            bossPhase = kPause;
            phaseFrames = 0;
        } else {
            ++phaseFrames;
        }
        break;
    case kPause:
        if (phaseFrames > 30) {
            bossPhase = kAimed;
            phaseFrames = 0;
        } else {
            ++phaseFrames;
        }
        break;
    case kHandless:
        ++phaseFrames;
        UpdateHandless();
        break;
    case kDying:
        // A true result ends the update here, before UpdateCommon and the frame count.
        if (UpdateDeath(true))
            return;
        break;
    default:
        break;
    }
    UpdateCommon();
    ++frame;
}

void BerryBossOne::UpdateAimed()
{
    const int32_t difficulty = Difficulty();
    const int32_t f = phaseFrames;
    if (difficulty >= BerryStage::kHard && f % 40 == 0) {
        static constexpr float kFan[] = {0.0f, 0.2f, 0.4f, -0.2f, -0.4f};
        FanFrom(NodeOr(muzzleA, position), 0.0f, kFan, 5, 2.0f, 2);
    }
    const bool lowerHandsGone = hands[kL2].shown == 0 && hands[kR2].shown == 0;
    // On HARD the upper hands hold their fire until both lower hands are gone; on the other levels
    // they fire from the start.
    if (f % 60 == 0 && (difficulty != BerryStage::kHard || lowerHandsGone)) {
        for (int32_t hand : {int32_t(kL1), int32_t(kR1)}) {
            if (hands[hand].shown == 0)
                continue;
            const Vec3 from = Muzzle(hand);
            // Three speeds from one point make the shots string out in a line: 2.0 trails and 3.0
            // leads.
            for (float shotSpeed : {2.0f, 2.5f, 3.0f})
                FireAimed(shotSpeed, from, 3);
        }
    }
    if (f % 120 == 0) {
        for (int32_t hand : {int32_t(kL2), int32_t(kR2)}) {
            if (hands[hand].shown == 0)
                continue;
            const Vec3 from = Muzzle(hand);
            // The aim is taken once, so the side shots lie evenly 0.2 radians to each side of the
            // middle one.
            const float aim = AimFrom(from);
            Fire(aim, 1.0f, from, 1);
            if (difficulty != BerryStage::kEasy) {
                Fire(aim + 0.2f, 1.0f, from, 1);
                Fire(aim - 0.2f, 1.0f, from, 1);
            }
        }
    }
}

void BerryBossOne::Burst(int32_t hand, float centre)
{
    const Vec3 from = Muzzle(hand);
    const int32_t f = phaseFrames;
    switch (Difficulty()) {
    case BerryStage::kEasy: {
        // The speed tables mirror each other. The left hand, centred on -0.5, fires at -0.7, -0.5
        // and -0.3, and the right at 0.3, 0.5 and 0.7; on both sides the outermost shot is the
        // slowest, at 1.5.
        static constexpr float kLeftSpeeds[3] = {1.5f, 1.8f, 2.0f};
        static constexpr float kRightSpeeds[3] = {2.0f, 1.8f, 1.5f};
        const float* speeds = hand == kL1 ? kLeftSpeeds : kRightSpeeds;
        for (int32_t i = 0; i < 3; ++i)
            Fire(centre + 0.2f * float(i - 1), speeds[i], from, 1);
        break;
    }
    case BerryStage::kNormal:
    case BerryStage::kHard: {
        // Each pair is a fast shot and a slower one half a step further round, making two full
        // rings. NORMAL has 18 pairs 20 degrees apart, the slow ring turned by 10; HARD has 36
        // pairs 10 degrees apart, turned by 5.
        const int32_t pairs = Difficulty() == BerryStage::kNormal ? 18 : 36;
        const float step = 360.0f / float(pairs);
        for (int32_t i = 0; i < pairs; ++i) {
            Fire(centre + DegreesOne(step * float(i)), 1.5f, from, 2);
            Fire(centre + DegreesOne(step * float(i) + step / 2.0f), 1.0f, from, 2);
        }
        break;
    }
    default: {
        if (f % 8 == 0) {
            static constexpr float kSeven[] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, -0.75f};
            FanFrom(from, centre, kSeven, 7, 2.0f, 2);
        }
        if (f > 60 && f % 3 == 0) {
            // These angles fall midway between the seven above, as 0.125 does between 0 and 0.25,
            // and so fill the gaps. With f > 60 and a multiple of 3, the first comes at f = 63.
            static constexpr float kSix[] = {0.125f, -0.125f, 0.375f, -0.375f, 0.625f, -0.625f};
            FanFrom(from, centre, kSix, 6, 2.0f, 3);
        }
        break;
    }
    }
}

void BerryBossOne::UpdateBursts()
{
    const int32_t f = phaseFrames;
    // SPECIAL decides its own frames inside Burst; the others burst on the first frame of every 120.
    if (Difficulty() != BerryStage::kSpecial && !(f % 10 == 0 && f % 120 < 10))
        return;
    if (hands[kL1].shown != 0)
        Burst(kL1, -0.5f);
    if (hands[kR1].shown != 0)
        Burst(kR1, 0.5f);
}

void BerryBossOne::UpdateHandless()
{
    // Counted from 1: 121 frames of rest, 401 of fans, 181 down, 181 up, then rest again.
    const int32_t c = phaseFrames;
    const int32_t difficulty = Difficulty();
    if (c <= 121) {
        return;
    }
    if (c <= 522) {
        // Counts from 0 at c = 122 to 400 at c = 522, so a fan fires on the first frame after the
        // rest.
        const int32_t g = c - 122;
        if (difficulty == BerryStage::kSpecial) {
            static constexpr float kMain[] = {0.0f, 0.2f, -0.2f, 0.4f, -0.4f, 0.6f, -0.6f, 0.8f, -0.8f};
            static constexpr float kBetween[] = {0.1f, -0.1f, 0.3f, -0.3f, 0.5f, -0.5f, 0.7f, -0.7f, 0.9f, -0.9f};
            if (g % 40 == 0)
                Fan(kMain, 9, 3.0f, 2);
            else if (g % 20 == 0)
                Fan(kBetween, 10, 3.0f, 2);
            if (g % 60 == 0)
                FireAimed(4.0f, position, 1);
            return;
        }
        static constexpr float kMain[] = {0.0f, 0.2f, -0.2f, 0.4f, -0.4f};
        static constexpr float kBetween[] = {0.1f, -0.1f, 0.3f, -0.3f, 0.5f, -0.5f};
        const int32_t period = difficulty == BerryStage::kEasy ? 80 : difficulty == BerryStage::kNormal ? 60 : 40;
        const float fanSpeed = difficulty == BerryStage::kEasy ? 2.5f : 3.0f;
        // The full period is tested first because its multiples are also multiples of the half. On
        // EASY the main fan fires at g = 0, 80, 160 and so on, and the other at 40, 120, 200.
        if (g % period == 0)
            Fan(kMain, 5, fanSpeed, 2);
        else if (g % (period / 2) == 0)
            Fan(kBetween, 6, fanSpeed, 2);
        return;
    }
    if (c <= 884) {
        // Counts 523 to 703 go down and 704 to 884 go back up, 181 each, so the two moves cancel
        // out.
        speed = c <= 703 ? 1.0f : -1.0f;
        Move();
        const int32_t every = difficulty == BerryStage::kEasy ? 8 : 4;
        if (c % every == 0) {
            const Vec3 from = NodeOr(muzzleA, position);
            for (int32_t i = 0; i < 2; ++i)
                FireSpinning(DegreesOne(float(GameRandom::Range(0, 359))), 0.7f, from);
        }
        if (c == 884) {
            speed = 0.0f;
            // Update adds 1 before the next call, so the new round starts at count 1 again.
            phaseFrames = 0;
        }
    }
}

void BerryBossOne::DrawOverlay()
{
    DrawHealthBar();
}
