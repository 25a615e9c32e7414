#pragma once
// Keys held on the desktop's keyboard as a person holds them, for runs of the sample game with no game pad:
// each hold presses its keys for a number of ticks and lets them go; the next hold follows one tick later,
// as a person's fingers move from key to key.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/app/AppWindow.h"
#include "engine/app/MainLoop.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "support/SdlEvents.h"

namespace sample_game {

// A key event for the program's window, taken in the next frame's input step.
inline void PushWindowKey(SDL_Scancode key, bool down)
{
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()))
        sdlevents::Push(sdlevents::Key(sdlevents::WindowId(window->GetWindowHandle()), key, down));
}

struct KeyHold {
    std::vector<SDL_Scancode> keys; // none: a pause with every key let go
    int32_t ticks = 0;
};

class KeyHolds {
public:
    explicit KeyHolds(std::vector<KeyHold> holds) : holds_(std::move(holds)) {}

    // Once a tick: presses, keeps or lets go the keys of the hold due now. False once every hold is done.
    bool Step()
    {
        if (next_ >= holds_.size())
            return false;
        const KeyHold& hold = holds_[next_];
        if (tick_ == 0)
            for (SDL_Scancode key : hold.keys)
                PushWindowKey(key, true);
        if (++tick_ >= hold.ticks) {
            for (SDL_Scancode key : hold.keys)
                PushWindowKey(key, false);
            tick_ = 0;
            ++next_;
        }
        return true;
    }

    // The hold now under way (its index), or the count once all are done.
    size_t Current() const { return next_; }

private:
    std::vector<KeyHold> holds_;
    size_t next_ = 0;
    int32_t tick_ = 0;
};

// The program's window takes the keyboard's focus, as a person's click on it gives it: a run's first tick.
inline void FocusWindow()
{
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()))
        sdlevents::Push(sdlevents::Window(sdlevents::WindowId(window->GetWindowHandle()), SDL_WINDOWEVENT_FOCUS_GAINED));
}

// Once a tick: while the title's menu is up, W from LOAD GAME up to NEW GAME, then Space, as a person chooses
// it; menuTicks counts the ticks the menu has been up.
inline void ChooseNewGameByKeys(int32_t& menuTicks)
{
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    if (title == nullptr || title->state != BwTitle::kMenu)
        return;
    switch (++menuTicks) {
    case 3: PushWindowKey(SDL_SCANCODE_W, true); break;
    case 5: PushWindowKey(SDL_SCANCODE_W, false); break;
    case 8: PushWindowKey(SDL_SCANCODE_SPACE, true); break;
    case 10: PushWindowKey(SDL_SCANCODE_SPACE, false); break;
    default: break;
    }
}

} // namespace sample_game
