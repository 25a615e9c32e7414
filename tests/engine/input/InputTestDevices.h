#pragma once
#include <initializer_list>

// A device the tests assemble from interfaces, and a clock the tests drive.
#include "engine/input/AxesInterface.h"
#include "engine/input/ButtonsInterface.h"
#include "engine/input/ForceFeedbackInterface.h"
#include "engine/input/InputClock.h"
#include "engine/input/InputDevice.h"
#include "engine/input/OSKInterface.h"
#include "engine/input/PointerInterface.h"

namespace inputtest {

// One step of the frame input at 60 frames a second.
constexpr float Frame = 1.0f / 60;

class TestDevice : public InputDevice {
public:
    explicit TestDevice(int* destroyed = nullptr) : destroyed(destroyed) {}

    void Update(float) override {}
    using InputDevice::AddInterface;

    ButtonsInterface* AddButtons(uint32_t buttonCount, uint32_t hatCount)
    {
        auto* buttons = new ButtonsInterface(this);
        buttons->descriptors.Resize(buttonCount);
        for (uint32_t i = 0; i < buttonCount; ++i)
            buttons->descriptors[i].code = uint16_t(i);
        ResizeFilled(buttons->buttons, buttonCount, uint8_t(0));
        ResizeFilled(buttons->hats, hatCount, HatCentred);
        AddInterface(buttons);
        return buttons;
    }

    // Axes with the given codes, all at rest.
    AxesInterface* AddAxes(std::initializer_list<uint32_t> codes)
    {
        auto* axes = new AxesInterface(this);
        axes->descriptors.Resize(uint32_t(codes.size()));
        uint32_t i = 0;
        for (uint32_t code : codes) {
            axes->descriptors[i].minimum = -1.0f;
            axes->descriptors[i].maximum = 1.0f;
            axes->descriptors[i++].code = code;
        }
        ResizeFilled(axes->values, i, ValuePair{});
        AddInterface(axes);
        return axes;
    }

    ForceFeedbackInterface* AddMotors(uint32_t motorCount)
    {
        auto* motors = new ForceFeedbackInterface(this);
        motors->descriptors.Resize(motorCount);
        for (uint32_t i = 0; i < motorCount; ++i) {
            motors->descriptors[i].maximum = 1.0f;
            motors->descriptors[i].code = i + 1;
        }
        ResizeFilled(motors->levels, motorCount, 0.0f);
        AddInterface(motors);
        return motors;
    }

    PointerInterface* AddPointer(uint32_t channelCount)
    {
        auto* pointer = new PointerInterface(this);
        pointer->descriptors.Resize(channelCount);
        ResizeFilled(pointer->values, channelCount, ValuePair{});
        AddInterface(pointer);
        return pointer;
    }

protected:
    void Destroy() override
    {
        if (destroyed)
            ++*destroyed;
        InputDevice::Destroy();
    }

private:
    int* destroyed;
};

// Points the input clock at a value the test sets, for the life of the object.
class ManualClock {
public:
    ManualClock() { previous = SetInputClockSource(&Read); }
    ~ManualClock() { SetInputClockSource(previous); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    static inline double now = 0.0;

private:
    static double Read() { return now; }
    InputClockSource previous;
};

// A text entry that announces as its platform dialog would: shown at once, closed as cancelled with "typed".
class TestOSK : public OSKInterface {
public:
    using OSKInterface::OSKInterface;
    void Show(const OSKRequest&) override { NotifyShown(); }
    void Close() override { NotifyClosed(Cancelled, WideString(u"typed", 5)); }
};

} // namespace inputtest
