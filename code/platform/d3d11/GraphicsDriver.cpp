/*
 * Holds one process-wide driver choice in an atomic, which outranks the environment variable that
 * is otherwise read afresh on each query.
 */
#include "platform/d3d11/GraphicsDriver.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// 0 while the program has chosen nothing: the environment then answers on every call.
std::atomic<int> chosen{0};
std::atomic<bool> badSettingReported{false};

// Never gives 0, which is kept for "nothing chosen".
int Encode(GraphicsDriver driver) { return driver == GraphicsDriver::Null ? 2 : 1; }

GraphicsDriver FromEnvironment()
{
    const char* value = std::getenv(kGraphicsDriverVariable);
    if (value == nullptr || *value == '\0' || strcasecmp(value, "gl") == 0)
        return GraphicsDriver::Gl;
    if (strcasecmp(value, "null") == 0)
        return GraphicsDriver::Null;
    // The exchange returns the old value, so even when several threads read a bad setting
    // together, just one prints the message.
    if (!badSettingReported.exchange(true))
        std::fprintf(stderr, "kvz2: %s=\"%s\" names no renderer (gl or null); drawing with gl\n",
            kGraphicsDriverVariable, value);
    return GraphicsDriver::Gl;
}

} // namespace

GraphicsDriver SelectedGraphicsDriver()
{
    switch (chosen.load()) {
    case 1:
        return GraphicsDriver::Gl;
    case 2:
        return GraphicsDriver::Null;
    default:
        return FromEnvironment();
    }
}

void SelectGraphicsDriver(GraphicsDriver driver) { chosen = Encode(driver); }
