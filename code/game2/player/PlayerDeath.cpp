// The player's death in one call, and the small life routines. After OnDeath the player has no control
// and is invulnerable, so nothing kills it twice; the stage script and the game flow take over from there.
#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kDeathJingle = 394;
constexpr int32_t kDeathCries[3] = {619, 720, 806};
constexpr int32_t kBloodTime = 3000;
constexpr int32_t kHudKeptElement = 12;

// The bike states in which nobody rides it: parked, thrown off, mounting or getting off, falling over.
bool IsRideState(int32_t state)
{
    return state != 0 && !(state >= 9 && state <= 12) && state != 17 && state != 18;
}

// The stage's own event script; null when the stage has none.
ScriptInstance* StageScript()
{
    const StageManager* stage = StageManager::Instance();
    return stage != nullptr && stage->eventScriptId != 0 ? ScriptInstance::FindById(stage->eventScriptId) : nullptr;
}

} // namespace

void Player::OnDeath(bool knockedDown)
{
    PlayerHitWorld& world = GetPlayerHitWorld();
    const int32_t character = PlayerFrame::Character();
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        slots->StopAll();
        slots->Play(kDeathJingle, 1);
        slots->Play3D(kDeathCries[character >= 0 && character < 3 ? character : 0], 0, position.x, position.y,
                      position.z);
    }
    PlayerCamera::Instance().StartFarView();

    if (shockWalk != 0)
        SetElectroShockWalk(false);
    if (altStance != 0)
        SetAltStance(false);
    if (HasDizzyStars())
        StopDizzyStars();

    if (deathMotionEnabled != 0) {
        if (!knockedDown) {
            GameRandSeed = GameRandSeed * 1566083941u + 2531011u;
            PlayMotion((GameRandSeed & 0x80000000u) != 0 ? 71 : 70, false, 0, true, 0.1f);
        } else if (motionId == 57 || motionId == 58 || motionId == 60) {
            PlayMotion(73, false, 0, true, 0.1f);
        } else if (motionId == 61 || motionId == 62 || motionId == 64) {
            PlayMotion(72, false, 0, true, 0.1f);
        }
        deathMotionEnabled = 1;
    }

    controlOn = 0;
    controlBytes[0] = 1;
    controlBytes[1] = 1;
    deadFlag = 1;
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetAllElementsShown(0, kHudKeptElement);
    world.StopStageMusic();

    if (bike != nullptr && IsRideState(bike->state))
        bike->StopAndClear(false);
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (IsGruntKind(actor->kind) || IsBossKind(actor->kind))
            actor->FadeOutBattleIcon();
    AttachNodeEffect("BLD79", kBloodTime);
    EndDarkSideMode();

    // Deaths count only in the normal run of the game, not in its special flows.
    if (world.MainTaskStatus() == -1)
        ++deathCount;
    revivalCount = 0;
    StopSoundNow(soundHandles[0]);
    ResetKnockback();

    if (ScriptInstance* script = StageScript())
        script->CallFunction("PcDieCallBack", kScriptInt32, 2, kScriptInt32, 0, kScriptInt32, 0);
}

void Player::ResetForEntry()
{
    deadFlag = 0;
    EndEventHold();
    mainState = previousMainState = savedMainState = 0;
}

void Player::ResetLife()
{
    maxLife = 30.0f;
    if (kind == kKindPlayer)
        life = 30.0f;
    attackBonus = 0.7f;
}

float Player::GetDamageTakenPercent() const
{
    return maxLife != 0.0f ? damageTakenTotal / maxLife * 100.0f : 0.0f;
}

void Player::EnterKnockdown(int32_t count, bool flag)
{
    if (life <= 0.0f)
        return;
    if (flag && count == 0)
        PlayMotion(61, true, 0, true, 0.1f);
    else if (flag && count == 1)
        PlayMotion(57, true, 0, true, 0.1f);
    mainState = 7;
    struggleCount = 25;
    struggleTimer = 600;
}
