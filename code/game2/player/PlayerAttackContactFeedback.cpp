// The player's answer when what its blade or body struck reports the contact: rumble, the hit sounds of
// the playable character and the attack, sparks, a camera shake, a light flash and the blade's cut effects.
#include <cmath>

#include "game2/camera/CameraShake.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/BattleIcon.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

// Turns a reported contact into feedback: OnAttackContact picks the reaction from the contact kind
// and passes struck enemies to OnEnemyContact, which sorts the current motion into special
// finishing slash, finishing attack or ordinary swing. Sounds are chosen from the playable
// character and motionId, then played through small helpers that do nothing when there are no
// sound slots. Pad input, camera shake and light flash are likewise skipped when their object is
// absent. Clearing withSound mutes the hit sounds but leaves sparks and cut effects running.
constexpr int32_t kSoundCategory = 0;
constexpr int32_t kGuardRumblePattern = 4;
constexpr uint32_t kGuardStreakColour = 0xFF0078FFu;
constexpr uint32_t kGuardFlashColour = 0xFFF87FFFu;
constexpr float kSolidSparkRaise = 4.0f;
constexpr float kBlowOffset = 3.0f;

void PlayContactSoundAt(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, kSoundCategory, at.x, at.y, at.z);
}

// Set up at a place, given the layer's start time of 3000 units, then started.
void PlayPreparedAt(int32_t sound, const Vec3& at)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    // A zero handle means there is nothing to start. Otherwise the delay is applied first, while
    // the sound is still waiting for StartPrepared.
    const uint32_t handle = slots->PrepareSound(true, sound, at.x, at.y, at.z, kSoundCategory);
    if (handle == 0)
        return;
    slots->DelayStart(handle);
    slots->StartPrepared(handle);
}

Vec3 ReferenceOf(Actor& actor, bool upper)
{
    // A null reference point falls back to the actor's own position. The result is a copy, so a
    // caller can shift it without moving the actor.
    const Vec3* point = upper ? actor.GetHeadPositionRef() : actor.GetNavelPositionRef();
    return point != nullptr ? *point : actor.position;
}

// OnEnemyContact tests this before IsFinishAttackMotion, so these motions get their own pair of
// sounds and skip the finishing blow's effects.
bool IsSpecialFinishingSlash(int32_t motion)
{
    switch (motion) {
    case 243: case 364: case 487: case 628: case 629: case 630:
        return true;
    default:
        return false;
    }
}

// The slash sound of character for the attack class (0 high, 1 low, 2 none); -1 for none.
int32_t SlashSoundByClass(int32_t character, int32_t attackClass)
{
    if (attackClass != 0 && attackClass != 1)
        return -1;
    // Only character 0 tells the classes apart: a high slash gives 864 and a low one 865.
    // Characters 1 and 2 use one sound for both.
    switch (character) {
    case 0: return attackClass == 0 ? 864 : 865;
    case 1: return 737;
    case 2: return 792;
    default: return -1;
    }
}

} // namespace

// The first matching rule wins: a quick draw overrides the stance, and the stance overrides the
// attack class. Character 2 therefore gets 864 on a quick draw although its ordinary slash is 792.
// A result of -1 means silence and must be tested before playing.
int32_t Player::ContactSlashSound(int32_t character, bool withAltStance) const
{
    if (quickDraw != 0)
        return character == 1 ? 737 : (character == 0 || character == 2) ? 864 : -1;
    if (withAltStance && altStance != 0)
        return 864;
    return SlashSoundByClass(character, GetAttackHeight(-1));
}

