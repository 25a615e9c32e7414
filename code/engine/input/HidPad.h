#pragma once
// Game pads that raw input lists as HID joysticks or game pads (other than the XInput ones), read from
// their HID input reports with the HID parser calls. A generic pad's layout follows its capabilities:
//
// Buttons ("BUTTONS"): the usages of the Button page, capability by capability and within one from its
// lowest usage up, then four bytes per hat switch (up, down, left, right); named "B0", "B1"... over all of
// them, code 0 for a button and 4, 8, 1, 2 for a hat's four bytes; one hat value per hat switch. A hat
// switch is a value of Generic Desktop usage 0x39 with eight positions; a hat of another range is an axis.
//
// Axes ("AXES"): every other input value, ordered by usage page and usage, named "A0", "A1"..., range -1
// to 1, each {normalised, after the dead zone}.
//
// Pads of the controller database derive from these classes and show the shared pad layout instead
// (ControllerPads.h). The pad keeps no preparsed data: it is fetched afresh for each report.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/input/AxesInterface.h"
#include "engine/input/ButtonsInterface.h"
#include "engine/input/InputDevice.h"
#include "platform/hid/HidParse.h"
#include "platform/hid/RawInputDevices.h"

// The button usage page of a pad's reports, and a button usage with the state byte of the shared layout
// it drives.
inline constexpr USAGE kButtonPage = 0x09;
struct UsageByte {
    USAGE usage;
    uint8_t byte;
};

class HidButtons : public ButtonsInterface {
public:
    explicit HidButtons(InputDevice* owner);

    // Keeps the Button-page and hat capabilities, sizes the usage list for every input button usage,
    // builds the layout and resets it. False when a capability query fails.
    bool InitFromCaps(const HIDP_CAPS& caps, PHIDP_PREPARSED_DATA preparsed);
    // Reads the pressed usages and the hats of one input report (report-ID byte first). False, and
    // nothing changed, when its usages cannot be read.
    bool ProcessReport(const uint8_t* report, uint32_t length, PHIDP_PREPARSED_DATA preparsed);

    // Descriptors, state bytes and hat values from the kept capabilities.
    virtual void BuildLayout();
    // Every button up and every hat centred, then the listed Button-page usages down.
    virtual void SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count);
    // One hat's four bytes and its angle.
    virtual void SetHat(uint32_t hat, bool up, bool down, bool left, bool right, int32_t angle);

    Array<HIDP_BUTTON_CAPS> buttonCaps; // Button page only, in the parser's order
    FixedArray<USAGE_AND_PAGE> usageBuffer;
    Array<HIDP_VALUE_CAPS> hatCaps;
    uint32_t buttonCount = 0; // Button-page usages plus four per hat
    uint32_t usageCount = 0; // usages of every input button capability, of any page
};

class HidAxes : public AxesInterface {
public:
    explicit HidAxes(InputDevice* owner);

    // Keeps every input value that is not a hat switch, sorted by (usage page, usage), and zeroes their
    // raw values; builds the layout and resets it. False when the capability query fails.
    bool InitFromCaps(const HIDP_CAPS& caps, PHIDP_PREPARSED_DATA preparsed);
    // Each kept value of one input report, from the last to the first: read scaled when its logical
    // minimum is negative, else as its bits; a value the report does not hold keeps its last reading.
    void ReadRawValues(const uint8_t* report, uint32_t length, PHIDP_PREPARSED_DATA preparsed);
    // One axis per kept value.
    virtual void BuildLayout();
    // Turns the raw values into axis values.
    virtual void Normalise();

    Array<HIDP_VALUE_CAPS> valueCaps;
    // As last read: signed for a value whose logical minimum is negative, else the field's bits.
    Array<int32_t> rawValues;
};

class HidPad : public InputDevice {
public:
    HidPad(HANDLE handle, const String& name, const String& identifier, const String& path);

    // Builds both interfaces from the device's capabilities; false when its preparsed data, its
    // capabilities or an interface cannot be had (the pad is then of no use).
    bool Init();
    // Reports are the only input; nothing happens per frame.
    void Update(float dt) override;

    virtual HidButtons* CreateButtonsInterface();
    virtual HidAxes* CreateAxesInterface();

    HANDLE handle;
    HidButtons* buttons = nullptr;
    HidAxes* axes = nullptr;
};

// The preparsed data of a raw-input HID device; false when it cannot be read.
bool ReadHidPreparsedData(HANDLE device, ByteBuffer& data);

// An input value's range: the logical one, or, for a value read scaled (logical minimum negative) that
// declares a physical range, the physical one, which the scaled read maps onto.
void HidValueRange(const HIDP_VALUE_CAPS& caps, double& minimum, double& maximum);
// A value as read into HidAxes::rawValues, over its range, onto -1..1; 0 when the range is empty.
float NormaliseHidValue(const HIDP_VALUE_CAPS& caps, int32_t raw);
// As NormaliseHidValue, onto 0..1.
float NormaliseHidTrigger(const HIDP_VALUE_CAPS& caps, int32_t raw);
// The HID pads' dead zone: 0 within 0.2 of rest, the rest rescaled onto the full range.
float HidDeadZone(float normalised);
