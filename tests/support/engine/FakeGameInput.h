#pragma once
// A frame input over test devices, registered as the game input source for the life of the object: a pad
// with a chosen number of buttons and axes (the shared pad layout when it has 15 and 6) and two motors, a keyboard of
// every key code, a mouse with its five buttons and X, Y and wheel entries, the settings, the active flag
// and the output size. Tests set device values and call Step, which copies them into the readers as the
// frame input step does.
#include <string>

#include "engine/app/Settings.h"
#include "engine/input/FrameInput.h"
#include "engine/input/GameInputSource.h"
#include "engine/input/InputTestDevices.h"

class FakeGameInput : public GameInputSource {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FakeGameInput(uint32_t padButtons = 15, uint32_t padAxes = 6)
    {
        buttons = pad->AddButtons(padButtons, 1);
        static constexpr uint32_t kCodes[] = {
            AxisLeft | AxisHorizontal,  AxisLeft | AxisVertical,  AxisRight | AxisHorizontal,
            AxisRight | AxisVertical,   AxisLeft | AxisTrigger,   AxisRight | AxisTrigger,
        };
        axes = pad->AddAxes({});
        axes->descriptors.Resize(padAxes);
        ResizeFilled(axes->values, padAxes, ValuePair{});
        for (uint32_t i = 0; i < padAxes; ++i)
            axes->descriptors[i].code = i < 6 ? kCodes[i] : 0;
        motors = pad->AddMotors(2);
        keys = keyboard->AddButtons(103, 0);
        mouseKeys = mouse->AddButtons(5, 0);
        pointer = mouse->AddPointer(3);
        frame.keyboardKeys.SetDevice(keyboard.Get());
        frame.mouseButtons.SetDevice(mouse.Get());
        frame.pointer.SetDevice(mouse.Get());
        previous = CurrentGameInputSource();
        SetGameInputSource(this);
    }
    ~FakeGameInput() override { SetGameInputSource(previous); }
    FakeGameInput(const FakeGameInput&) = delete;
    FakeGameInput& operator=(const FakeGameInput&) = delete;

    bool IsAppActive() override { return active; }
    const FrameInput* Input() override { return &frame; }
    RumbleEffectPlayer* Rumble() override { return &frame.rumble; }
    const Settings* AppSettings() override { return &settings; }
    void OutputSize(int32_t* w, int32_t* h) override
    {
        *w = width;
        *h = height;
    }

    // Binds the pad's buttons and axes to the frame's pad readers and its motors to the rumble player, as
    // the frame step does on connection.
    void BindPad()
    {
        frame.padButtons.SetDevice(pad.Get());
        frame.padAxes.SetDevice(pad.Get());
        frame.rumble.SetDevice(pad.Get());
    }
    void UsePad(bool on) { settings.SetPadInUse(on); }
    void ReadSettings(const std::string& text)
    {
        settings.Document().ParseText(String(text.c_str()));
        settings.ReadDocument();
    }

    void SetPadButton(uint32_t i, bool down) { buttons->buttons[i] = down ? 1 : 0; }
    void SetAxis(uint32_t i, float raw, float filtered) { axes->values[i] = {raw, filtered}; }
    void SetKey(uint32_t code, bool down) { keys->buttons[code] = down ? 1 : 0; }
    void SetMouseButton(uint32_t i, bool down) { mouseKeys->buttons[i] = down ? 1 : 0; }
    void SetPointer(float x, float y)
    {
        pointer->values[0].second = x;
        pointer->values[1].second = y;
    }
    void SetWheel(float delta) { pointer->values[2].first = delta; }
    void ClearPad()
    {
        Fill(buttons->buttons, uint8_t(0));
        Fill(axes->values, ValuePair{});
    }

    // One frame: every bound reader copies its device.
    void Step()
    {
        frame.padButtons.Update(kFrame);
        frame.padAxes.Update(kFrame);
        frame.keyboardKeys.Update(kFrame);
        frame.mouseButtons.Update(kFrame);
        frame.pointer.Update(kFrame);
    }

    bool active = true;
    int32_t width = 1280;
    int32_t height = 960;
    Settings settings;
    FrameInput frame;
    ComPtr<inputtest::TestDevice> pad{new inputtest::TestDevice};
    ComPtr<inputtest::TestDevice> keyboard{new inputtest::TestDevice};
    ComPtr<inputtest::TestDevice> mouse{new inputtest::TestDevice};
    ButtonsInterface* buttons = nullptr;
    AxesInterface* axes = nullptr;
    ForceFeedbackInterface* motors = nullptr;
    ButtonsInterface* keys = nullptr;
    ButtonsInterface* mouseKeys = nullptr;
    PointerInterface* pointer = nullptr;

private:
    GameInputSource* previous = nullptr;
};
