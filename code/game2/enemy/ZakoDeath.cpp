// How a grunt dies: the finishing hit and its death motion, the death start that builds the cut body and may
// throw the head, the pieces, the cut faces' flash and the light, the loot it drops, and the end of the
// death once every piece has settled.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoDeathEffects.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

// Carries a grunt from its finishing hit to the end of its death. The finishing reaction scares
// nearby grunts and stores a death motion; the death start derives the cut type from that motion,
// swaps in the matching cut model and launches the effects. The head then flies on its own while
// the cut-body effect runs, and the end check waits for both before hiding the models. The stored
// motion, the cut type and the cut mark tie these steps together, so the motion must be chosen
// before the death starts.
constexpr float kScareRange = 50.0f;
constexpr float kDeathValue = 0.30666667f;
constexpr int32_t kDeathSound = 477;
constexpr int32_t kWeaponDropSound = 476;
constexpr int32_t kCutBodySlots = 3;
constexpr int32_t kHeadSlots = 1;
constexpr float kFlashRadius = 18.0f;
constexpr int32_t kFlashLength = 13800;
constexpr float kFlashRaise = 15.0f;
constexpr int32_t kNoLootStage = 29;
constexpr int32_t kSmallItem = 8366;
constexpr int32_t kLargeItem = 9392;
constexpr float kHeadSpeed = 2.0f;
constexpr float kHeadFall = 0.08f;
constexpr uint32_t kDeathKnockDown = 0x10;
constexpr uint32_t kDeathFinishing = 0x20;
// The second flag word's mark of a grunt whose death has begun.
constexpr uint32_t kActor2Dying = 0x40;

// The pieces of each cut type, as the cut-body effect takes them.
constexpr ZakoCutPiece kPieces[5][kZakoCutPieces] = {
    {{"BODY", "NAVEL", nullptr, nullptr, 0}},
    {{"BODY", "WAIST", "BLD01", "DAN01", 0}, {nullptr, nullptr, "BLD00", "DAN00", 0}},
    {{"BODYR", "WAISTR", "BLD08", "DAN03", 0}, {"BODYL", "WAIST", "BLD07", "DAN02", 0}},
    {{"BODYR", "SPINERB", "BLD10", "DAN05", 0}, {"BODYL", "WAIST", "BLD09", "DAN04", 0}},
    {{"bodyA", "SPINERB", "BLD11", "DAN06", 0},
     {"bodyB", "WAIST", "BLD12", "DAN07", 0},
     {"bodyC", "WAIST", "BLD13", "DAN08", 0},
     {"bodyD", "WAIST", "BLD14", "DAN09", 0}},
};
// Must equal the number of filled rows for the type in the piece table, since CutBody copies
// exactly this many.
constexpr int32_t kPieceCounts[5] = {1, 2, 2, 2, 4};
constexpr const char* kBloodNodes[5][4] = {
    {"BLD05", "BLD06"}, {"BLD00", "BLD01"}, {"BLD07", "BLD08"}, {"BLD09", "BLD10"},
    {"BLD11", "BLD12", "BLD13", "BLD14"},
};

void Play3D(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

// A missing actor or one without a life measure counts as having no life, so it passes every
// "below" test that uses this.
float LifeRatio(const Actor* actor)
{
    return actor != nullptr && actor->maxLife > 0.0f ? actor->life / actor->maxLife : 0.0f;
}

// The fallback covers a zero length, which would otherwise divide by zero.
Vec3 Normalised(const Vec3& v, const Vec3& fallback)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : fallback;
}

} // namespace

int32_t Zako::GetDeathMotionTime(int32_t motion)
{
    // A kind that lacks an action gets a negative number from ResolveMotion; the first test keeps
    // a negative motion from matching it.
    if (motion >= 0 && (motion == ResolveMotion(44) || motion == ResolveMotion(45)))
        return 13000;
    if (motion == 36)
        return 6000;
    if (motion == 46 || motion == 47)
        return 21400;
    if (motion >= 48 && motion <= 50)
        return 20000;
    return 0;
}

// The result stays within 0 to 4 and indexes the piece and blood node tables. Type 1 takes every
// motion not named here, including 44 and 45.
int32_t Zako::CutTypeOfMotion(int32_t motion)
{
    if (motion == 36 || motion == 37)
        return 0;
    if (motion == 46 || motion == 47)
        return 2;
    if (motion == 48 || motion == 49)
        return 3;
    if (motion == 50)
        return 4;
    return 1;
}

