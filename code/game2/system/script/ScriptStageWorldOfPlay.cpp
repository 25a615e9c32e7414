/*
 * Carries out the stage and cut-scene commands by finding the current player anew at each call and
 * reading or writing its fields directly. No player pointer is kept between calls, so a player
 * that has gone is noticed at the next command. The sword scenes keep their state in the player: a
 * call starts the sequence, the waiting test watches its step, and a resume goes through only
 * while that test holds. The object here has no fields of its own and serves the commands once it
 * has been installed.
 */
#include "game2/system/script/ScriptStageWorldOfPlay.h"

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/stage/StageReady.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/SubMissionScript.h"

namespace {

// The player's control bytes: its part of the stage start done, and its part of the stage's end done.
constexpr int32_t kStageSetUpByte = 5;
constexpr int32_t kStageTornDownByte = 6;
// The player's event status byte, just before its two stage bytes.
constexpr int32_t kEventStatusByte = 4;
constexpr int32_t kDrawWaiting = 2;
constexpr int32_t kTownStage = 72;

// The cast also gives null when the manager's player is null or is some other kind of actor, so
// callers need a single null test.
Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

PlayScriptStageWorld g_world;

} // namespace

bool PlayScriptStageWorld::PlayerReadiness(StageReadyPlayer* out)
{
    return CurrentPlayerReadiness(out);
}

uint8_t PlayScriptStageWorld::PlayerStageSetUpByte()
{
    const Player* player = ThePlayer();
    return player != nullptr ? player->controlBytes[kStageSetUpByte] : 0;
}

uint8_t PlayScriptStageWorld::PlayerStageTornDownByte()
{
    const Player* player = ThePlayer();
    return player != nullptr ? player->controlBytes[kStageTornDownByte] : 0;
}

void PlayScriptStageWorld::StorePlayerPlace(bool bikeToo)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return;
    player->storedPosition = player->position;
    player->storedRotation = player->rotation;
    player->placeStored = 1;
    // In any stage but 72 the player's place is still stored, while the bike's remembered place
    // keeps its earlier value.
    if (bikeToo && player->bike != nullptr && PlayerFrame::Stage() == kTownStage) {
        player->homeTownPosition = player->bike->position;
        player->homeTownYaw = player->bike->rotation.y;
    }
}

bool PlayScriptStageWorld::SetPlayerShadowDepth(int32_t depth)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    // Only the low eight bits are kept: 256 stores 0 and -1 stores 255.
    player->shadowDepth = uint8_t(depth);
    return true;
}

bool PlayScriptStageWorld::EndSubMissionScript()
{
    // The leading :: selects the free function; without it the name would find this method, which
    // would call itself without end.
    return ::EndSubMissionScript();
}

bool PlayScriptStageWorld::CallSwordDraw()
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    // Set before the test below, so a repeated call marks the event status even though it returns
    // false.
    player->controlBytes[kEventStatusByte] = 1;
    if (player->igniteSequenceActive != 0)
        return false;
    player->EnterBattleStance(true);
    return true;
}

uint8_t PlayScriptStageWorld::SwordDrawCalled()
{
    const Player* player = ThePlayer();
    return player != nullptr ? player->igniteSequenceActive : 0;
}

bool PlayScriptStageWorld::SwordDrawWaiting()
{
    const Player* player = ThePlayer();
    return player != nullptr && player->igniteSequenceActive != 0 && player->weaponSequenceStep == kDrawWaiting;
}

bool PlayScriptStageWorld::ResumeSwordDraw()
{
    Player* player = ThePlayer();
    // The waiting test must stay on the left: it is false without a player, which keeps the null
    // pointer from being used.
    return SwordDrawWaiting() && player->ReleaseWeaponSequence();
}

bool PlayScriptStageWorld::SheatheSword()
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    player->StartSheatheSequence();
    return true;
}

uint8_t PlayScriptStageWorld::SwordSheatheCalled()
{
    const Player* player = ThePlayer();
    return player != nullptr ? player->sheatheSequenceActive : 0;
}

void PlayScriptStageWorld::CancelSwordScenes()
{
    if (Player* player = ThePlayer())
        player->EndWeaponShows();
}

uint8_t& SwordEffectByte()
{
    static uint8_t on = 0;
    return on;
}

void InstallScriptStageWorldOfPlay()
{
    SetScriptStageWorld(&g_world);
}
