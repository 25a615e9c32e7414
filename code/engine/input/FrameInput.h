#pragma once
// The frame's input state, held by the frame presenter: readers bound to the active game pad, the
// keyboard and the mouse, the pad's rumble player, and the choice between pad mode and keyboard-and-mouse
// mode (the settings' padInUse) with the cursor that goes with it.
//
// Once per frame, before the game's tick, Step binds the first connected game pad, updates the readers
// with a fixed 1/60 s, runs the F9/F10/F11 shortcuts, switches mode after five idle frames of the
// current mode's device (only pad activity and mouse activity switch; keyboard keys never do), hides,
// shows or re-centres the cursor, and runs the tick. While the configuration tool holds the settings the
// step and the tick are skipped; while the window is inactive the shortcuts, the mode and the cursor are
// left alone but the tick runs.
#include <cstdint>

#include "engine/input/AxesReader.h"
#include "engine/input/ButtonsReader.h"
#include "engine/input/InputManager.h"
#include "engine/input/PointerReader.h"
#include "engine/input/RumbleEffectPlayer.h"
#include "engine/input/SixAxisReader.h"

class Settings;
struct KeyStates;

// The settings as the step sees them: the hold flag (set while the configuration tool runs), the active
// input, and the frame's hot keys.
class FrameInputSettings {
public:
    virtual ~FrameInputSettings() = default;
    virtual bool IsHeld() = 0;
    virtual bool PadInUse() = 0;
    virtual void SetPadInUse(bool on) = 0;
    // F9, F10 and F11 on their press edge, at most one of them.
    virtual void HandleHotKeys(const KeyStates& keys) = 0;
};

// The application's settings object behind that view.
class SettingsFrameInput : public FrameInputSettings {
public:
    explicit SettingsFrameInput(Settings& settings) : settings(settings) {}
    bool IsHeld() override;
    bool PadInUse() override;
    void SetPadInUse(bool on) override;
    void HandleHotKeys(const KeyStates& keys) override;

private:
    Settings& settings;
};

// What the step needs of the application around it; the frame presenter provides it.
class FrameInputHost {
public:
    virtual ~FrameInputHost() = default;
    // The application's window has the input focus.
    virtual bool IsAppActive() = 0;
    // The window's cursor set to none, or back to the window's default cursor.
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;
    // The window's client rectangle in desktop pixels; false when there is none.
    virtual bool GetClientArea(int32_t* left, int32_t* top, int32_t* width, int32_t* height) = 0;
    virtual void MoveCursor(int32_t x, int32_t y) = 0;
    // The analogue value of a bound action (3 to 6 are the menu directions).
    virtual float ReadActionValue(int32_t action) = 0;
    // The game's tick hook.
    virtual void RunTick() = 0;
};

class FrameInput {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kHoldTime = 0.1f;
    static constexpr float kReleaseThreshold = 0.5f;
    static constexpr float kPressThreshold = 0.6f;
    // Frames a mode's device must stay idle before the other may take over, minus one.
    static constexpr int32_t kSwitchFrames = 4;
    // Actions of the menu directions: up, down, left, right.
    static constexpr int32_t kMenuActionFirst = 3;
    static constexpr int32_t kMenuActionLast = 6;

    FrameInput();
    FrameInput(const FrameInput&) = delete;
    FrameInput& operator=(const FrameInput&) = delete;

    // Once, with every device registered: the first game pad, keyboard and mouse of the manager.
    void Bind(InputManager* manager);
    void Step(InputManager* manager, FrameInputSettings& settings, FrameInputHost& host);

    // The game's cursor mode.
    void SetCursorMode(bool forceHidden, bool recentre)
    {
        forceCursorHidden = forceHidden;
        recentreCursor = recentre;
    }

    AxesReader padAxes;
    SixAxisReader padMotion;
    ButtonsReader padButtons;
    ButtonsReader keyboardKeys;
    ButtonsReader mouseButtons;
    PointerReader pointer;
    RumbleEffectPlayer rumble;
    bool cursorHidden = false;
    bool forceCursorHidden = false;
    bool recentreCursor = false;
    bool mouseActive = false;
    bool keyboardNavigationSeen = false;
    int32_t switchCountdown = 0;

private:
    void BindPad(InputDevice* pad);
    // The first present game pad of the connected list, bound when it is not the bound one.
    void SelectActivePad(InputManager* manager);
    bool PadActivity() const;
    bool MouseActivity() const;
    void SwitchMode(FrameInputSettings& settings, FrameInputHost& host, bool padActivity);
    void SetCursorHidden(FrameInputHost& host, bool hidden);
};
