#pragma once
// The pad of a player who leaves play for the title through the pause menu: the menu's button until the menu
// is open, up its tabs to TITLE SCREEN, decide, left to YES and decide; then nothing while play fades out.
#include <cstdint>

#include "ProgramPadPress.h"
#include "SampleGameDriver.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace sample_game {

// The pause menu's button on the pad: the button that opens it in play.
constexpr int32_t kPadPauseMenu = kGcPadStartAgain;

class QuitToTitlePad {
public:
    // Once a play tick: one press every 8 ticks, until YES under TITLE SCREEN is decided.
    void Step(int32_t tick)
    {
        if (tick % 8 != 0 || decided_)
            return;
        const YbInGameMenu* menu = OpenPauseMenu();
        if (menu == nullptr) {
            program_pad::PressNextTick(kPadPauseMenu);
        } else if (menu->window.state != YbInGameMenu::kWindowShown) {
            return;
        } else if (menu->item == YbInGameMenu::kYes) {
            program_pad::PressNextTick(kGcPadA);
            decided_ = true;
        } else if (menu->item == YbInGameMenu::kNo) {
            program_pad::PressNextTick(kGcPadAnyLeft);
        } else if (menu->item == YbInGameMenu::kTitle) {
            program_pad::PressNextTick(kGcPadA);
        } else {
            program_pad::PressNextTick(kGcPadAnyUp);
        }
    }

    bool Decided() const { return decided_; }

private:
    bool decided_ = false;
};

} // namespace sample_game
