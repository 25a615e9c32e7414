#pragma once
// The pad of a player of the sample game, for runs of the program's start-up on the sample's data set (the
// program tests and the benchmarks): on the title's menu it moves up from LOAD GAME to NEW GAME and
// decides; in play, while the sword's show waits for the blade to be lit, it presses the draw button. Asked
// to, it takes the player straight on to the boss's arena once the sword is out on the first stage.
#include <cstdint>
#include <cstring>

#include "ProgramPadPress.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/SampleGameNames.h"

namespace sample_game {

// The MAIN task's game-flow step of play.
constexpr int32_t kPlayStep = 48;

// The pause menu the heads-up display holds, while it lives; else null.
inline const YbInGameMenu* OpenPauseMenu()
{
    ActorManager* actors = ActorManager::Instance();
    const auto* display = actors != nullptr ? dynamic_cast<const ScreenStatus*>(actors->hud) : nullptr;
    return display != nullptr && display->pauseMenuHandle.IsValid()
               ? dynamic_cast<const YbInGameMenu*>(display->pauseMenu)
               : nullptr;
}

// The stage the stage manager has loaded; empty while none is, or while one is loading.
inline const char* LoadedStageName()
{
    const StageManager* stages = StageManager::Instance();
    return stages != nullptr && stages->loadStep == kLoadDone ? stages->currentName : "";
}

class SampleGameDriver {
public:
    // From now on Step takes the player to the boss's arena as the first stage's exit does (the stage change
    // "SetStage2" asks for, asked again until the stage manager takes it) once the sword is out there, and gives
    // the player only once the arena is loaded and its own draw of the sword has ended: a run that starts in
    // the arena, its boss standing ahead of the player.
    void GoToBossArena() { arena_ = Arena::Wanted; }

    // Once a tick, after the game's tick: the player while the MAIN task is in play, else null.
    Player* Step()
    {
        const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
        if (title != nullptr && title->state == BwTitle::kMenu) {
            ++titleMenuTicks_;
            if (titleMenuTicks_ == 3)
                program_pad::PressNextTick(kGcPadAnyUp);
            else if (titleMenuTicks_ == 6)
                program_pad::PressNextTick(kGcPadA);
        }
        const YbGameTask* main = MainTask::current;
        ActorManager* actors = ActorManager::Instance();
        Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
        if (main == nullptr || main->mode != YbGameTask::kModePlay || main->step != kPlayStep || player == nullptr)
            return nullptr;
        ++playTicks_;
        if (player->bladeDrawn != 0 && player->bladeLit == 0 && !SwordReady(*player) && playTicks_ % 4 == 0)
            program_pad::PressNextTick(kGcPadB);
        return arena_ == Arena::None ? player : ArenaStep(*player);
    }

    // The sword is out and its show has ended: the player is the pad's.
    static bool SwordReady(const Player& player)
    {
        return player.bladeDrawn != 0 && player.igniteSequenceActive == 0;
    }

    // Play ticks so far, counting the one Step returned the player on.
    int32_t PlayTicks() const { return playTicks_; }

private:
    enum class Arena { None, Wanted, Asked, Drawing, Reached };

    Player* ArenaStep(Player& player)
    {
        const bool inArena = std::strcmp(LoadedStageName(), kBossStage) == 0;
        if (arena_ == Arena::Wanted && SwordReady(player) && MainPortSet.stage != nullptr &&
            MainPortSet.stage->RequestStageByName(kBossStage, 0, -1, -1))
            arena_ = Arena::Asked;
        if (arena_ == Arena::Asked && inArena && player.igniteSequenceActive != 0)
            arena_ = Arena::Drawing;
        if (arena_ == Arena::Drawing && inArena && SwordReady(player))
            arena_ = Arena::Reached;
        return arena_ == Arena::Reached ? &player : nullptr;
    }

    Arena arena_ = Arena::None;
    int32_t titleMenuTicks_ = 0;
    int32_t playTicks_ = 0;
};

} // namespace sample_game
