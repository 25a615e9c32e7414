/*
 * Links the player's per-frame control to the stage display, sound layer, music, camera, actor
 * manager and mission state. Queries read the current state and give a fixed answer when its owner
 * is absent; commands skip the part whose owner is absent. Sounds at the player go through one
 * helper that returns 0 for no sound, which the loop starter turns into the player's own -1.
 * Lasting state sits in the player and the services, so the methods can be called in any order as
 * far as this class goes.
 */
#include "game2/player/GamePlayerThinkParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/actor/ActorModelServices.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/effect/EffectServices.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/OwnEntry.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr int32_t kThinkSoundCategory = 0;
constexpr int32_t kChargeOutputLine = 1;
// The revival ramps the music back over a second (1/6000 s).
constexpr int32_t kRevivalRamp = 6000;
constexpr int32_t kBatteryElement = 2;
constexpr int32_t kSparkSound = 852;
// Opacity of the spark's pop, 160 of 255; it takes the place of the blade colour's own alpha.
constexpr uint32_t kSparkAlpha = 160;
constexpr float kSparkSize = 10.0f;
constexpr float kSparkLightRange = 10.0f;
constexpr int32_t kSparkLightLength = 1920;
constexpr int32_t kSparkLightPriority = 3;
constexpr int32_t kFlashCharacter = 1;

// Returns the layer's handle, or 0 when no layer is installed. The position is read once, so a
// sound that lasts stays where it began unless someone moves it by its handle.
uint32_t PlayAtPlayer(const Player& player, int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play3D(sound, kThinkSoundCategory, player.position.x, player.position.y,
                                            player.position.z)
                            : 0;
}

// The blade colour (red in the top byte, then green, blue and alpha; as the light takes it) as an effect
// colour word (red in the low byte, alpha in the top byte).
uint32_t SparkColour(uint32_t blade, uint32_t alpha)
{
    // Swaps the byte order and puts in the new alpha. Blade 0x11223344 with alpha 160 (0xA0) gives
    // 0xA0332211: red 0x11 moves to the low byte, green 0x22 to the second, blue 0x33 to the
    // third, and the blade's alpha 0x44 is dropped.
    return (blade >> 24) | (blade >> 16 & 0xFFu) << 8 | (blade >> 8 & 0xFFu) << 16 | alpha << 24;
}

} // namespace

bool GamePlayerThinkParts::IsMenuOpen(Player&)
{
    const ScreenStatus* display = StageScreenStatus();
    // With no stage display the menu counts as closed.
    return display != nullptr && display->IsInGameMenuOpen();
}

void GamePlayerThinkParts::OpenMenu(Player&)
{
    if (ScreenStatus* display = StageScreenStatus())
        display->OpenInGameMenu();
}

int32_t GamePlayerThinkParts::StartLoopSound(Player& player, int32_t sound)
{
    // The layer's handles have bit 30 clear, so none of them reads as the player's -1.
    const uint32_t handle = PlayAtPlayer(player, sound);
    // The layer says 0 for no sound while the player's fields say -1, so the failure value has to
    // be translated before it is stored.
    return handle != 0 ? int32_t(handle) : -1;
}

void GamePlayerThinkParts::PlayChargeLoopSound(Player& player, int32_t sound, float pitch)
{
    const uint32_t handle = PlayAtPlayer(player, sound);
    // A handle other than 0 also proves that the layer exists, which is why the two calls below
    // use GetGameSoundSlots without a null test. The handle is not returned, so pitch and output
    // line must be set here.
    if (handle == 0)
        return;
    GetGameSoundSlots()->SetPitch(handle, pitch);
    GetGameSoundSlots()->SetOutputLine(handle, kChargeOutputLine);
}

void GamePlayerThinkParts::StartChargeEffects(Player&)
{
    // The charge's effect is a camera tilt, so the player passed in plays no part.
    PlayerCamera::Instance().StartTiltEffect();
}

void GamePlayerThinkParts::RestoreAfterRevival(Player& player)
{
    // Volume and pitch both return to 1.0 over the same ramp, undoing what a FadeMusic call on the
    // hit world may have left behind.
    RequestBgmVolume(kRevivalRamp, 1.0f);
    RequestBgmPitch(kRevivalRamp, 1.0f);
    GameSoundSlots* slots = GetGameSoundSlots();
    // A player without a blade hum holds -1, which must not be passed on as a handle. The hum goes
    // back to the volume stored in the player, with a fade of 0 where the music takes its ramp.
    if (slots != nullptr && player.bladeHumSound != -1)
        slots->SetVolume(uint32_t(player.bladeHumSound), 0, player.bladeHumVolume);
}

void GamePlayerThinkParts::ShowChargeGauge(Player&, bool shown)
{
    ScreenStatus* display = StageScreenStatus();
    if (display == nullptr)
        return;
    // Opening and closing use different calls of the display, both on the battery element.
    if (shown)
        display->ShowElement(kBatteryElement, 0);
    else
        display->SetElementShown(kBatteryElement, 0);
}

