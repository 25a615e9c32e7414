#pragma once
// An unnamed auto-reset event, created not signalled: a set releases one wait and clears itself. A failed
// creation is not reported: the event then never signals.
#include <cstdint>

#include "platform/win32/WinTypes.h"

class Event {
public:
    Event() = default;
    ~Event() { Close(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Create();
    // Only when a handle exists.
    void Close();
    void Set();
    void Reset();
    // True when the event was signalled within the time; 0 tests without waiting.
    bool Wait(uint32_t milliseconds);

    bool IsCreated() const { return handle != nullptr; }

private:
    HANDLE handle = nullptr;
};
