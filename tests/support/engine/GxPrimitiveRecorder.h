#pragma once
// Records every primitive begun through the graphics emulation while it lives: its code, vertex format,
// count and where its vertices were written (they stay in the emulation's vertex ring while a test runs).
// One recorder at a time.
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/gx/GxPrimitive.h"

class GxPrimitiveRecorder {
public:
    struct Begun {
        uint32_t primitive;
        uint32_t format;
        uint16_t count;
        const uint8_t* vertices;
    };

    GxPrimitiveRecorder()
    {
        Current() = this;
        GxSetBeginObserver([](uint32_t primitive, uint32_t format, uint16_t count) {
            Current()->begun.push_back({primitive, format, count, GxWritePointer()});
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
