#pragma once
// The base of every interface object a device exposes. It answers IUnknown, IID_InputInterface and its
// class identifier with itself and IID_InputDevice with the device that owns it. The owner is a plain
// pointer: the device holds the interface through its interface list, not the other way round, and clears
// the pointer when it goes, so an interface that outlives its device no longer answers for it.
#include "engine/core/String.h"
#include "engine/input/InputIds.h"
#include "engine/input/InputObject.h"

class InputDevice;

class InputInterface : public InputObject {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override;

    // Whether the interface has input to report now; the device asks each of its interfaces.
    virtual bool IsActive() = 0;
    // Returns the interface to its rest state.
    virtual void Reset() = 0;
    const String* GetName() const { return &name; }

    InputDevice* Owner() const { return owner; }
    // Called by the owning device as it goes.
    void DetachOwner() { owner = nullptr; }

    String name;

protected:
    InputInterface(InputDevice* owner, const IID& classId) : owner(owner), classId(classId) {}

private:
    InputDevice* owner;
    const IID& classId;
};
