#pragma once
// Records the display-list calls of the graphics emulation while it lives, each with the depth state, the
// stage count and position matrix 0 in force when the call was made; onCall, when set, runs at each call
// for whatever else a test wants to see then. One recorder at a time.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxStateBlock.h"

class GxCallRecorder {
public:
    struct Call {
        const void* list;
        uint32_t size;
        bool noCache;
        int32_t depthBias; // in the emulation's depth units
        bool depthWrite;
        uint32_t tevStageCount;
        float matrix0[3][4];
    };

    GxCallRecorder()
    {
        Current() = this;
        GxSetCallObserver(&Observe);
    }
    ~GxCallRecorder()
    {
        GxSetCallObserver(nullptr);
        Current() = nullptr;
    }
    GxCallRecorder(const GxCallRecorder&) = delete;
    GxCallRecorder& operator=(const GxCallRecorder&) = delete;

    std::vector<Call> calls;
    std::function<void()> onCall;

private:
    static GxCallRecorder*& Current()
    {
        static GxCallRecorder* current = nullptr;
        return current;
    }
    static void Observe(const void* list, uint32_t size, bool noCache)
    {
        Call call{list, size, noCache, GxCtx().depthBias, GxGetDepthWrite(), GxState().pixel.tevStageCount, {}};
        memcpy(call.matrix0, GxState().vertex.matrices, sizeof(call.matrix0));
        Current()->calls.push_back(call);
        if (Current()->onCall)
            Current()->onCall();
    }
};