// The result is true on every path, even for a null target, so it does not tell whether any
// feedback was given.
bool Player::OnAttackContact(int32_t kind, Actor* target, bool withSound)
{
    if (target == nullptr)
        return true;
    PlayerHitWorld& world = GetPlayerHitWorld();
    switch (kind) {
    case kGuarded: {
        GcPad::StartRumble(kGuardRumblePattern);
        Vec3 at;
        GetHitPoint(&at, ReferenceOf(*target, false), false);
        world.SpawnSlashGuard(at, rotation.y, 1.0f);
        // Previous minus current tip, so the streak flies back against the swing: a tip going from
        // x = 2 to x = 5 gives -3, which normalises to -1 along x.
        const Vec3 moved = {laserTipPrevious.x - laserTip.x, laserTipPrevious.y - laserTip.y,
                            laserTipPrevious.z - laserTip.z};
        // A tip that has not moved has no direction and would divide by zero below, so only the
        // streak is left out.
        if (moved.x != 0.0f || moved.y != 0.0f || moved.z != 0.0f) {
            const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
            const Vec3 back = {moved.x / length, moved.y / length, moved.z / length};
            world.SpawnHitStreak(at, back, kGuardStreakColour, 15, 12, 2.0f);
        }
        if (CameraShakeLink* shake = GetCameraShakeLink())
            shake->StartShake(3, 0.5f);
        world.SpawnPointSpark(at, 5.0f, 1.0f, 1.0f);
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(27.0f, at, kGuardFlashColour, 900, 1.0f, 2);
        break;
    }
    case kHitEnemy:
        ++target->iconCount;
        if (target->battleIcon != nullptr)
            target->battleIcon->ShowCount(target->iconCount);
        OnEnemyContact(*target, withSound);
        break;
    case kHitLightObject: {
        if (gPadInput != nullptr)
            gPadInput->RequestRumble6();
        if (withSound) {
            const int32_t m = motionId;
            int32_t sound = -1;
            if ((m >= 77 && m <= 80) || m == 90 || m == 91)
                sound = 867;
            else if ((m >= 81 && m <= 89) || m == 92 || m == 118 || m == 119 || m == 759)
                sound = 868;
            // Motions outside both lists keep -1 and stay silent, but the rumble and the blow
            // effect still happen.
            if (sound >= 0)
                PlayContactSoundAt(sound, target->position);
        }
        // Yaw 0 faces +z, so there the effect lands 3 units further along z than the target's head
        // point.
        const Vec3 d = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
        const Vec3 upper = ReferenceOf(*target, true);
        world.SpawnBlowDamage({upper.x + kBlowOffset * d.x, upper.y, upper.z + kBlowOffset * d.z}, d, 0);
        break;
    }
    case kHitSolidObject: {
        Vec3 at = ReferenceOf(*target, false);
        at.y += kSolidSparkRaise;
        world.SpawnPointSpark(at, 2.0f, 1.0f, 1.0f);
        if (withSound)
            PlayContactSoundAt(538, at);
        break;
    }
    default:
        break;
    }
    return true;
}

void Player::OnEnemyContact(Actor& target, bool withSound)
{
    const int32_t m = motionId;
    const int32_t s = PlayerFrame::Character();
    const Vec3& there = target.position;
    if (IsSpecialFinishingSlash(m)) {
        if (withSound) {
            PlayContactSoundAt(847, there);
            PlayContactSoundAt(848, there);
        }
        CutEnemyOnHit(&target);
        return;
    }
    if (IsFinishAttackMotion()) {
        // A boss gives the rumble even when sounds are off; other targets give it only together
        // with the sounds.
        if ((IsBossKind(target.kind) || withSound) && gPadInput != nullptr)
            gPadInput->RequestRumble18();
        if (withSound) {
            PlayContactSoundAt(467, there);
            switch (s) {
            case 0:
                PlayContactSoundAt(866, there);
                PlayPreparedAt(634, position);
                break;
            case 1:
                PlayContactSoundAt(737, there);
                PlayContactSoundAt(866, there);
                PlayPreparedAt(718, position);
                PlayContactSoundAt(751, there);
                break;
            case 2:
                PlayContactSoundAt(866, there);
                PlayPreparedAt(820, position);
                PlayContactSoundAt(790, there);
                PlayContactSoundAt(792, there);
                break;
            default:
                break;
            }
        }
        // Set whether or not the sounds play, since the mark and the effects below do not depend
        // on withSound.
        oneShotMarks[kFinishContactMark] = 1;
        Vec3 at;
        GetHitPoint(&at, ReferenceOf(target, false), true);
        PlayerHitWorld& world = GetPlayerHitWorld();
        world.SpawnFinishBlow(at, bladeTip[0], rotation.y, bladeTip[2]);
        world.PulseFilm();
        CutBossOnHit(&target);
        return;
    }
    if (withSound) {
        int32_t sound = -1;
        // The boss test comes first, so motions 773, 912 and 111 have their own sounds only on
        // other targets, and the alternate stance changes the sound only on a boss.
        if (IsBossKind(target.kind)) {
            sound = ContactSlashSound(s, true);
        } else if (m == 773) {
            sound = 737;
        } else if (m == 912) {
            sound = 792;
        } else if (m == 111) {
            sound = 469;
            motion111Sound[0] = 1;
            motion111Sound[1] = 0;
        } else {
            sound = ContactSlashSound(s, false);
        }
        if (sound >= 0)
            PlayContactSoundAt(sound, there);
    }
    CutEnemyOnHit(&target);
}
