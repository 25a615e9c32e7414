#pragma once
// The pointer as the menus' buttons read it, set by the test: a position in the virtual screen (client
// pixels are twice it), whether there is one, and the pointer-enabled flag. Registers itself while it lives.
#include <cstdint>

#include "engine/input/PointerButton.h"

class FakePointerContext final : public PointerContext {
public:
    FakePointerContext() { SetPointerContext(this); }
    ~FakePointerContext() override { SetPointerContext(nullptr); }
    FakePointerContext(const FakePointerContext&) = delete;
    FakePointerContext& operator=(const FakePointerContext&) = delete;

    bool GetCursorPosition(int32_t* outX, int32_t* outY, bool scaled) override
    {
        if (!available)
            return false;
        *outX = scaled ? x : x * 2;
        *outY = scaled ? y : y * 2;
        return true;
    }
    bool IsPointerEnabled() override { return enabled; }

    bool available = true;
    bool enabled = true;
    int32_t x = 0;
    int32_t y = 0;
};
