#pragma once
// Where the XInput calls find pads. The system source serves the game controllers SDL reports as XInput
// class pads (the Xbox 360 and Xbox One families); other controllers are left to the HID layer. Tests put
// a source of fake pads in its place.
#include <cstdint>
#include <vector>

#include "platform/xinput/XInput.h"

namespace xinput {

struct PadInfo {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    WORD capabilityFlags = 0; // XINPUT_CAPS_*
    bool hasMotors = false;
};

class PadSource {
public:
    virtual ~PadSource() = default;
    // The pads attached now, in the order they were attached. An id names one attachment: a pad that is
    // unplugged and plugged in again comes back under a new id.
    virtual std::vector<uint32_t> ListPads() = 0;
    // The pad's state (guide button included) and description; false when the pad is gone.
    virtual bool ReadPad(uint32_t id, XINPUT_GAMEPAD& state, PadInfo& info) = 0;
    // Runs the motors at the speeds until the next call; false when the pad is gone.
    virtual bool SetMotors(uint32_t id, WORD lowFrequency, WORD highFrequency) = 0;
};

// The system source (SDL game controllers).
PadSource& SystemPadSource();

// Puts a source in place of the current one (null restores the system source) and frees every user index.
// Gives the source that was in place.
PadSource* SetPadSource(PadSource* source);

} // namespace xinput