// Decides how the grunt will die but does not start the death: it stores the motion and marks the
// finisher as pending. Later choices override earlier ones, from the hit type or finisher, through
// the player's special motions, to the kind of the last hit.
void Zako::FinishingReaction(int32_t hitType, uint32_t hitFlags, Actor* attacker)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* other = AsZako(actor);
        if (other == nullptr || other == this || !IsMovementState(other->stateIndex))
            continue;
        const float dx = other->position.x - position.x, dy = other->position.y - position.y,
                    dz = other->position.z - position.z;
        // Scares grunts less than 50 units away with under 60 percent of their life. One at 40
        // units with half its life qualifies, as 1600 is below 2500.
        if (!(dx * dx + dy * dy + dz * dz < kScareRange * kScareRange) || !(LifeRatio(other) < 0.6f))
            continue;
        // One draw in four makes the grunt run and one in four makes it stand scared; the other
        // two leave it as it was.
        const int32_t draw = CrtRand() % 4;
        if (draw == 0)
            other->ChangeState(kZakoStateScareRun);
        else if (draw == 3)
            other->ChangeState(kZakoStateScareStand);
        scareLatch = 1;
    }

    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    // The finisher number is read from the player's model and just when the player's body dealt
    // the hit; otherwise it is -1 and the cases below use their defaults or a draw.
    const int32_t finisher =
        attacker != nullptr && attacker == body && body->model != nullptr ? body->model->GetFrameInfoChannel(8) : -1;
    int32_t action = -1;
    if ((hitFlags & kDeathFinishing) != 0) {
        switch (hitType) {
        case 10:
            action = finisher == 7 ? 44 : finisher == 8 ? 45 : CrtRand() % 2 == 0 ? 44 : 45;
            break;
        case 11:
            action = finisher == 4 ? 46 : 47;
            break;
        case 13:
            // Motion 50 is the cut into four pieces and is kept for motion group 0; the other
            // groups fall through to the motions of hit type 12.
            if (motionGroup == 0) {
                action = 50;
                break;
            }
            [[fallthrough]];
        case 12:
            action = finisher == 3 ? 49 : 48;
            break;
        case 20:
            // Uses the side ZakoDamageState::Enter noted for a grunt on the ground. With a side of
            // -1 the action stays unset and the last reaction becomes the death motion.
            if ((hitFlags & kDeathKnockDown) == 0)
                action = downSide == 0 ? 36 : downSide == 1 ? 37 : -1;
            break;
        default:
            break;
        }
    } else {
        switch (finisher) {
        case 1: action = 47; break;
        case 3: action = 49; break;
        case 4: action = 46; break;
        case 5: action = 48; break;
        case 7: action = 44; break;
        case 8: action = 45; break;
        default: {
            // Motion 46 stands twice in the list, so it comes up in two draws out of six.
            static constexpr int32_t kDrawn[6] = {45, 44, 46, 47, 48, 46};
            action = kDrawn[CrtRand() % 6];
            break;
        }
        }
    }
    const int32_t playerMotion = body != nullptr ? body->motionId : -1;
    if (player.IsFinishingStance() || player.IsSpecialKillMotion() || playerMotion == 763) {
        const bool sweep = playerMotion == player.SetMotionNumber(223) || playerMotion == 763 || playerMotion == 770;
        action = sweep ? 46 : 44;
    }
    // Checked after the player's motions so that these hit kinds win over them.
    if (lastHitKind == 734 || lastHitKind == 735 || lastHitKind == 774 || lastHitKind == 775)
        action = 49;
    if (action < 0) {
        deathMotion = lastReaction;
    } else {
        // If the kind has no motion for the action, the action number itself is stored, so the
        // later steps still get a cut type from it.
        const int32_t resolved = ResolveMotion(action);
        deathMotion = resolved >= 0 ? resolved : action;
    }
    SetMotionSpeed(1.0f);
    finishedByFinisher = player.IsFinishAttackMotion() ? 1 : 0;
    finisherPending = 1;
}

// The loot and the state change follow even when StartDeath returns early for want of a cut model.
void Zako::StartDelayedDeath()
{
    StartDeath();
    DropLoot();
    ChangeState(kZakoStateDying);
}

