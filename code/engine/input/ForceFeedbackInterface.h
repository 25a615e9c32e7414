#pragma once
// The motors of a device: levels from 0 to 1, one per motor descriptor, set by the rumble player and
// sent to the hardware by the device in its own update.
#include "engine/input/InputArrays.h"
#include "engine/input/InputDescriptors.h"
#include "engine/input/InputInterface.h"

class ForceFeedbackInterface : public InputInterface {
public:
    explicit ForceFeedbackInterface(InputDevice* owner) : InputInterface(owner, IID_ForceFeedbackInterface) {}

    bool IsActive() override { return false; }
    // All motors off.
    void Reset() override;
    const FixedArray<MotorDescriptor>* GetDescriptors() const { return &descriptors; }
    // E_INVALIDARG, levels unchanged, unless there is exactly one level per motor.
    HRESULT SetLevels(const FixedArray<float>& newLevels);
    const TypeInfoRecord* GetTypeInfo() const override;

    FixedArray<MotorDescriptor> descriptors;
    FixedArray<float> levels;
};