void GamePlayerThinkParts::StrikeBladeSpark(Player& player, const Vec3& point)
{
    const uint32_t blade = player.GetBladeColor();
    // The pop needs the converted colour word, while the light below takes the blade colour as it
    // is; swapping the two would mix up the channels.
    GetEffectMaker().SpawnPop(point, SparkColour(blade, kSparkAlpha), kSparkSize, kSparkSize, kSparkSize);
    // Light and sound each test for their owner, so a missing one does not hold back the other.
    // Both are placed at the struck point, not at the player.
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(kSparkLightRange, point, blade, kSparkLightLength, 1.0f, kSparkLightPriority);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(kSparkSound, kThinkSoundCategory, point.x, point.y, point.z);
}

void GamePlayerThinkParts::StopStunEffects(Player& player)
{
    StopSoundNow(player.stunSound);
}

bool GamePlayerThinkParts::IsMissionEventRunning(Player&)
{
    // Only -1 means that no mission runs; index 0 is a running one.
    return GetMainMissionIndex() != -1;
}

void GamePlayerThinkParts::StopCombatBladeEffects(Player& player)
{
    // Ends the counter charge, then the sound in slot 1 of the charge sounds; slot 0 is not
    // touched here.
    player.EndCounterCharge();
    StopSoundNow(player.chargeSounds[1]);
    // The blade flash is hidden for character 1 only; for the others its visibility stays as it
    // is.
    if (PlayerFrame::Character() == kFlashCharacter)
        player.SetBladeFlashVisible(false);
}

bool GamePlayerThinkParts::IsShowHeldByFade(Player&)
{
    return IsScreenCoveringPhase();
}

void GamePlayerThinkParts::OnEventHold(Player& player, bool on)
{
    // Both directions work on the player's bike, so a player without one is left as it was.
    if (player.bike == nullptr)
        return;
    // Going into the hold the bike lets go of its drop object; coming out of it the player turns
    // towards the place where the bike stands at that moment.
    if (on)
        player.bike->ReleaseDropObject();
    else
        player.FacePoint(player.bike->position);
}

bool GamePlayerThinkParts::IsHeadLookAllowed(Player& player)
{
    const YbGameTask* main = MainTask::current;
    // All three must hold: a main task exists, it is in play mode and the player has control. The
    // null test comes first because the mode is read through that pointer.
    return main != nullptr && main->mode == YbGameTask::kModePlay && player.controlOn != 0;
}

