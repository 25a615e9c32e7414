/*
 * Keeps the watcher and its user pointer as one pair under a single lock, so no reader gets one
 * without its match.
 */
#include "platform/d3d11/PresentSink.h"

#include <mutex>

namespace {

std::mutex sinkLock;
PresentSink currentSink = nullptr;
void* currentUser = nullptr;

} // namespace

void SetPresentSink(PresentSink sink, void* user)
{
    std::lock_guard<std::mutex> hold(sinkLock);
    currentSink = sink;
    currentUser = user;
}

PresentSink CurrentPresentSink(void** user)
{
    std::lock_guard<std::mutex> hold(sinkLock);
    *user = currentUser;
    return currentSink;
}
