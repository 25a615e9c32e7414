#pragma once
// Axes of a device: per axis {raw normalised value, value after the device's dead zone}. The device
// writes them in its update; readers copy them with GetValues. No lock: all on the main thread.
#include "engine/input/InputArrays.h"
#include "engine/input/InputDescriptors.h"
#include "engine/input/InputInterface.h"

class AxesInterface : public InputInterface {
public:
    explicit AxesInterface(InputDevice* owner) : InputInterface(owner, IID_AxesInterface) {}

    // Some dead-zoned value beyond 0.5 either way.
    bool IsActive() override;
    void Reset() override;
    const FixedArray<AxisDescriptor>* GetDescriptors() const { return &descriptors; }
    // The output is resized to the axis count and receives a copy.
    void GetValues(FixedArray<ValuePair>& out);
    const TypeInfoRecord* GetTypeInfo() const override;

    FixedArray<AxisDescriptor> descriptors;
    FixedArray<ValuePair> values;
};
