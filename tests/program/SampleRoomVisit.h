#pragma once
// A player's visit of the sample's motel room with the pad, for the play-through tests: from the first stage
// the stick walks through the room's door; in the room to the cat, whose first talk plays its introduction
// and opens its care menu, where the stretch is chosen and played (the confirm button pressed as it asks,
// then the end button) and its result banner confirmed; back in the menu the exit, or a closing scene the
// result starts, played to its end; then (unless told not to) to the shelf, where the first magazine is
// chosen and its lines read to their end. Each message window is closed with A.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "ProgramPadPress.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "game2/jobmission/CatActivities.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerCat.h"
#include "game2/menu/WmMenuManagerMagazine.h"
#include "game2/player/Player.h"
#include "game2/stage/StageObject.h"
#include "game2/ui/messages/SysMessage.h"
#include "support/game2/SampleGameNames.h"

namespace sample_game {

class RoomVisit {
public:
    // The care's action the visit plays: the stretch, whose confirm presses fill its count.
    static constexpr int32_t kExercise = 2;
    // Confirm presses the exercise gets, two ticks apart, before the end button.
    static constexpr int32_t kExercisePresses = 12;

    // shelf: the magazine is read after the cat.
    explicit RoomVisit(bool shelf = true) : shelf_(shelf) {}

    // Once a play tick with the player: the pad's next move. True once the visit has ended: the exercise
    // played and the first magazine read. Its report, one line a tick while in the room:
    //   room PHASE CARE-STATE MENU WEIGHT     MENU the open menu's kind (-1 none)
    // and once each, "cat-loss L" when the exercise's result is in and "magazine N" when a magazine is chosen.
    bool Step(Player& player, int32_t tick, void (*line)(const std::string&))
    {
        if (phase_ == Phase::Done)
            return true;
        auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
        if (room == nullptr || std::strcmp(LoadedStageName(), kMotelStage) != 0) {
            // Not in the room yet: through the door.
            Walk(player, kRoomDoor);
            return false;
        }
        CatCare& care = room->care;
        WmMenuManager* menu = room->Menu();
        line("room " + std::to_string(int(phase_)) + " " + std::to_string(care.state) + " " +
             std::to_string(menu != nullptr ? menu->kind : -1) + " " +
             std::to_string(player.persistent.catRecord.weight));
        // Any message window waits for A.
        if (!SysMessage::IsEnded()) {
            if (tick % 10 == 0)
                sample_play_pad::PressANextTick();
            return false;
        }
        switch (phase_) {
        case Phase::Cat:
            CatStep(room, player, tick, line);
            break;
        case Phase::Shelf:
            ShelfStep(room, player, tick, line);
            break;
        case Phase::Done:
            break;
        }
        return phase_ == Phase::Done;
    }

private:
    enum class Phase { Cat, Shelf, Done };

    // The stick toward an area's centre until the player is a short stop from it, then A every 10 ticks.
    static void WalkAndPress(const Player& player, Point to, int32_t tick)
    {
        if (Walk(player, to) > kStopShort)
            return;
        if (tick % 10 == 0)
            sample_play_pad::PressANextTick();
    }

    static float Walk(const Player& player, Point to)
    {
        const float d = std::hypot(to.x - player.position.x, to.z - player.position.z);
        if (d > kStopShort)
            sample_play_pad::SteerToward(player, {to.x, player.position.y, to.z});
        return d;
    }

    void CatStep(MotelRoomGimmick* room, const Player& player, int32_t tick, void (*line)(const std::string&))
    {
        CatCare& care = room->care;
        if (care.state == CatCare::kPlaying) {
            auto* timed = dynamic_cast<CatTimedActivity*>(care.activity);
            if (care.result != nullptr) {
                if (!lossReported_) {
                    lossReported_ = true;
                    line("cat-loss " + std::to_string(care.result->loss));
                }
                // The result's banner waits for the confirm button.
                if (tick % 10 == 0)
                    sample_play_pad::PressANextTick();
            } else if (timed != nullptr && care.playStep == 3) {
                if (presses_ < kExercisePresses) {
                    if (tick % 2 == 0) {
                        sample_play_pad::PressANextTick();
                        ++presses_;
                    }
                } else if (!ended_) {
                    ended_ = true;
                    program_pad::PressNextTick(CatTimedActivity::kEndButton);
                }
            }
            return;
        }
        if (auto* catMenu = dynamic_cast<WmMenuManagerCat*>(room->Menu())) {
            if (catMenu->timer.state != WmMenuManagerCat::kInteractive || tick % 8 != 0)
                return;
            // The exercise once, then the exit.
            const int32_t want = care.IsActivityDone(kExercise) ? WmMenuManagerCat::kExitRow : kExercise;
            const int32_t at = catMenu->categoryList.cursor;
            if (at == want)
                sample_play_pad::PressANextTick();
            else
                program_pad::PressNextTick(at < want ? kGcPadAnyDown : kGcPadAnyUp);
            return;
        }
        if (room->Menu() != nullptr || care.state != CatCare::kIdle)
            return;
        if (care.IsActivityDone(kExercise)) {
            phase_ = shelf_ ? Phase::Shelf : Phase::Done;
            return;
        }
        WalkAndPress(player, kCatArea, tick);
    }

    void ShelfStep(MotelRoomGimmick* room, const Player& player, int32_t tick, void (*line)(const std::string&))
    {
        if (auto* shelf = dynamic_cast<WmMenuManagerMagazine*>(room->Menu())) {
            shelfOpened_ = true;
            if (shelf->timer.state == WmMenuManagerMagazine::kBrowsing &&
                shelf->pose.state == WmMenuManagerMagazine::kPoseBrowse && tick % 8 == 0) {
                sample_play_pad::PressANextTick();
            }
            if (shelf->chosenMagazine > 0 && !magazineReported_) {
                magazineReported_ = true;
                line("magazine " + std::to_string(shelf->chosenMagazine));
            }
            return;
        }
        if (room->Menu() != nullptr)
            return;
        if (shelfOpened_) {
            phase_ = Phase::Done;
            return;
        }
        WalkAndPress(player, kShelfArea, tick);
    }

    bool shelf_;
    Phase phase_ = Phase::Cat;
    int32_t presses_ = 0;
    bool ended_ = false;
    bool lossReported_ = false;
    bool shelfOpened_ = false;
    bool magazineReported_ = false;
};

} // namespace sample_game
