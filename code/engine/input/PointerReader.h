#pragma once
// Reads one device's pointer once per frame next to the previous frame's copy. Binding fetches the
// current values only; the first Update fills the previous ones.
#include "engine/input/InputDevice.h"
#include "engine/input/PointerInterface.h"

class PointerReader {
public:
    PointerReader() = default;
    PointerReader(const PointerReader&) = delete;
    PointerReader& operator=(const PointerReader&) = delete;

    // Binds the reader (null unbinds); false, and unbound, when the device has no pointer.
    bool SetDevice(InputDevice* device);
    // false when unbound.
    bool Update(float dt);

    bool IsBound() const { return bool(pointer); }
    InputDevice* Device() const { return device.Get(); }

    FixedArray<String> descriptors;
    FixedArray<ValuePair> current;
    FixedArray<ValuePair> previous;

private:
    ComPtr<InputDevice> device;
    ComPtr<PointerInterface> pointer;
};
