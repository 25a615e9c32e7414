#pragma once
// A kit for listing the frames of the calling thread, one text line per frame, innermost first. A subclass
// receives, in this order: one notice that symbol lookup is ready, one notice per loaded module, then the
// frame lines, each through OnOutput. Frame lines read "module(symbol+0xoffset) [0xaddress]"; parts the
// options leave out, or that cannot be found (a symbol the module does not export), are missing.
#include <cstdint>

#include "platform/win32/WinTypes.h"

class CallStackWalker {
public:
    enum Option : uint32_t {
        RetrieveSymbol = 0x01,
        RetrieveLine = 0x02,
        RetrieveModuleInfo = 0x04,
        RetrieveFileVersion = 0x08,
        SymbolSearchPath = 0x10,
        SymbolServer = 0x20,
        OptionsAll = 0x3F,
    };

    // Walks stacks of the current process, the only one it can.
    CallStackWalker(uint32_t options, uint32_t maxFrames);
    virtual ~CallStackWalker() = default;

    // Walks the stack of threadId, which must be the calling thread's: false, with nothing emitted, for
    // another thread. The frames of the walk itself are left out.
    bool Walk(DWORD threadId);

protected:
    virtual void OnSymbolsReady(const char* text) { OnOutput(text); }
    virtual void OnModuleLoaded(const char* text) { OnOutput(text); }
    virtual void OnOutput(const char* text) = 0;

private:
    uint32_t options;
    uint32_t maxFrames;
};