void Zako::StartDeath()
{
    EnemyPlayer& player = GetEnemyPlayer();
    player.AttackContact(1, this);
    flags |= kActorSecondModelShown;
    deathValue = kDeathValue;
    SetLifeState(2);
    Play3D(kDeathSound, position);
    Attackers.RemoveGrunt(this);
    player.CountKill();

    cutType = CutTypeOfMotion(deathMotion);
    // Type 1 is also the default for unnamed motions, so a plain reaction such as 23 is replaced
    // by the motion of action 45, which suits this cut. If the kind lacks that one, the number 45
    // is used as it is.
    if (cutType == 1 && !(deathMotion == ResolveMotion(44) || deathMotion == ResolveMotion(45)))
        deathMotion = ResolveMotion(45) >= 0 ? ResolveMotion(45) : 45;
    motionId = deathMotion;

    Model* cutBody = ActorResourceItem::Of(resourceTable, "MODEL", cutType).MakeModel(kCutBodySlots);
    // With no model to cut there is no effect to wait for, so the death is marked finished and
    // EndDeath can close it on its next call.
    if (cutBody == nullptr) {
        deathFinished = 1;
        return;
    }
    // Stored before the steps below because CutBody cuts this model in place of the normal one and
    // ThrowHead looks up the neck on it.
    subModel = cutBody;
    if (textureLoaded != 0)
        cutBody->ReplaceTexture("PIX0000", &texture);
    if (model != nullptr)
        model->StopMotion(0, -1);
    cutBody->SetPosition(position.x, position.y, position.z);
    cutBody->SetRotation(0.0f, rotation.y, 0.0f);
    if (Motion* motion = FindMotionById(deathMotion)) {
        cutBody->PlayMotion(0.2f, motion, 0, true);
        cutBody->SetMotionLoop(false, 0);
        cutBody->SetMotionFrame(0, 0.0f, false);
    }
    if (HangsGunOnBody() && weaponModel1 != nullptr) {
        if (ModelNode* hook = cutBody->FindNodeByName("WPN_R")) {
            // The gun leaves the hand before it is hung on the cut body, and just if the hook node
            // exists; otherwise it stays where it was.
            DetachWeapon(kZakoRightHand, nullptr);
            ModelNode::AttachModel(hook, weaponModel1);
        }
    }
    // The body has been placed and posed by now; its matrices must be current before ThrowHead
    // reads the neck's world position.
    cutBody->UpdateMatrices(nullptr, true);

    if (cutType == 1 && (motionGroup == 0 || motionGroup == 1 || motionGroup == 4))
        ThrowHead();
    // Shorter rows are padded with null, which the check skips.
    for (const char* node : kBloodNodes[cutType]) {
        if (node != nullptr)
            AttachNodeEffect(node, 0);
    }
    // The loop variable refers to the stored pointer, so setting it to null clears the grunt's own
    // entry after the trail is ended.
    for (SwordTrailEffect*& trail : bladeTracks) {
        if (trail != nullptr)
            trail->Kill();
        trail = nullptr;
    }

    // The first delay is a random multiple of 100 from 0 to 6000 and the second is 0, so the
    // even-numbered pieces wait and the odd ones do not.
    CutBody(GetDeathMotionTime(deathMotion), (CrtRand() % 61) * 100, 0);

    const uint32_t colour = player.BladeColor();
    Actor* hero = player.Body();
    Vec3 swing{0.0f, -1.0f, 0.0f};
    Vec3 hitPoint = position;
    if (hero != nullptr) {
        // The swing runs from blade tip 1 to tip 0. If the two coincide, the downward default is
        // kept.
        swing = Normalised({hero->bladeTip[0].x - hero->bladeTip[1].x, hero->bladeTip[0].y - hero->bladeTip[1].y,
                            hero->bladeTip[0].z - hero->bladeTip[1].z},
                           swing);
        // The blade model carries "HITPOS", not the body.
        if (!player.BladeHitPosition(&hitPoint))
            hitPoint = {hero->position.x, hero->position.y + kFlashRaise, hero->position.z};
    }
    Task* flash = GetSectionFlashMaker().Spawn(cutBody, swing, colour, this);
    cutFlash = TaskHandle(flash);
    if (ActorManager* manager = ActorManager::Instance()) {
        // The light sits halfway between the grunt and the hit point. Without a player body both
        // are the same place.
        const Vec3 middle{(position.x + hitPoint.x) * 0.5f, (position.y + hitPoint.y) * 0.5f,
                          (position.z + hitPoint.z) * 0.5f};
        manager->StartLightFlash(kFlashRadius, middle, colour, kFlashLength, 1.0f, 0);
    }
    flags2 |= kActor2Dying;
}

