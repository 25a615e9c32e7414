/*
 * Lists the calling thread's stack as text lines through the virtual callbacks. Walk captures the
 * frame addresses first, so the callbacks cannot disturb them, then gives the ready notice, the
 * modules and the frames. FrameLine turns one address into a line with dladdr. Of the options,
 * only RetrieveModuleInfo and RetrieveSymbol are tested here.
 */
#include "platform/crash/CallStackWalker.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/Thread.h"

namespace {

// dl_iterate_phdr passes a single context pointer to its callback, so the walker and the call to
// make on it travel together.
struct ModuleListing {
    CallStackWalker* walker;
    void (*emit)(CallStackWalker*, const char*);
};

std::string FrameLine(void* address, uint32_t options)
{
    char text[64];
    Dl_info info{};
    bool found = dladdr(address, &info) != 0;
    std::string line;
    if (found && info.dli_fname && (options & CallStackWalker::RetrieveModuleInfo))
        line = info.dli_fname;
    if (found && info.dli_sname && (options & CallStackWalker::RetrieveSymbol)) {
        int status = -1;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        // The offset counts from the symbol's start: address 0x1050 in a symbol at 0x1000 gives
        // "+0x50".
        snprintf(text, sizeof text, "+0x%zx", size_t(static_cast<char*>(address) - static_cast<char*>(info.dli_saddr)));
        // Demangling fails for names that are not mangled C++ ones, such as C functions; these are
        // printed as they stand.
        line += "(" + std::string(status == 0 && demangled ? demangled : info.dli_sname) + text + ")";
        free(demangled);
    }
    snprintf(text, sizeof text, "%s[%p]", line.empty() ? "" : " ", address);
    return line + text;
}

} // namespace

CallStackWalker::CallStackWalker(uint32_t options, uint32_t maxFrames)
    : options(options), maxFrames(maxFrames)
{
}

bool CallStackWalker::Walk(DWORD threadId)
{
    // backtrace can only follow the stack it is called on.
    if (threadId != GetCurrentThreadId())
        return false;
    // One more for this function's own frame.
    std::vector<void*> frames(maxFrames + 1);
    int count = backtrace(frames.data(), int(frames.size()));

    OnSymbolsReady("symbols: looked up in the loaded modules' exported symbols");
    if (options & RetrieveModuleInfo) {
        ModuleListing listing{this, [](CallStackWalker* walker, const char* text) { walker->OnModuleLoaded(text); }};
        dl_iterate_phdr(
            [](dl_phdr_info* module, size_t, void* context) {
                auto* listing = static_cast<ModuleListing*>(context);
                char text[512];
                snprintf(text, sizeof text, "module: %s at %p", module->dlpi_name[0] ? module->dlpi_name : "(program)",
                         reinterpret_cast<void*>(module->dlpi_addr));
                listing->emit(listing->walker, text);
                // Zero lets the iteration go on; another value would end it after this module.
                return 0;
            },
            &listing);
    }
    // Entry 0 is Walk itself, the extra slot asked for above, so at most maxFrames lines come out.
    for (int i = 1; i < count; ++i)
        OnOutput(FrameLine(frames[size_t(i)], options).c_str());
    return true;
}
