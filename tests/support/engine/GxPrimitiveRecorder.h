#pragma once
// Records every primitive begun through the graphics emulation while it lives: its code, vertex format,
// count, where its vertices were written (they stay in the emulation's vertex ring while a test runs) and
// the scissor rectangle it was drawn under (left, top, right, bottom on the virtual screen).
// One recorder at a time.
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxPrimitive.h"

class GxPrimitiveRecorder {
public:
    struct Begun {
        uint32_t primitive;
        uint32_t format;
        uint16_t count;
        const uint8_t* vertices;
        uint32_t scissor[4];
    };

    GxPrimitiveRecorder()
    {
        Current() = this;
        GxSetBeginObserver([](uint32_t primitive, uint32_t format, uint16_t count) {
            const uint32_t* s = GxCtx().consoleScissor;
            Current()->begun.push_back({primitive, format, count, GxWritePointer(), {s[0], s[1], s[2], s[3]}});
        });
    }
    ~GxPrimitiveRecorder()
    {
        GxSetBeginObserver(nullptr);
        Current() = nullptr;
    }
    GxPrimitiveRecorder(const GxPrimitiveRecorder&) = delete;
    GxPrimitiveRecorder& operator=(const GxPrimitiveRecorder&) = delete;

    std::vector<Begun> begun;

private:
    static GxPrimitiveRecorder*& Current()
    {
        static GxPrimitiveRecorder* current = nullptr;
        return current;
    }
};
