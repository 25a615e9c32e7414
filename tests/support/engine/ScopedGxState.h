#pragma once
// A graphics-emulation state block, without a context, installed while it lives: for code under test that
// writes graphics state (the projection through the render layer's perspective) without drawing anything.
// The context and state block installed before it (a render layer started earlier in the process) are put
// back when it ends, so later code never meets a cleared context.
#include <memory>

#include "console/gx/GxStateBlock.h"

class ScopedGxState {
public:
    ScopedGxState()
        : block(std::make_unique<GxStateBlock>()), earlierContext(GxInstalledContext()),
          earlierState(GxInstalledState())
    {
        block->ResetPipelineState();
        GxSetInstances(nullptr, block.get());
    }
    ~ScopedGxState() { GxSetInstances(earlierContext, earlierState); }
    ScopedGxState(const ScopedGxState&) = delete;
    ScopedGxState& operator=(const ScopedGxState&) = delete;

    GxStateBlock& State() { return *block; }

private:
    std::unique_ptr<GxStateBlock> block;
    GxContext* earlierContext;
    GxStateBlock* earlierState;
};
