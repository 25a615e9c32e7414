#pragma once
// The null driver: a context whose GL entry points keep no pixels and draw nothing. The GL device runs
// over it unchanged, so every description is validated, every resource made and sized and every shader
// read exactly as with a real driver; staging resources map real memory, read-backs give zeros, fences
// are signalled at once and programs link without being compiled. It needs no GL library and no display:
// the swap chain presents to any window, GL-capable or not, by doing nothing.
#include "platform/d3d11/GlContextHost.h"

#include <memory>

class NullGlContext final : public GlContextHost {
public:
    // A context current on the calling thread.
    static std::unique_ptr<NullGlContext> Create();
    ~NullGlContext() override;

    bool MakeCurrent() override;
    void* GetProcAddress(const char* name) override;
    bool IsCurrent() override;
    void ReleaseCurrent() override;
    std::unique_ptr<GlContextHost> CreateShared() override;
    bool AcceptsWindow(void* window) override { return window != nullptr; }
    bool MakeCurrentWithWindow(void* window) override;
    void SwapWindow(void*, int) override {}

private:
    NullGlContext() = default;
};
