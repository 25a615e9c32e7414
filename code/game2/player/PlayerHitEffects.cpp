// What the player's beam blade leaves where it meets an enemy: the contact point on the blade, the cut mark
// on the enemy's model, the hit light and flash sized by the cut's style, the rumble, the hit sounds of the
// charge slashes and the tint over the struck model.
#include <algorithm>
#include <cmath>

#include "game2/boss/BossOperations.h"
#include "game2/effect/CutEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

struct CutStyle {
    float cutSize;
    float lightRange;
    int32_t lightDuration; // game-time units
    float lightStrength;
};

// Small, medium and large cuts: 0.32, 0.62 and 0.85 s of light.
constexpr CutStyle kCutStyles[3] = {
    {7.0f, 10.0f, 1920, 0.8f},
    {22.0f, 16.0f, 3720, 0.9f},
    {40.0f, 30.0f, 5100, 1.0f},
};
constexpr uint32_t kSecondCharacterCut = 0xFFC878FFu; // (255, 200, 120, 255)
constexpr uint32_t kTintGrey = 0x505050FFu;           // (80, 80, 80, 255)
constexpr uint32_t kPointFlashColour = 0xFFF87FFFu;   // (255, 248, 127, 255)
constexpr float kHitPointRaise = 15.0f;
constexpr int32_t kCommonObjectKind = 1000;
constexpr int32_t kSoundCategory = 0;
constexpr int32_t kChargeHitSounds[2] = {848, 849}; // generic motions 223 and 224
constexpr int32_t kChargeHitTail = 847;

bool IsSecondCharacter()
{
    return PlayerFrame::Character() == 1;
}

// The second character's special motions cut where the enemy's body is, not where the blade passed.
void CentreOn(Vec3 triangle[3], const Vec3& at)
{
    const Vec3 centroid = {(triangle[0].x + triangle[1].x + triangle[2].x) / 3.0f,
                           (triangle[0].y + triangle[1].y + triangle[2].y) / 3.0f,
                           (triangle[0].z + triangle[1].z + triangle[2].z) / 3.0f};
    for (int32_t i = 0; i < 3; ++i) {
        triangle[i].x += at.x - centroid.x;
        triangle[i].y += at.y - centroid.y;
        triangle[i].z += at.z - centroid.z;
    }
}

Vec3 ReferencePoint(Actor& enemy)
{
    const Vec3* navel = enemy.GetNavelPositionRef();
    return navel != nullptr ? *navel : enemy.position;
}

// A boss's own cut model first, then its body; any other enemy's model slot.
Model* ModelToCut(Actor& enemy)
{
    if (Actor::IsBossKind(enemy.kind)) {
        auto* boss = dynamic_cast<BossOperations*>(&enemy);
        Model* cut = boss != nullptr ? boss->CutModel() : nullptr;
        return cut != nullptr ? cut : enemy.model;
    }
    return enemy.GetModel();
}

Vec3 Midpoint(const Vec3& a, const Vec3& b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

void KillTint(Task*& tint)
{
    if (tint != nullptr)
        tint->Kill();
    tint = nullptr;
}

void PlayHitSoundAt(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, kSoundCategory, at.x, at.y, at.z);
}

} // namespace

bool Player::GetHitPos(Model* model, Vec3* out)
{
    ModelNode* node = model != nullptr ? model->FindNodeByName("HITPOS") : nullptr;
    if (node == nullptr)
        return false;
    const Mtx34 matrix = model->GetNodeMatrix(node, true);
    *out = {matrix.m[0][3], matrix.m[1][3], matrix.m[2][3]};
    return true;
}

void Player::GetHitPoint(Vec3* out, const Vec3& target, bool exact)
{
    Vec3 node;
    if (GetHitPos(equipSlots[0].model, &node)) {
        *out = exact ? node : Midpoint(node, target);
        return;
    }
    *out = Midpoint(position, target);
    out->y += kHitPointRaise;
}

