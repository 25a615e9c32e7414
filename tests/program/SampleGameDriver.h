#pragma once
// The pad of a player of the sample game, for runs of the program's start-up on the sample's data set (the
// program tests and the benchmarks): on the title's menu, each time it comes up, it moves up to NEW GAME and
// decides; in play, while the sword's show waits for the blade to be lit, it presses the draw button. Asked
// to, it takes the player straight on to the boss's arena once the sword is out on the first stage. The
// game draws its own numbers, from a seed the driver sets once, on the first tick it sees: a run meets the
// grunts and the bosses as a player does, on whichever path the draws and the host's pace give, so what it
// checks must hold on every path.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "ProgramPadPress.h"
#include "SampleGrunts.h"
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

// The stage's player, whatever the game flow's step; null while there is none.
inline Player* StagePlayer()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
}

// The player while the MAIN task is in play; else null.
inline Player* PlayerInPlay()
{
    const YbGameTask* main = MainTask::current;
    return main != nullptr && main->mode == YbGameTask::kModePlay && main->step == kPlayStep ? StagePlayer() : nullptr;
}

// The stage the stage manager has loaded; empty while none is, or while one is loading.
inline const char* LoadedStageName()
{
    const StageManager* stages = StageManager::Instance();
    return stages != nullptr && stages->loadStep == kLoadDone ? stages->currentName : "";
}

class SampleGameDriver {
public:
    explicit SampleGameDriver(uint32_t seed = 1) : seed_(seed) {}

    // From now on Step takes the player to the boss's arena as the first stage's exit does (the stage change
    // "SetStage2" asks for, asked again until the stage manager takes it) once the sword is out there, and gives
    // the player only once the arena is loaded and its own draw of the sword has ended: a run that starts in
    // the arena, its boss standing ahead of the player.
    void GoToBossArena() { arena_ = Arena::Wanted; }
    // While held, the blade's show is left waiting: Step presses nothing to light it.
    void HoldBladePress(bool hold) { holdBlade_ = hold; }

    // Once a tick, after the game's tick: the player while the MAIN task is in play, else null.
    Player* Step()
    {
        SeedOnce();
        const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
        if (title != nullptr && title->state == BwTitle::kMenu) {
            ++titleMenuTicks_;
            if (titleMenuTicks_ % 3 == 0)
                program_pad::PressNextTick(title->cursor == BwTitle::kRowNewGame ? kGcPadA : kGcPadAnyUp);
        }
        const YbGameTask* main = MainTask::current;
        ActorManager* actors = ActorManager::Instance();
        Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
        if (main == nullptr || main->mode != YbGameTask::kModePlay || main->step != kPlayStep || player == nullptr)
            return nullptr;
        ++playTicks_;
        if (!holdBlade_ && player->bladeDrawn != 0 && player->bladeLit == 0 && !SwordReady(*player) &&
            playTicks_ % 4 == 0)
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

    // Where the run stands, as Step sees it: the title menu's ticks, the MAIN task's mode and step, the loaded
    // (or loading) stage and its load step, the player's sword (drawn, draw show running, lit, put-away show
    // running), motion, main state and place (rounded), and the way to the arena. A run that never gets where it should goes on saying the same words, so a report
    // of each change shows where it stopped.
    std::string Where() const
    {
        const YbGameTask* main = MainTask::current;
        const StageManager* stages = StageManager::Instance();
        ActorManager* actors = ActorManager::Instance();
        const Player* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
        static const char* const kArenaWords[] = {"none", "wanted", "asked", "drawing", "reached"};
        std::string words = "title " + std::to_string(titleMenuTicks_ < 7 ? titleMenuTicks_ : 7);
        words += " main " + (main != nullptr ? std::to_string(main->mode) + "/" + std::to_string(main->step) : "-");
        if (stages != nullptr)
            words += std::string(" stage ") + (stages->currentName[0] != 0 ? stages->currentName : "-") + "/" +
                     std::to_string(stages->loadStep);
        else
            words += " stage -";
        words += " sword " + (player != nullptr ? std::to_string(player->bladeDrawn) + "/" +
                                                      std::to_string(player->igniteSequenceActive) + "/" +
                                                      std::to_string(player->bladeLit) + "/" +
                                                      std::to_string(player->sheatheSequenceActive)
                                                : "-");
        if (player != nullptr)
            words += " motion " + std::to_string(player->motionId) + " state " + std::to_string(player->mainState) +
                     " at " + std::to_string(std::lround(player->position.x)) + "," +
                     std::to_string(std::lround(player->position.z));
        return words + " arena " + kArenaWords[int(arena_)];
    }

    // The draws of Step for a run that plays by other keys than the driver's (the keyboard's runs): called
    // once a tick, it sets the seed on its first call.
    void SeedOnce()
    {
        if (seeded_)
            return;
        seeded_ = true;
        SeedTheDraws(seed_);
    }

private:
    enum class Arena { None, Wanted, Asked, Drawing, Reached };

    // The first stage's show of the sword has ended before the change is asked for, so any show after it is the
    // arena's own: it counts wherever Step sees it, whatever the stage manager's load step then.
    Player* ArenaStep(Player& player)
    {
        const bool inArena = std::strcmp(LoadedStageName(), kBossStage) == 0;
        if (arena_ == Arena::Wanted && SwordReady(player) && MainPortSet.stage != nullptr &&
            MainPortSet.stage->RequestStageByName(kBossStage, 0, -1, -1))
            arena_ = Arena::Asked;
        else if (arena_ == Arena::Asked && player.igniteSequenceActive != 0)
            arena_ = Arena::Drawing;
        if (arena_ == Arena::Drawing && inArena && SwordReady(player))
            arena_ = Arena::Reached;
        return arena_ == Arena::Reached ? &player : nullptr;
    }

    Arena arena_ = Arena::None;
    uint32_t seed_ = 1;
    bool seeded_ = false;
    bool holdBlade_ = false;
    int32_t titleMenuTicks_ = 0;
    int32_t playTicks_ = 0;
};

} // namespace sample_game
