#pragma once
// An unnamed counting semaphore (initial count 0, maximum 0x40000000) as a value that the loops embed or
// share. A failed creation is not reported: the semaphore then never wakes a waiter.
#include <cstdint>

#include "platform/win32/WinTypes.h"

class Semaphore {
public:
    static constexpr LONG kMaximumCount = 0x40000000;

    Semaphore() = default;
    ~Semaphore() { Close(); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Create();
    // Only when created; clears the flag.
    void Close();
    // Adds 1.
    void Release();
    // Takes 1, waiting at most milliseconds (INFINITE: without limit); true when a count was taken.
    bool Wait(uint32_t milliseconds = INFINITE);

    bool IsCreated() const { return created != 0; }

private:
    uint8_t created = 0;
    HANDLE handle = nullptr;
};
