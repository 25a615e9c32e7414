// The rematch screen's view of the running game: the sound layer, the MAIN task's save header, the
// film-noise effect, the heads-up display, the stage manager, the actors, a save system of the screen's
// own and the store client.
#include "game2/frontend/RematchPlayWorld.h"

#include "engine/app/StoreClient.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/effect/FilmNoise.h"
#include "game2/frontend/RematchWorld.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageSpawnGrid.h"
#include "game2/system/SystemFlags.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr int32_t kRematchBossKind = 35;
constexpr int32_t kFieldObjectKind = 1000;
// Read as 0xRRGGBBAA this is full red with full alpha.
constexpr uint32_t kWonBossTint = 0xFF0000FFu;
constexpr uint32_t kManagerNoticeBit = 1u << 2;
constexpr int32_t kHudGauges = 4;

// Looked up on each call and not kept, so a display that was replaced or removed is noticed. The
// dynamic_cast also gives null when the manager's hud is some other type, and callers treat that
// as no display.
ScreenStatus* RunningHud()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

Player* RunningPlayer()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Takes null so that FreezeWonFight can pass an actor's weapon models without testing which of
// them exist.
void TintModel(Model* model)
{
    if (model != nullptr)
        model->SetColor(kWonBossTint);
}

// Holds no copy of the game's state: apart from the save object it finds the sound slots, managers
// and MAIN task again on each call, so it can be installed before they exist.
class PlayRematchWorld final : public RematchWorld {
public:
    int32_t PlaySound(int32_t sound, int32_t category) override
    {
        const uint32_t handle = PlayGameSound(sound, category);
        // The sound layer's 0 for no sound becomes -1 here, the value StopSound ignores. Other
        // handles pass through the signed type and back unchanged.
        return handle != 0 ? int32_t(handle) : -1;
    }
    void StopSound(int32_t handle, int32_t fade) override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != -1)
            slots->Stop(uint32_t(handle), fade);
    }
    void StopAllSounds() override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->StopAll();
    }
    bool RequestSoundGroup(int32_t group) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        // Without a sound layer the request counts as met, so a screen that waits for the group
        // goes on instead of waiting forever. SoundLoadBusy answers false then for the same
        // reason.
        return slots == nullptr || slots->RequestLoadGroup(group, false);
    }
    bool SoundLoadBusy() override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return slots != nullptr && slots->IsLoadBusy();
    }
    bool ReleaseSoundGroup(int32_t group) override
    {
        GameSoundSlots* slots = GetGameSoundSlots();
        return slots != nullptr && slots->ReleaseGroup(group);
    }
    void CommitSoundGroupRelease() override
    {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->CommitGroupRelease();
    }
    int32_t GameLanguage() override { return GameSystem.gameLanguage; }
    // The pointer leads into the MAIN task's own data, so it must not be freed, nor kept beyond
    // that task.
    uint8_t* SaveHeader() override { return MainTask::current != nullptr ? MainTask::current->saveHeader : nullptr; }
    Task* CreateFilmNoise(uint32_t tint) override { return FilmNoise::CreateFromWord(tint); }
    void StopFilmNoise(Task* noise) override
    {
        // The cast is unchecked: noise must be a task from CreateFilmNoise that still exists.
        if (noise != nullptr)
            static_cast<FilmNoise*>(noise)->Stop();
    }
    bool HudRunsWithoutMenu() override
    {
        const ScreenStatus* hud = RunningHud();
        return hud != nullptr && !hud->IsInGameMenuOpen();
    }
    void CloseHudGauges() override
    {
        if (ScreenStatus* hud = RunningHud()) {
            for (int32_t element = 0; element < kHudGauges; ++element)
                hud->SetElementShown(element, 0);
        }
    }
    void ClearBattleNotices() override
    {
        // The manager's flag and the display's list are handled separately, so the flag is cleared
        // even when no display is running.
        if (ActorManager* manager = ActorManager::Instance())
            manager->flags &= ~kManagerNoticeBit;
        if (ScreenStatus* hud = RunningHud())
            hud->ClearNotices();
    }
    void SetBattleScene(bool on) override
    {
        if (StageManager* stage = StageManager::Instance())
            stage->areaDrawingOn = stage->farBloomDrawn = on ? 1 : 0;
    }
    // Hides or stills the actors in one pass, then switches off the stage's drawing, and hides the
    // player last. The bosses of the won fight are what stays visible, apart from kind 35.
    void FreezeWonFight() override
    {
        const Actor* player = RunningPlayer();
        // Next is read from the actor after the body has run, so the body must leave the actor in
        // the list.
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            if (actor == player)
                continue;
            // Tested before IsBossKind, so that this kind is hidden whole and never reaches the
            // tinting branch.
            if (actor->kind == kRematchBossKind) {
                actor->SetVisible(false);
                actor->SetWeaponVisible(false);
                actor->SetFootShadows(false);
            } else if (Actor::IsBossKind(actor->kind)) {
                actor->SetFootShadows(false);
                TintModel(actor->model);
                TintModel(actor->weaponModel1);
                TintModel(actor->weaponModel2);
                actor->KillAttachedTasks();
            } else {
                actor->SetVisible(false);
            }
        }
        if (StageManager* stage = StageManager::Instance()) {
            // The tint has to go as well as the switches, since a persistent one is held in a
            // field of its own.
            stage->areaDrawingOn = stage->farBloomDrawn = 0;
            stage->stageColourOn = stage->stageColourBlend = 0;
            stage->colourFlash.persistentTint = 0;
        }
        if (Player* shown = RunningPlayer())
            shown->SetVisible(false);
    }
    // Works in two passes: first the actors recorded in the spawn grid are deleted, then the
    // remaining actors of the field's kind are hidden and stilled where they are. The second pass
    // runs even when the stage has no spawn grid.
    void ClearSpawnedField() override
    {
        ActorManager* manager = ActorManager::Instance();
        if (StageSpawnGrid* grid = CurrentStageSpawnGrid()) {
            // Spawning stops before the cells are walked, so that none is refilled behind the
            // loop. The returned array may be null, which the loop condition covers.
            int32_t* cells = grid->StopSpawning();
            for (int32_t i = 0; cells != nullptr && i < StageSpawnGrid::kCells; ++i) {
                if (cells[i] == -1)
                    continue;
                if (manager != nullptr)
                    manager->DeleteActorById(cells[i]);
                // -1 marks a cell as empty, so a second call finds no stale id to delete. The cell
                // is emptied even when there is no manager to delete the actor.
                cells[i] = -1;
            }
        }
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            if (actor->kind != kFieldObjectKind)
                continue;
            actor->SetVisible(false);
            actor->motionSpeed = 0.0f;
            actor->auxState = 3;
            // Clears bit 5, sets bits 18 and 19 and leaves the others alone: flags of 0x21 become
            // 0xC0001.
            actor->flags = (actor->flags & ~(1u << 5)) | (1u << 18) | (1u << 19);
        }
    }
    bool OpenSave(RslTable* resources) override
    {
        // A failed Create leaves nothing to set up, and the caller learns of it from the false.
        if (!save.Create())
            return false;
        // Without its resources the header write-back still runs, so that the status read is its own and
        // not one an earlier save left.
        save.Setup(resources, 4, false);
        return true;
    }
    void SetSaveHeader(uint8_t* header) override
    {
        if (QeSave* object = save.Save())
            object->SetGameHeader(header);
    }
    void UpdateSave() override { save.UpdateMenu(); }
    // Without a save object the answer is 4, a failure, so a caller that polls after OpenSave
    // failed comes to an end instead of seeing a save still running.
    int32_t SaveStatus() override { return save.Exists() ? save.Result() : 4; }
    void QueueSaveDraw() override { save.QueueDraw(); }
    void CloseSave() override
    {
        if (!save.Exists())
            return;
        // The buffers and the model are released while the object that refers to them still
        // exists, so Delete must come second.
        save.ReleaseAssets();
        save.Delete();
    }
    void SetSavingFlags(bool saving) override
    {
        // The two flags are always written together as opposites: true gives 1 and 0, false gives
        // 0 and 1.
        StorageBusyFlag = saving ? 1 : 0;
        SystemMenuFlag = saving ? 0 : 1;
    }
    bool ReadStat(const char* name, int32_t& value) override { return StoreClient::GetStat(name, value); }
    void WriteStat(const char* name, int32_t value) override { StoreClient::SetStat(name, value); }
    void IndicateProgress(const char* key, uint32_t current, uint32_t maximum) override
    {
        StoreClient::IndicateProgress(key, current, maximum);
    }
    void UnlockAchievement(const char* key) override { StoreClient::UnlockAchievement(key); }

private:
    // One save object serves the whole program, so an OpenSave should be matched by a CloseSave
    // before the next one.
    SaveMenuHost save;
};

// Static, because SetRematchWorld keeps only its address and the screen may use it at any later
// time.
PlayRematchWorld g_playRematchWorld;

} // namespace

void InstallRematchWorld()
{
    SetRematchWorld(&g_playRematchWorld);
}
