// The sound commands: scripts play, prepare, pause, fade and stop sound effects by handle, start, pause, fade
// and stop the stage music, drive the stage's crowd noise, scale the stage's area sounds, set the effect
// sends and quiet the motorbike. Sound handles travel through scripts as int32 values; a handle whose
// sound has ended (or 0) makes a command do nothing, and without the game's sound layer nothing plays.
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/sound/StageSound.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/script/ScriptTask.h"

namespace {

using namespace script_args;

constexpr int32_t kCrowdCategory = 0;
constexpr int32_t kNoCrowd = -1;
// The bike keeps -1 for a music it does not play.
constexpr int32_t kNoBikeMusic = -1;

uint32_t HandleArg(const ScriptCallContext& call, uint32_t i)
{
    return uint32_t(call.ArgInt32(i));
}

// The sound layer, and only while the handle's sound lives.
GameSoundSlots* LiveSound(uint32_t handle)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    return sound != nullptr && sound->IsValid(handle) ? sound : nullptr;
}

bool SoundPlay(ScriptCallContext& call)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    call.SetResultInt32(sound != nullptr ? int32_t(sound->Play(call.ArgInt32(0), call.ArgInt32(1))) : 0);
    return true;
}

bool SoundPlay3D(ScriptCallContext& call)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound != nullptr)
        call.SetResultInt32(int32_t(sound->Play3D(call.ArgInt32(0), call.ArgInt32(1), call.ArgFloat(2),
                                                  call.ArgFloat(3), call.ArgFloat(4))));
    return true;
}

bool SoundPlayPre(ScriptCallContext& call)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound != nullptr)
        call.SetResultInt32(int32_t(sound->PrepareSound(false, call.ArgInt32(0), 0.0f, 0.0f, 0.0f, call.ArgInt32(1))));
    return true;
}

// The layer's start rule: a second start of the same sound in one sound frame waits (quieter, higher)
// rather than doubling it.
bool SoundPlayPrePlay(ScriptCallContext& call)
{
    const uint32_t handle = HandleArg(call, 0);
    if (GameSoundSlots* sound = LiveSound(handle))
        sound->StartPrepared(handle);
    return true;
}

bool IsSoundPlayPre(ScriptCallContext& call)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    call.SetResultInt32(sound != nullptr && sound->IsPrepared(HandleArg(call, 0)) ? 1 : 0);
    return true;
}

bool SoundStop(ScriptCallContext& call)
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Stop(HandleArg(call, 0), call.ArgInt32(1));
    return true;
}

bool PauseHandle(ScriptCallContext& call, bool pause)
{
    const uint32_t handle = HandleArg(call, 0);
    if (GameSoundSlots* sound = LiveSound(handle))
        sound->Pause(handle, pause, 0);
    return true;
}

bool SoundPause(ScriptCallContext& call)
{
    return PauseHandle(call, true);
}

bool SoundPauseResume(ScriptCallContext& call)
{
    return PauseHandle(call, false);
}

bool SoundSetVolume(ScriptCallContext& call)
{
    const uint32_t handle = HandleArg(call, 0);
    if (GameSoundSlots* sound = LiveSound(handle))
        sound->SetVolume(handle, 0, call.ArgFloat(1));
    return true;
}

bool SoundGetVolume(ScriptCallContext& call)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    call.SetResultFloat(sound != nullptr ? sound->SlotVolume(HandleArg(call, 0)) : -1.0f);
    return true;
}

bool BgmPlay(ScriptCallContext& call)
{
    call.SetResultInt32(int32_t(PlayStageBgm(call.ArgInt32(0))));
    return true;
}

// Only entries of the side jobs' table can be played: another index plays nothing. An entry no side job has
// filled (0, or a number no sound has) means the job has no music of its own: the stage's music and its
// handle stay as they are.
bool SMBgmPlay(ScriptCallContext& call)
{
    const int32_t index = call.ArgInt32(0);
    if (index < 0 || index >= DaRidiziVude::kSideJobMusicEntries)
        return true;
    const int32_t number = DaRidiziVude::sideJobMusic[index];
    if (number > 0)
        PlayStageBgm(number);
    return true;
}

bool BgmStop(ScriptCallContext& call)
{
    StopStageBgm(call.ArgInt32(0));
    return true;
}

bool BgmPause(ScriptCallContext& call)
{
    BgmPauseResume(1, 0);
    call.SetResultInt32(1);
    return true;
}

bool BgmResume(ScriptCallContext& call)
{
    BgmPauseResume(0, 0);
    call.SetResultInt32(1);
    return true;
}

bool BgmRequestVolume(ScriptCallContext& call)
{
    RequestBgmVolume(call.ArgInt32(1), call.ArgFloat(0));
    call.SetResultInt32(1);
    return true;
}

bool IsBgmRequestVolume(ScriptCallContext& call)
{
    call.SetResultInt32(StageMusic().volume.counter < 1 ? 1 : 0);
    return true;
}

bool mSetBgmNo4Load(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (MainTask::current != nullptr && player != nullptr)
        player->loadingMusic = call.ArgInt32(0);
    return true;
}

// Time in 1/6000 s; 0 gives every area sound its new volume at once.
bool SetStageSoundVolume(ScriptCallContext& call)
{
    const float volume = call.ArgFloat(0);
    const int32_t time = call.ArgInt32(1);
    StageSoundState& areas = StageSound::State();
    areas.targetVolume = volume;
    if (time != 0)
        areas.volumeStep = (volume - areas.volume) / (float(time) / 100.0f);
    else
        StageSound::ApplyVolume();
    return true;
}