void GamePlayerThinkParts::SetHeadLook(Player& player, const Vec3* point)
{
    // Works on the model that is active now, so after a change of model the call has to be made
    // again for the new one.
    Model* drawn = player.GetActiveModel();
    if (drawn == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    // A null point switches both bone effects off, and any other point switches both on. The aim
    // follows only in the second case, once the effects are on.
    services.SwitchBoneEffects(*drawn, point != nullptr, point != nullptr);
    if (point != nullptr)
        services.AimBoneEffects(*drawn, *point);
}

void GamePlayerThinkParts::ShowBladeSelector(Player& player, int32_t type)
{
    // Layouts 0 to 3 are accepted. For another type, or with no button guide, the method leaves
    // before the flag is set, so the flag marks only a guide that was asked to show.
    if (type < 0 || type > 3 || ActorPortSet.buttonGuide == nullptr)
        return;
    ActorPortSet.buttonGuide->ShowButtonGuideLayout(type);
    player.buttonGuideFlag = 1;
}

bool GamePlayerThinkParts::IsBladeSwitchPending(Player& player)
{
    // The switch counts as pending for as long as the blade selection is held.
    return player.IsBladeSelectHeld();
}

bool GamePlayerThinkParts::IsBladeSwitchBlocked(Player& player)
{
    // The same test as for a pending switch, so in this class the two answers agree at any one
    // moment. They stay separate entries, and a change to one does not alter the other.
    return player.IsBladeSelectHeld();
}

namespace {

// One census row an entry: installed while this owner is and backs the entry with its own code.
bool GamePlayerThinkPartsInstalled()
{
    // False for each row while a different implementation of the think parts is installed,
    // whatever this class overrides.
    return dynamic_cast<GamePlayerThinkParts*>(&GetPlayerThinkParts()) != nullptr;
}

// Ties the owner test to one entry at compile time; the entry's address is part of the type of
// check, so no lookup by name is needed.
template <auto Entry>
constexpr bool (*OwnThinkEntry)() = &OwnEntryInstalled<GamePlayerThinkParts, Entry, &GamePlayerThinkPartsInstalled>;

// The text is only the row's label and the template argument decides the result, so the two must
// name the same entry. Entries without an override here, such as IsMenuBlocked, are listed as well
// and resolve to the base class's member.
const CensusEntry g_thinkEntryCensus[] = {
    {"PlayerThinkParts.ResetChargeSlashChoice", OwnThinkEntry<&GamePlayerThinkParts::ResetChargeSlashChoice>},
    {"PlayerThinkParts.IsRearStrikeAllowed", OwnThinkEntry<&GamePlayerThinkParts::IsRearStrikeAllowed>},
    {"PlayerThinkParts.EndGrappleObject", OwnThinkEntry<&GamePlayerThinkParts::EndGrappleObject>},
    {"PlayerThinkParts.SetBossGuardCounter", OwnThinkEntry<&GamePlayerThinkParts::SetBossGuardCounter>},
    {"PlayerThinkParts.PlayCounterSound", OwnThinkEntry<&GamePlayerThinkParts::PlayCounterSound>},
    {"PlayerThinkParts.ShowBladeSelector", OwnThinkEntry<&GamePlayerThinkParts::ShowBladeSelector>},
    {"PlayerThinkParts.StopCombatBladeEffects", OwnThinkEntry<&GamePlayerThinkParts::StopCombatBladeEffects>},
    {"PlayerThinkParts.IsShowHeldByFade", OwnThinkEntry<&GamePlayerThinkParts::IsShowHeldByFade>},
    {"PlayerThinkParts.IsBladeSwitchBlocked", OwnThinkEntry<&GamePlayerThinkParts::IsBladeSwitchBlocked>},
    {"PlayerThinkParts.IsBladeSwitchPending", OwnThinkEntry<&GamePlayerThinkParts::IsBladeSwitchPending>},
    {"PlayerThinkParts.ShowChargeGauge", OwnThinkEntry<&GamePlayerThinkParts::ShowChargeGauge>},
    {"PlayerThinkParts.StartChargeEffects", OwnThinkEntry<&GamePlayerThinkParts::StartChargeEffects>},
    {"PlayerThinkParts.PlayChargeLoopSound", OwnThinkEntry<&GamePlayerThinkParts::PlayChargeLoopSound>},
    {"PlayerThinkParts.StrikeBladeSpark", OwnThinkEntry<&GamePlayerThinkParts::StrikeBladeSpark>},
    // The bolt is the player's own in every game, so its row follows the owner alone.
    {"PlayerThinkParts.SpawnElectricBolt", GamePlayerThinkPartsInstalled},
    {"PlayerThinkParts.StopStunEffects", OwnThinkEntry<&GamePlayerThinkParts::StopStunEffects>},
    {"PlayerThinkParts.ClearContinueMarker", OwnThinkEntry<&GamePlayerThinkParts::ClearContinueMarker>},
    {"PlayerThinkParts.StartStatusTween", OwnThinkEntry<&GamePlayerThinkParts::StartStatusTween>},
    {"PlayerThinkParts.RestoreAfterRevival", OwnThinkEntry<&GamePlayerThinkParts::RestoreAfterRevival>},
    {"PlayerThinkParts.ClearBikeCameraPending", OwnThinkEntry<&GamePlayerThinkParts::ClearBikeCameraPending>},
    {"PlayerThinkParts.OnEventHold", OwnThinkEntry<&GamePlayerThinkParts::OnEventHold>},
    {"PlayerThinkParts.EndAwaitedEventMotion", OwnThinkEntry<&GamePlayerThinkParts::EndAwaitedEventMotion>},
    {"PlayerThinkParts.ReturnPlayerToManager", OwnThinkEntry<&GamePlayerThinkParts::ReturnPlayerToManager>},
    {"PlayerThinkParts.IsMenuOpen", OwnThinkEntry<&GamePlayerThinkParts::IsMenuOpen>},
    {"PlayerThinkParts.OpenMenu", OwnThinkEntry<&GamePlayerThinkParts::OpenMenu>},
    {"PlayerThinkParts.IsMenuBlocked", OwnThinkEntry<&GamePlayerThinkParts::IsMenuBlocked>},
    {"PlayerThinkParts.IsBlockingObjectActive", OwnThinkEntry<&GamePlayerThinkParts::IsBlockingObjectActive>},
    {"PlayerThinkParts.IsHoldForbiddenByMainTask", OwnThinkEntry<&GamePlayerThinkParts::IsHoldForbiddenByMainTask>},
    {"PlayerThinkParts.IsMissionEventRunning", OwnThinkEntry<&GamePlayerThinkParts::IsMissionEventRunning>},
    {"PlayerThinkParts.IsHeadLookAllowed", OwnThinkEntry<&GamePlayerThinkParts::IsHeadLookAllowed>},
    {"PlayerThinkParts.FindLookRequest", OwnThinkEntry<&GamePlayerThinkParts::FindLookRequest>},
    {"PlayerThinkParts.SetHeadLook", OwnThinkEntry<&GamePlayerThinkParts::SetHeadLook>},
    {"PlayerThinkParts.StartLoopSound", OwnThinkEntry<&GamePlayerThinkParts::StartLoopSound>},
};

} // namespace
