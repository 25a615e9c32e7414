#pragma once
// The sample's screens that a reader of presented frames waits for: the first logo's movie, the title's menu
// (with a used first save slot) and, in a new game's play once the sword is out, the pause menu. Each scene
// is stepped once a tick, after the game's tick, and answers true on the ticks after which the next
// presented frame shows it: the menus on one tick, once settled; the logo on every tick of its movie (whose
// first pictures may come a few frames after it opens). For the read-back tests and the screenshot tool.
#include <cstdint>

#include "ProgramPadPress.h"
#include "SampleGameDriver.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace sample_game {

// The boot's step that waits for the first logo's movie to end.
constexpr int32_t kFirstLogoStep = 105;

// While the first logo's movie plays (the sample's lasts a fifth of a second).
class LogoScene {
public:
    bool Step()
    {
        const YbGameTask* main = MainTask::current;
        return main != nullptr && main->mode == YbGameTask::kModeBoot && main->step == kFirstLogoStep &&
               GameFlowSteps::MoviePlaying();
    }
};

// The title's menu once its slide-in has ended and its fade is full.
class TitleScene {
public:
    static constexpr int32_t kFrameTick = 40;

    bool Step()
    {
        title_ = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
        return title_ != nullptr && title_->state == BwTitle::kMenu && ++ticks_ == kFrameTick;
    }
    // The live title, as of the last step.
    const BwTitle* Title() const { return title_; }

private:
    const BwTitle* title_ = nullptr;
    int32_t ticks_ = 0;
};

// The title's NEW GAME into play; a few ticks after the sword's show the menu button opens the pause menu,
// whose window has opened and whose first page has slid in kFrameTick ticks after it is shown.
class PauseScene {
public:
    static constexpr int32_t kPressAfterSword = 10;
    static constexpr int32_t kFrameTick = 40;

    bool Step()
    {
        Player* player = driver_.Step();
        menu_ = OpenPauseMenu();
        if (player != nullptr && swordReadyAt_ == 0 && SampleGameDriver::SwordReady(*player))
            swordReadyAt_ = driver_.PlayTicks();
        if (player != nullptr && menu_ == nullptr && swordReadyAt_ != 0 &&
            driver_.PlayTicks() == swordReadyAt_ + kPressAfterSword)
            program_pad::PressNextTick(kGcPadStartAgain);
        return menu_ != nullptr && menu_->window.state == YbInGameMenu::kWindowShown && ++shownTicks_ == kFrameTick;
    }
    // The open pause menu, as of the last step (null while none is).
    const YbInGameMenu* Menu() const { return menu_; }

private:
    SampleGameDriver driver_;
    const YbInGameMenu* menu_ = nullptr;
    int32_t swordReadyAt_ = 0;
    int32_t shownTicks_ = 0;
};

} // namespace sample_game
