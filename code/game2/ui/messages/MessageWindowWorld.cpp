/*
 * Gives the message windows one way to reach the live sound slots, player, display and stage, with
 * a null test before each use so that an object not yet made or already gone gives a neutral
 * answer. The adapter has no data of its own: a query looks the object up, reads it and forgets
 * it. CurrentMessageWindowWorld picks between this adapter and an installed override at each call,
 * so the choice can change while a window is open.
 */
#include "game2/ui/messages/MessageWindowWorld.h"

#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GamePorts.h"
#include "game2/ui/hud/HudNeighbours.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr uint32_t kMusicLoweringFlag = 1u << 1;
constexpr int32_t kMiniMapElement = 3;

Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    // The cast gives null both for an empty pointer and for an object of another class, so callers
    // have a single test to make.
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

ScreenStatus* Display()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

// The program's objects as the windows read them; each lookup is made afresh, so nothing that went with its
// stage is read afterwards.
class ProgramMessageWindowWorld final : public MessageWindowWorld {
public:
    uint32_t PlaySound(int32_t sound) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return slots != nullptr ? slots->Play(sound, 0) : 0;
    }
    void StopSound(uint32_t handle) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Stop(handle, 0);
    }

    bool MusicPlaying() override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        // A non-zero handle is not enough, since it can outlast its music; the slots must still
        // accept it.
        return slots != nullptr && StageMusic().handle != 0 && slots->IsValid(StageMusic().handle);
    }
    float MusicVolume() override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return slots != nullptr ? slots->SlotVolume(StageMusic().handle) : 0.0f;
    }
    void RequestMusicVolume(int32_t time, float volume) override { RequestBgmVolume(time, volume); }

    int32_t OptionVolume(SoundOption option) override
    {
        // Without a sound port the count reads 0, which LowerMusic takes as already at its floor,
        // so it asks for no change.
        return GamePortSet.sound != nullptr ? GamePortSet.sound->OptionVolume(option) : 0;
    }
    void SetOptionVolume(SoundOption option, int32_t count) override
    {
        if (GamePortSet.sound != nullptr)
            GamePortSet.sound->SetOptionVolume(option, count);
    }

    bool MusicLoweringAllowed() override
    {
        const ActorManager* manager = ActorManager::Instance();
        return manager != nullptr && (manager->flags & kMusicLoweringFlag) != 0;
    }

    uint8_t PlayerMessageLock() override
    {
        const Player* player = ThePlayer();
        return player != nullptr ? player->messageLock : 0;
    }
    void SetPlayerMessageLock(uint8_t lock) override
    {
        if (Player* player = ThePlayer())
            player->messageLock = lock;
    }

    bool HudExists() override { return Display() != nullptr; }
    int32_t HudState() override { return Display() != nullptr ? Display()->status : 0; }
    int32_t HudMusicVolume() override { return Display() != nullptr ? Display()->musicVolume : 0; }
    bool HudMiniMapOption() override { return Display() != nullptr && Display()->miniMapOption != 0; }
    void ShowHudMiniMap() override
    {
        ScreenStatus* display = Display();
        if (display == nullptr)
            return;
        // The counter is written only when the element is not shown, so a map that is already up
        // keeps its own count; the busy state is set on every path.
        if (GetHudMiniMap().OpensAnimated())
            display->StartMiniMapIconFlash();
        else if (!display->IsElementShown(kMiniMapElement))
            display->counters[kMiniMapElement] = ScreenStatus::kShowCount;
        display->status = ScreenStatus::kBusy;
    }

    RslTable* StageList() override
    {
        return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageList() : nullptr;
    }
    int32_t StageNumber() override
    {
        return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
    }
};

ProgramMessageWindowWorld g_programWorld;
// Not owned: the installer keeps the world alive until it puts null back. The protected destructor
// stops a delete through this pointer.
MessageWindowWorld* g_override = nullptr;

} // namespace

MessageWindowWorld& CurrentMessageWindowWorld()
{
    return g_override != nullptr ? *g_override : g_programWorld;
}

void SetMessageWindowWorld(MessageWindowWorld* world)
{
    // An open window uses the new world from its next call on, and values it saved from the old
    // one are then written to the new one.
    g_override = world;
}
