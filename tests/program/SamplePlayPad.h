#pragma once
// The pad of the sample's play-through tests beyond single presses: the left stick held for one tick, the
// right stick turning the camera for one tick, a button tapped or held for one tick, the A button pressed,
// and the stick that walks the player toward a point as the camera shows it. Each is a task of class 45: it
// runs in the next tick after the pad layer's read and before the game's updates, sets the pad's state and
// ends.
#include <cmath>
#include <cstdint>

#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/RecordingTask.h"

namespace sample_play_pad {

// Holds the left stick at (x, y), each -127..127, for one tick.
inline void SteerNextTick(float x, float y)
{
    static TaskLog log;
    static float s_x = 0.0f, s_y = 0.0f;
    s_x = x;
    s_y = y;
    auto* steer = new RecordingTask(45, "steer", &log);
    steer->onUpdate = [](RecordingTask& self) {
        GcPadState& pad = GcPad::State();
        pad.leftX = s_x;
        pad.leftY = s_y;
        self.Kill();
    };
}

// Holds the right stick across at x, -127..127, for one tick: the camera turns about the player.
inline void TurnCameraNextTick(float x)
{
    static TaskLog log;
    static float s_x = 0.0f;
    s_x = x;
    auto* turn = new RecordingTask(45, "turn", &log);
    turn->onUpdate = [](RecordingTask& self) {
        GcPad::State().rightX = s_x;
        self.Kill();
    };
}

// Holds a button down for the next tick only. A tap (pressed true) also marks it as going down that tick;
// holding it tick after tick with pressed false on the later ticks keeps it down without new presses.
inline void HoldNextTick(int32_t button, bool pressed = true)
{
    static TaskLog log;
    static int32_t s_button = 0;
    static bool s_pressed = false;
    s_button = button;
    s_pressed = pressed;
    auto* hold = new RecordingTask(45, "hold", &log);
    hold->onUpdate = [](RecordingTask& self) {
        GcPadButton& held = GcPad::State().buttons[s_button];
        held.hold = 1;
        held.trigger = held.repeat = s_pressed ? 1 : 0;
        self.Kill();
    };
}

// A tap: the button goes down for the next tick and the read after lets it go.
inline void TapNextTick(int32_t button)
{
    HoldNextTick(button, true);
}

// Presses the A button for the next tick as the pad layer reports a press of it: its own record and the
// confirm record, which the message windows and the banners read.
inline void PressANextTick()
{
    static TaskLog log;
    auto* press = new RecordingTask(45, "press-a", &log);
    press->onUpdate = [](RecordingTask& self) {
        for (int32_t button : {int32_t(kGcPadA), int32_t(kGcPadConfirm)}) {
            GcPadButton& pressed = GcPad::State().buttons[button];
            pressed.trigger = pressed.repeat = 1;
        }
        self.Kill();
    };
}

// The stick that walks the player toward a point: the direction to it on the ground, turned into the camera's
// frame (up is where the camera looks, right is its right), at full deflection.
inline void SteerToward(const Player& player, const Vec3& to)
{
    const GameCamera& camera = GameCamera::Instance();
    float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z;
    float tx = to.x - player.position.x, tz = to.z - player.position.z;
    const float fl = std::hypot(fx, fz), tl = std::hypot(tx, tz);
    if (fl < 1e-4f || tl < 1e-4f)
        return;
    fx /= fl;
    fz /= fl;
    tx /= tl;
    tz /= tl;
    SteerNextTick(127.0f * (tz * fx - tx * fz), 127.0f * (tx * fx + tz * fz));
}

} // namespace sample_play_pad