void Player::CutEnemyOnHit(Actor* enemy)
{
    if (enemy == nullptr)
        return;
    const int32_t m = motionId;
    const bool low = GetAttackHeight() == 1;
    int32_t style = GetMotionSet() == 2 ? (low ? 2 : 1) : (low ? 1 : 0);
    if (IsFinishAttackMotion() || IsSpecialSlashMotion(m) || IsChargeSlashMotion(m))
        style = 2;
    const CutStyle& cut = kCutStyles[style];
    const uint32_t bladeColour = GetBladeColor();

    Model* target = ModelToCut(*enemy);
    Vec3 triangle[3] = {bladeTipSource[0], bladeTipSource[1], bladeTipSource[2]};
    const bool second = IsSecondCharacter();
    if (second && m >= 749 && m <= 772) {
        Vec3 at = ReferencePoint(*enemy);
        at.y += 1.0f;
        CentreOn(triangle, at);
    }
    CutEffectMaker& effects = GetCutEffectMaker();
    effects.SpawnCutMark(target, enemy, triangle, second ? kSecondCharacterCut : bladeColour, style, second, 1.0f);

    if (gPadInput != nullptr) {
        // The quick combo's hits buzz shortly instead of the usual hit rumble.
        if (quickComboMode != 0 && bonusModeTimer > 0 && !IsFinishAttackMotion())
            gPadInput->RequestRumble4();
        else
            gPadInput->RequestRumble6();
    }
    if (enemy->kind != kCommonObjectKind)
        effects.StartHitLight(ReferencePoint(*enemy), style, bladeColour);
    for (int32_t i = 0; i < 2; ++i)
        if (m == GetSetMotionNumber(223 + i)) {
            PlayHitSoundAt(kChargeHitSounds[i], enemy->position);
            PlayHitSoundAt(kChargeHitTail, enemy->position);
        }

    KillTint(enemy->damageTint);
    enemy->damageTint = effects.CreateDamageTint(enemy, target, int32_t(cut.cutSize), kTintGrey);

    Vec3 flash;
    GetHitPoint(&flash, enemy->position, false);
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(cut.lightRange, flash, (bladeColour & 0xFFFFFF00u) | 0xFFu, cut.lightDuration,
                                 cut.lightStrength, 1);
}

bool Player::CutBossOnHit(Actor* enemy)
{
    if (enemy != nullptr && IsBossKind(enemy->kind))
        CutEnemyOnHit(enemy);
    return true;
}

void Player::SpawnCutMark(Actor* enemy, const Vec3 triangle[3], bool orange, int32_t kind)
{
    if (enemy == nullptr)
        return;
    Vec3 moved[3] = {triangle[0], triangle[1], triangle[2]};
    if (orange && motionId >= 749 && motionId <= 772) {
        Vec3 at = ReferencePoint(*enemy);
        at.y += 1.0f;
        CentreOn(moved, at);
    }
    GetCutEffectMaker().SpawnCutMark(ModelToCut(*enemy), enemy, moved, orange ? kSecondCharacterCut : GetBladeColor(),
                                     kind, orange, 1.0f);
}

void Player::SpawnHitSparkAbove()
{
    GetEffectMaker().SpawnPointSparkAt({position.x, position.y + 4.0f, position.z}, 2.0f, 1.0f, 1.0f);
}

void Player::FlashAtPoint(const Vec3& at)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(27.0f, at, kPointFlashColour, 900, 1.0f, 2);
}

void Player::SpawnBlowInFront(const Actor& actor)
{
    const Vec3 direction = {std::sin(actor.rotation.y), 0.0f, std::cos(actor.rotation.y)};
    const Vec3 at = {actor.position.x + 3.0f * direction.x, actor.position.y, actor.position.z + 3.0f * direction.z};
    GetEffectMaker().SpawnBlowDamage(at, direction, 0);
}
