#pragma once
// The application's input state as the game-facing input code reads it (the emulated console pad and
// remote status, the console rumble switch, the action values, the pointer buttons): the active flag,
// the frame presenter's FrameInput with its rumble player, the settings and the output area. The
// application registers its source once the frame input exists; tests register fakes. Without a source
// the application reads as inactive.
#include <cstdint>

class FrameInput;
class RumbleEffectPlayer;
class Settings;

class GameInputSource {
public:
    virtual ~GameInputSource() = default;
    // True while the application window has the input focus.
    virtual bool IsAppActive() = 0;
    // The frame's readers; null while there is no frame input.
    virtual const FrameInput* Input() = 0;
    // The frame's rumble player (the active pad's motors); null while there is no frame input.
    virtual RumbleEffectPlayer* Rumble() = 0;
    virtual const Settings* AppSettings() = 0;
    // The width and height in pixels of the main loop's current output area.
    virtual void OutputSize(int32_t* width, int32_t* height) = 0;
};

// The application's source: the main loop's active flag (IsInputWindowActive), the process-wide settings
// and the main loop's output size, around the frame input it is given.
class AppGameInputSource : public GameInputSource {
public:
    explicit AppGameInputSource(FrameInput* input) : input(input) {}
    bool IsAppActive() override;
    const FrameInput* Input() override { return input; }
    RumbleEffectPlayer* Rumble() override;
    const Settings* AppSettings() override;
    void OutputSize(int32_t* width, int32_t* height) override;

private:
    FrameInput* input;
};

// Null unregisters. Main thread only.
void SetGameInputSource(GameInputSource* source);
GameInputSource* CurrentGameInputSource();
