// Thread message queues: posted messages wait in the queue of the thread that owns their window;
// PeekMessageA on the thread that takes SDL events converts those first.
#include <SDL2/SDL.h>

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/win32/Thread.h"
#include "platform/win32/WindowInternal.h"

namespace win32window {
namespace {

// The quit request is a flag beside the messages, not an entry among them, so PeekMessageA can
// hold WM_QUIT back while a posted message still matches.
struct ThreadQueue {
    std::deque<MSG> messages;
    bool quit = false;
    int exitCode = 0;
};

// Guards the map and the queues in it. It is not recursive, so code that holds it must not call
// Post.
std::mutex queueLock;
std::unordered_map<DWORD, ThreadQueue>& Queues()
{
    static std::unordered_map<DWORD, ThreadQueue> queues;
    return queues;
}

bool Matches(const MSG& message, HWND window, UINT first, UINT last)
{
    if (window != nullptr && message.hwnd != window)
        return false;
    // 0 and 0 mean no filter on the message number; otherwise both ends of the range count as
    // inside.
    if (first == 0 && last == 0)
        return true;
    return message.message >= first && message.message <= last;
}

} // namespace

void Post(DWORD thread, const MSG& message)
{
    std::lock_guard<std::mutex> hold(queueLock);
    MSG stamped = message;
    stamped.time = SDL_WasInit(SDL_INIT_TIMER) ? SDL_GetTicks() : 0;
    Queues()[thread].messages.push_back(stamped);
}

} // namespace win32window

using namespace win32window;

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    if (message == nullptr)
        return FALSE;
    // Both calls run before the lock is taken: a message posted from within them needs queueLock
    // in Post and would deadlock if it were held here. What they post can also be found by the
    // search below.
    if (IsEventThread()) {
        TranslatePendingEvents();
        ServeInstanceRequests();
    }
    std::lock_guard<std::mutex> hold(queueLock);
    ThreadQueue& queue = Queues()[GetCurrentThreadId()];
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!Matches(*it, window, first, last))
            continue;
        *message = *it;
        // Erasing invalidates the iterator, so the loop must be left at once, as the return does.
        if (remove & PM_REMOVE)
            queue.messages.erase(it);
        return TRUE;
    }
    // Reached only when no posted message matched. The window filter plays no part here, but the
    // number filter does: a range without WM_QUIT leaves the flag set for a later call.
    if (queue.quit && ((first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last))) {
        *message = MSG{nullptr, WM_QUIT, WPARAM(queue.exitCode), 0, 0, {0, 0}};
        if (remove & PM_REMOVE)
            queue.quit = false;
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (message == nullptr)
        return FALSE;
    switch (message->message) {
    case WM_KEYDOWN:
        // Text events carry the printable characters; the control characters come from the keys.
        if (message->wParam == VK_BACK || message->wParam == VK_TAB || message->wParam == VK_RETURN
            || message->wParam == VK_ESCAPE)
            PostMessageA(message->hwnd, WM_CHAR, message->wParam, message->lParam);
        return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* message)
{
    if (message == nullptr)
        return 0;
    // The procedure runs on the calling thread without queueLock, so it may post messages itself.
    WindowRecord* record = Find(message->hwnd);
    if (record == nullptr)
        return 0;
    return record->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a window the message goes to the caller's own queue.
    DWORD thread = GetCurrentThreadId();
    if (window != nullptr) {
        WindowRecord* record = Find(window);
        if (record == nullptr)
            return FALSE;
        thread = record->thread;
    }
    // The time of 0 is a placeholder; Post puts in the real one.
    Post(thread, MSG{window, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

// Calls the procedure directly and returns its result, so it overtakes messages still waiting in a
// queue.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    return record->procedure(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    std::lock_guard<std::mutex> hold(queueLock);
    ThreadQueue& queue = Queues()[GetCurrentThreadId()];
    queue.quit = true;
    queue.exitCode = exitCode;
}

BOOL IsDialogMessageA(HWND dialog, MSG* message)
{
    if (dialog == nullptr || message == nullptr || message->hwnd != dialog || Find(dialog) == nullptr)
        return FALSE;
    // TRUE tells the caller that the message has been dispatched already and must not be
    // dispatched again.
    DispatchMessageA(message);
    return TRUE;
}
