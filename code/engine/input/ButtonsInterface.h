#pragma once
// Buttons and hats of a device. The device writes buttons (1 down, 0 up) and hats (an angle in hundredths
// of a degree, HatCentred when centred) in its update; readers copy them with GetState. No lock: writer
// and readers are on the main thread.
#include "engine/input/InputArrays.h"
#include "engine/input/InputDescriptors.h"
#include "engine/input/InputInterface.h"

class ButtonsInterface : public InputInterface {
public:
    explicit ButtonsInterface(InputDevice* owner) : InputInterface(owner, IID_ButtonsInterface) {}

    // Some button down, or some hat not centred.
    bool IsActive() override;
    // Every button up, every hat centred.
    void Reset() override;
    const FixedArray<ButtonDescriptor>* GetDescriptors() const { return &descriptors; }
    // The outputs are resized to the interface's counts and receive copies.
    void GetState(FixedArray<uint8_t>& outButtons, FixedArray<int32_t>& outHats);
    const TypeInfoRecord* GetTypeInfo() const override;

    FixedArray<ButtonDescriptor> descriptors;
    FixedArray<uint8_t> buttons;
    FixedArray<int32_t> hats;
};
