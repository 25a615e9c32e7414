#pragma once
// A graphics-emulation state block, without a context, installed while it lives: for code under test that
// writes graphics state (the projection through the render layer's perspective) without drawing anything.
#include <memory>

#include "console/gx/GxStateBlock.h"

class ScopedGxState {
public:
    ScopedGxState() : block(std::make_unique<GxStateBlock>())
    {
        block->ResetPipelineState();
        GxSetInstances(nullptr, block.get());
    }
    ~ScopedGxState() { GxSetInstances(nullptr, nullptr); }
    ScopedGxState(const ScopedGxState&) = delete;
    ScopedGxState& operator=(const ScopedGxState&) = delete;

    GxStateBlock& State() { return *block; }

private:
    std::unique_ptr<GxStateBlock> block;
};
