#pragma once
// One XInput user index (0 to 3) as a game pad, whether or not a controller is plugged in. Its buttons
// ("BUTTONS") are the shared pad layout with one hat, its axes ("AXES") the six stick and trigger axes
// (stick Y grows downward), its motors ("MOTORS") "LEFT_MOTOR" (code 1) and "RIGHT_MOTOR" (code 2).
//
// The update polls the controller: an absent one is asked about once every 65 updates; a present one is
// read every update, and its motors get the levels of the motors interface. While the application window
// lacks the focus the pad reads as released and centred and its motors stop. The device is present while
// the controller answers.
#include <cstdint>

#include "engine/input/AxesInterface.h"
#include "engine/input/ButtonsInterface.h"
#include "engine/input/ForceFeedbackInterface.h"
#include "engine/input/InputDevice.h"
#include "platform/xinput/XInput.h"

class XInputPad : public InputDevice {
public:
    // Updates skipped between two queries of an absent controller.
    static constexpr uint16_t kRetryUpdates = 64;
    static constexpr uint32_t kMotorCount = 2;

    explicit XInputPad(int32_t userIndex);

    // The poll; the time step is not used.
    void Update(float dt) override;

    uint16_t retryCountdown = 0;
    int32_t userIndex;
    // The controller's packet numbers, -1 while no state has been read.
    int32_t packetNumber = -1;
    int32_t previousPacketNumber = -1;
    ButtonsInterface* buttons;
    AxesInterface* axes;
    ForceFeedbackInterface* motors;

private:
    void PollAbsent();
    void PollPresent();
    void ReadState(const XINPUT_GAMEPAD& state);
    void SendVibration();
};