// Called from the death start and from the grab attack. The cut mark lets it run once per grunt,
// so the death is counted in its entry a single time whichever caller comes first.
void Zako::CutBody(int32_t lifeTime, int32_t firstDelay, int32_t secondDelay)
{
    if (cut != 0)
        return;
    // The grab attack may cut a grunt that has no cut model yet; its normal model is then used. A
    // cut type out of range falls back to 1, which keeps the table lookups in bounds.
    Model* target = subModel != nullptr ? subModel : model;
    const int32_t type = cutType >= 0 && cutType <= 4 ? cutType : 1;
    ZakoCutPiece pieces[kZakoCutPieces] = {};
    const int32_t count = kPieceCounts[type];
    for (int32_t i = 0; i < count; ++i) {
        // Copied because the table is constant and the delays differ with each call.
        pieces[i] = kPieces[type][i];
        pieces[i].delay = i % 2 == 0 ? firstDelay : secondDelay;
    }
    // The effect takes hundredths of the given time: 21400 for motion 46 becomes 214, and 9000
    // from the grab attack becomes 90.
    Task* effect = GetCutBodyMaker().Create(target, lifeTime / 100, pieces, count);
    cutBodyTask = TaskHandle(effect);
    cut = 1;
    flags2 |= kActor2NoCulling;
    if (!HangsGunOnBody())
        SetWeaponVisible(false);
    // The grab attack does not go through StartDeath, so life and life state are closed here too.
    life = 0.0f;
    SetLifeState(2);
    CountDeathInEntry();
    PlayVoice(0, false);
}

void Zako::ThrowHead()
{
    // Does nothing once a head model exists, so a second call cannot launch another head.
    if (!(motionGroup == 0 || motionGroup == 1 || motionGroup == 4) || headModel != nullptr)
        return;
    if (model != nullptr) {
        if (ModelNode* head = model->FindNode("HEAD", 0))
            ModelNode::SetVisible(head, false, true, false);
    }
    headModel = ActorResourceItem::Of(resourceTable, "DEAD_NECK", 0).MakeModel(kHeadSlots);
    if (headModel == nullptr)
        return;
    if (textureLoaded != 0)
        headModel->ReplaceTexture("PIX0000", &texture);
    // The grunt's position stands in when there is no cut body to take the neck from.
    Vec3 neck = position;
    if (subModel != nullptr)
        subModel->GetNodeWorldPositionByName(neck, "neck");
    headModel->SetPosition(neck.x, neck.y, neck.z);
    headModel->SetRotation(0.0f, rotation.y, 0.0f);
    headModel->UpdateMatrices(nullptr, true);
    headFlying = 1;
    headLanded = 0;
    // A count of zero makes the next FlyHead call draw the launch direction and spin.
    headFrames = 0;
}

// The head flies from the neck at a random angle of 30 to 90 degrees, away on the side of the player, spins
// with the player's swing and lands on the grunt's ground level.
void Zako::FlyHead()
{
    if (headModel == nullptr || headFlying == 0 || headLanded != 0)
        return;
    // The current place is read back from the model's root matrix, so the matrices must be updated
    // after each move, as the last line does.
    const Mtx34& root = headModel->GetRootMatrix();
    Vec3 at{root.m[0][3], root.m[1][3], root.m[2][3]};
    if (headFrames == 0) {
        const float angle = float(30 + CrtRand() % 61) * (kPi / 180.0f);
        const float side = playerBearingSide != 0 ? -1.0f : 1.0f;
        const Vec3 right{std::cos(rotation.y), 0.0f, -std::sin(rotation.y)};
        // At 30 degrees the head starts with about 1.73 sideways and 1.0 upward; at 90 degrees it
        // goes straight up.
        headVelocity = {right.x * side * std::cos(angle) * kHeadSpeed, std::sin(angle) * kHeadSpeed,
                        right.z * side * std::cos(angle) * kHeadSpeed};
        Actor* hero = GetEnemyPlayer().Body();
        const float swingTime = hero != nullptr && hero->model != nullptr ? hero->model->GetMotionFrame(0) : 0.0f;
        // The swing's motion frame adds up to just under 0.1 to the base of 0.1: frame 500 gives
        // 0.15.
        headSpin = side * (0.1f + std::fmod(swingTime, 1000.0f) / 10000.0f);
    }
    headFrames += GameFrame.frames;
    at = {at.x + headVelocity.x, at.y + headVelocity.y, at.z + headVelocity.z};
    headVelocity.y -= kHeadFall;
    // The head must be falling as well as low, so one that starts at ground height is not stopped
    // while it still rises.
    if (at.y <= position.y && headVelocity.y < 0.0f) {
        at.y = position.y;
        headLanded = 1;
        headFlying = 0;
    }
    headModel->SetPosition(at.x, at.y, at.z);
    headModel->SetRotation(headSpin * float(headFrames), rotation.y, 0.0f);
    headModel->UpdateMatrices(nullptr, true);
}

