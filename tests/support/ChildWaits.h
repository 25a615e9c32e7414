#pragma once
// Waits on a child process that the kernel ends for the test: its exit (a blocking wait on a helper thread)
// and a file it makes (file-system notifications on the folders on the way to it). Nothing is looked at
// on a clock; the limit only ends a wait on a child that hangs.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace child_waits {

// The child's exit status once it has ended (it is then reaped), or false when it is still running at the
// limit (it is then left running).
inline bool WaitForExit(pid_t child, std::chrono::steady_clock::duration limit, int* status)
{
    struct Shared {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        int status = 0;
    };
    auto shared = std::make_shared<Shared>();
    std::thread waiter([child, shared] {
        int got = 0;
        const bool reaped = waitpid(child, &got, 0) == child;
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->status = reaped ? got : 0;
        shared->done = true;
        shared->ended.notify_all();
    });
    bool done = false;
    {
        std::unique_lock<std::mutex> hold(shared->lock);
        done = shared->ended.wait_for(hold, limit, [&] { return shared->done; });
        if (done)
            *status = shared->status;
    }
    // A child that ended leaves no waiter behind: a test that forks its next run at once copies no thread of
    // ours on its way out (under the user-mode emulator, a run forked so was once seen to end in the
    // emulator's own assertion as its first thread started). A child still running at the limit is the
    // caller's to kill: the waiter then reaps it and ends.
    if (done)
        waiter.join();
    else
        waiter.detach();
    return done;
}

// Whether the file appears before the child ends: true as soon as it exists; false when the child has ended
// without it (the child is not reaped) or when the limit passed.
inline bool WaitForFile(pid_t child, const std::string& path, std::chrono::steady_clock::duration limit)
{
    namespace fs = std::filesystem;
    const int notes = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    int ends[2] = {-1, -1};
    if (notes < 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return fs::exists(path);
    // The child's end, without reaping it, told through the socket; the socket outlives whichever side
    // goes first.
    std::thread([child, tell = ends[1]] {
        siginfo_t info{};
        waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT);
        send(tell, "x", 1, MSG_NOSIGNAL);
        close(tell);
    }).detach();
    // The deepest folder on the way to the file that exists now.
    const auto deepest = [&path] {
        fs::path folder = fs::path(path).parent_path();
        while (!folder.empty() && !fs::exists(folder))
            folder = folder.parent_path();
        return folder;
    };
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    bool found = false;
    for (;;) {
        // Watch the deepest folder on the way to the file; a folder made below it wakes the wait, and the next
        // pass watches that one.
        const fs::path folder = deepest();
        if (!folder.empty())
            inotify_add_watch(notes, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        if ((found = fs::exists(path)))
            break;
        // A folder made below it between the look and the watch gave the watch no event, and the file made in
        // that folder would give it none either (a start-up makes its settings folder and the settings file in
        // it at once): the next pass watches that folder rather than waiting on this one for ever.
        if (deepest() != folder)
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waits[2] = {{notes, POLLIN, 0}, {ends[0], POLLIN, 0}};
        if (poll(waits, 2, int(left.count())) <= 0)
            continue;
        if ((waits[1].revents & POLLIN) != 0) {
            found = fs::exists(path);
            break;
        }
        char drain[4096];
        while (read(notes, drain, sizeof drain) > 0) {
        }
    }
    close(ends[0]);
    close(notes);
    return found;
}

} // namespace child_waits
