#include "engine/app/StartUpFailure.h"

#include <atomic>
#include <cstdio>

namespace {

char g_text[512];
// Set once the text is complete: readers on other threads see either null or the whole text.
std::atomic<const char*> g_failure{nullptr};
std::atomic<bool> g_claimed{false};

} // namespace

void FailStartUp(const char* format, ...)
{
    if (g_claimed.exchange(true))
        return;
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(g_text, sizeof g_text, format, arguments);
    va_end(arguments);
    g_failure.store(g_text, std::memory_order_release);
}

const char* StartUpFailure()
{
    return g_failure.load(std::memory_order_acquire);
}

void ClearStartUpFailure()
{
    g_failure.store(nullptr, std::memory_order_release);
    g_claimed.store(false);
}
