#pragma once
// Keys held on the desktop's keyboard as a person holds them, for runs of the sample game with no game pad:
// each hold presses its keys for a number of ticks and lets them go; the next hold follows one tick later,
// as a person's fingers move from key to key. A steered hold chooses its keys tick by tick from what the
// person sees, as one walks toward a place or turns the camera until it looks the right way.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app/AppWindow.h"
#include "engine/app/MainLoop.h"
#include "game2/camera/GameCamera.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "support/SdlEvents.h"

namespace sample_game {

// A key event for the program's window, taken in the next frame's input step.
inline void PushWindowKey(SDL_Scancode key, bool down)
{
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()))
        sdlevents::Push(sdlevents::Key(sdlevents::WindowId(window->GetWindowHandle()), key, down));
}

// The walking keys (of W, A, S, D) a person holds to walk the player toward a point as the camera shows the
// way: a key for each of the way's parts ahead, back, left and right that is more than a little of it; none
// once the player stands within near of the point.
inline std::vector<SDL_Scancode> WalkKeysToward(const Player& player, float x, float z, float near)
{
    const float tx = x - player.position.x, tz = z - player.position.z, tl = std::hypot(tx, tz);
    const GameCamera& camera = GameCamera::Instance();
    const float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z, fl = std::hypot(fx, fz);
    if (tl <= near || fl < 1e-4f)
        return {};
    const float ahead = (tx * fx + tz * fz) / (tl * fl), right = (tz * fx - tx * fz) / (tl * fl);
    std::vector<SDL_Scancode> keys;
    if (ahead > 0.38f)
        keys.push_back(SDL_SCANCODE_W);
    if (right < -0.38f)
        keys.push_back(SDL_SCANCODE_A);
    if (ahead < -0.38f)
        keys.push_back(SDL_SCANCODE_S);
    if (right > 0.38f)
        keys.push_back(SDL_SCANCODE_D);
    return keys;
}

// The keys a run holds now: each change of the keys wanted presses those that are up and lets go those held
// that are no longer wanted.
class HeldKeys {
public:
    void Hold(const std::vector<SDL_Scancode>& wanted)
    {
        for (SDL_Scancode key : held_)
            if (std::find(wanted.begin(), wanted.end(), key) == wanted.end())
                PushWindowKey(key, false);
        for (SDL_Scancode key : wanted)
            if (std::find(held_.begin(), held_.end(), key) == held_.end())
                PushWindowKey(key, true);
        held_ = wanted;
    }
    void LetGo() { Hold({}); }

private:
    std::vector<SDL_Scancode> held_;
};

struct KeyHold {
    std::vector<SDL_Scancode> keys; // none: a pause with every key let go
    int32_t ticks = 0;
    // When set, asked each tick for the keys to hold now instead of keys (those no longer wanted are let go);
    // the hold ends on the tick it answers false, or after ticks at the most.
    std::function<bool(std::vector<SDL_Scancode>& keys)> steer = {};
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
        std::vector<SDL_Scancode> wanted = hold.keys;
        const bool goesOn = !hold.steer || hold.steer(wanted);
        if (!goesOn)
            wanted.clear();
        held_.Hold(wanted);
        if (++tick_ >= hold.ticks || !goesOn) {
            held_.LetGo();
            tick_ = 0;
            ++next_;
        }
        return true;
    }

    // The hold now under way (its index), or the count once all are done.
    size_t Current() const { return next_; }

private:
    std::vector<KeyHold> holds_;
    HeldKeys held_;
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