void Zako::DropLoot()
{
    // The stage without loot gives neither item nor money. With no stage link the drops go ahead.
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage != nullptr && stage->StageId() == kNoLootStage)
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    const float heroLife = LifeRatio(body);
    // One draw from 0 to 100 serves both item chances below. A chance of 50 covers 0 to 49, and a
    // doubled 50 misses at 100 alone.
    const int32_t r = CrtRand() % 101;
    int32_t item = -1;
    if (body != nullptr && body->motionId == 101) {
        int32_t chance = weaponKind == kZakoNihonto ? 50 : motionGroup == 0 || motionGroup == 3 ? 10 : 0;
        if (heroLife <= 0.5f)
            chance *= 2;
        if (r < chance)
            item = kSmallItem;
    }
    int32_t chance = weaponKind == kZakoSubMachineGun ? 25
                     : (motionGroup == 1 || motionGroup == 2) && player.IsThrowMotion() ? 10
                                                                                        : 0;
    if (heroLife < 0.5f || player.EquipmentCharge() < 0.3f)
        chance *= 2;
    // Replaces a small item already chosen, so at most one item falls.
    if (r < chance)
        item = kLargeItem;
    if (item >= 0)
        GetBattleItemDrops().DropBattleItem(item, position);
    const int32_t perRank = 10 + CrtRand() % 11;
    // The money comes whether or not an item fell. At rank 2 with 15 per rank and a last draw of 5
    // it is 2 * 15 + 10 + 5 = 45.
    const int32_t amount = Rank() * perRank + 10 + CrtRand() % 11;
    ZakoGiveMoney(position, amount);
}

bool Zako::HangsGunOnBody()
{
    // Depends on the death motion, so the answer holds for the death once that motion is settled.
    return weaponKind == kZakoSubMachineGun && deathMotion >= 0 && deathMotion == ResolveMotion(44);
}

bool Zako::IsDeathFinished()
{
    if (deathFinished != 0)
        return true;
    // A thrown head holds the death open until it lands, even if the cut-body effect has already
    // ended.
    if (headModel != nullptr && headLanded == 0)
        return false;
    return !cutBodyTask.IsValid();
}

// Made to be called repeatedly: the sound latch lets the first part run once, and life state 3
// closes the second part after it has run.
void Zako::EndDeath()
{
    // The weapon falls once the cut-body effect has played out, not when the body is cut.
    if (cut != 0 && cutSoundPlayed == 0 && !cutBodyTask.IsValid()) {
        cutSoundPlayed = 1;
        if (GameSoundSlots* slots = GetGameSoundSlots()) {
            const uint32_t handle = slots->Play3D(kWeaponDropSound, 0, position.x, position.y, position.z);
            if (GetEnemyPlayer().SpecialStateCounter() > 0)
                slots->SetVolume(handle, 0, 0.5f);
        }
        // A gun hung on the cut body is left alone here, as in CutBody.
        if (!HangsGunOnBody())
            SetWeaponVisible(false);
        StopDizzyStars();
        ReleaseBloodNodes(true);
    }
    if (lifeState == 2 && IsDeathFinished()) {
        SetLifeState(3);
        if (model != nullptr)
            model->SetVisible(false);
        if (subModel != nullptr)
            subModel->SetVisible(false);
    }
}
