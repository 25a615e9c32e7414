#pragma once
// Keys held on the desktop's keyboard as a person holds them, for runs of the sample game with no game pad:
// each hold presses its keys for a number of ticks and lets them go; the next hold follows one tick later,
// as a person's fingers move from key to key. A walk holds the walking keys toward a point as the camera
// shows the way.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/AppWindow.h"
#include "engine/app/MainLoop.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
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

// The walking keys W, A, S and D, held as a person holds them to walk toward a point as the camera shows the
// way: a key for each of the way's parts ahead, back, left and right that is more than a little of it.
class WalkKeys {
public:
    // Holds the keys for one tick toward (x, z); true, with every key let go, once the player stands within
    // near of it.
    bool Toward(const Player& player, float x, float z, float near)
    {
        const float tx = x - player.position.x, tz = z - player.position.z, tl = std::hypot(tx, tz);
        const GameCamera& camera = GameCamera::Instance();
        const float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z, fl = std::hypot(fx, fz);
        if (tl <= near || fl < 1e-4f) {
            Hold({false, false, false, false});
            return tl <= near;
        }
        const float ahead = (tx * fx + tz * fz) / (tl * fl), right = (tz * fx - tx * fz) / (tl * fl);
        Hold({ahead > 0.38f, right < -0.38f, ahead < -0.38f, right > 0.38f});
        return false;
    }
    void LetGo() { Hold({false, false, false, false}); }

private:
    void Hold(const bool (&held)[4])
    {
        static constexpr SDL_Scancode kKeys[4] = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D};
        for (int i = 0; i < 4; ++i)
            if (held[i] != held_[i]) {
                PushWindowKey(kKeys[i], held[i]);
                held_[i] = held[i];
            }
    }

    bool held_[4] = {};
};

} // namespace sample_game