// A crowd already playing is kept; either way the area sounds come up with it.
bool SoundPlayGaya(ScriptCallContext& call)
{
    StageManager* stage = StageManager::Instance();
    if (stage == nullptr)
        return true;
    if (stage->stageSound == kNoCrowd) {
        GameSoundSlots* sound = GetGameSoundSlots();
        stage->stageSound = sound != nullptr ? int32_t(sound->Play(call.ArgInt32(0), kCrowdCategory)) : 0;
        call.SetResultInt32(1);
    }
    FadeAreaSounds(1.0f);
    return true;
}

bool SoundStopGaya(ScriptCallContext&)
{
    StageManager* stage = StageManager::Instance();
    if (stage == nullptr || stage->stageSound == kNoCrowd)
        return true;
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Stop(uint32_t(stage->stageSound), 0);
    stage->stageSound = kNoCrowd;
    return true;
}

bool SetGayaVolume(ScriptCallContext& call)
{
    StageManager* stage = StageManager::Instance();
    if (stage == nullptr)
        return true;
    const uint32_t handle = uint32_t(stage->stageSound);
    if (GameSoundSlots* sound = LiveSound(handle))
        sound->SetVolume(handle, 0, call.ArgFloat(0));
    return true;
}

bool SetSoundFxSend(ScriptCallContext& call)
{
    ScriptFxSend.target[0] = ScriptFxSend.target[1] = call.ArgFloat(0);
    return true;
}

bool SetSoundFx0ChSend(ScriptCallContext& call)
{
    ScriptFxSend.target[0] = call.ArgFloat(0);
    return true;
}

bool SetSoundFx1ChSend(ScriptCallContext& call)
{
    ScriptFxSend.target[1] = call.ArgFloat(0);
    return true;
}

Bike* SoundPlayerBike()
{
    Player* player = ScriptPlayer();
    return player != nullptr ? player->bike : nullptr;
}

bool StopBikeBGM(ScriptCallContext&)
{
    Bike* bike = SoundPlayerBike();
    if (bike == nullptr)
        return false;
    if (bike->sounds[Bike::kStartSound] != kNoBikeMusic)
        bike->StopStartSound();
    return true;
}

bool BikeMuteSe(ScriptCallContext&)
{
    if (Bike* bike = SoundPlayerBike())
        bike->MuteSounds();
    return true;
}

bool BikeResumeSe(ScriptCallContext&)
{
    if (Bike* bike = SoundPlayerBike())
        bike->RestoreSounds();
    return true;
}

constexpr uint8_t kSoundCategory[] = {I, I};
constexpr uint8_t kSoundAt[] = {I, I, F, F, F};
constexpr uint8_t kHandleVolume[] = {I, F};
constexpr uint8_t kVolumeTime[] = {F, I};

constexpr ScriptCommandInfo kSoundRows[] = {
    {I, 1, "SetGayaVolume", kOneFloat, SetGayaVolume},
    {I, 2, "SoundStop", kTwoInts, SoundStop},
    {I, 5, "SoundPlay3D", kSoundAt, SoundPlay3D},
    {I, 2, "SoundPlayPre", kSoundCategory, SoundPlayPre},
    {I, 1, "SoundPlayPrePlay", kOneInt, SoundPlayPrePlay},
    {I, 1, "IsSoundPlayPre", kOneInt, IsSoundPlayPre},
    {I, 2, "SoundPlay", kSoundCategory, SoundPlay},
    {I, 1, "BgmPlay", kOneInt, BgmPlay},
    {I, 1, "BgmStop", kOneInt, BgmStop},
    {I, 2, "BgmRequestVolume", kVolumeTime, BgmRequestVolume},
    {I, 0, "IsBgmRequestVolume", nullptr, IsBgmRequestVolume},
    {I, 0, "BgmPause", nullptr, BgmPause},
    {I, 0, "BgmResume", nullptr, BgmResume},
    {I, 1, "SoundPlayGaya", kOneInt, SoundPlayGaya},
    {I, 0, "SoundStopGaya", nullptr, SoundStopGaya},
    {I, 2, "SoundSetVolume", kHandleVolume, SoundSetVolume},
    {F, 1, "SoundGetVolume", kOneInt, SoundGetVolume},
    {I, 1, "SoundPause", kOneInt, SoundPause},
    {I, 1, "SoundPauseResume", kOneInt, SoundPauseResume},
    {I, 0, "StopBikeBGM", nullptr, StopBikeBGM},
    {I, 0, "BikeMuteSe", nullptr, BikeMuteSe},
    {I, 0, "BikeResumeSe", nullptr, BikeResumeSe},
    {I, 1, "SetSoundFxSend", kOneFloat, SetSoundFxSend},
    {I, 1, "SetSoundFx0ChSend", kOneFloat, SetSoundFx0ChSend},
    {I, 1, "SetSoundFx1ChSend", kOneFloat, SetSoundFx1ChSend},
    {I, 1, "SMBgmPlay", kOneInt, SMBgmPlay},
    {I, 1, "mSetBgmNo4Load", kOneInt, mSetBgmNo4Load},
    {I, 2, "SetStageSoundVolume", kVolumeTime, SetStageSoundVolume},
};

} // namespace

ScriptCommandRows ScriptSoundCommands()
{
    return kSoundRows;
}
