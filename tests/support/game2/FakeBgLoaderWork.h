#pragma once
// The background loader's work, recorded: "B<n>" model build, "M<n>" motion bind (n is the model), "C<n>"
// motion conversion, "S" sound archive step and "Z" the loader's sleep, space-separated, where n is the
// number a test's stand-in pointer was made from. Its Sleep is the loader's sleep seam with a handshake:
// the loader thread's n-th sleep waits until the test has allowed n, and the test waits for sleeps to
// happen, so a test steps the thread pass by pass without timing.
#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "game2/system/loader/BgLoader.h"

template <typename T>
T* StandIn(uintptr_t n)
{
    return reinterpret_cast<T*>(n);
}

class FakeBgLoaderWork : public BgLoaderWork {
public:
    void BuildModel(Model* model) override
    {
        Record("B", uintptr_t(model));
        if (onBuild)
            onBuild(model);
    }
    void BindMotion(const MotionBindRequest& request) override
    {
        Record("M", uintptr_t(request.model));
        lastBind = request;
        if (onBind)
            onBind(request);
    }
    void ConvertMotion(Motion* motion) override { Record("C", uintptr_t(motion)); }
    void StepSoundArchive() override { Record("S", 0); }

    // Hand to the loader as its sleep: [&work] { work.Sleep(); }.
    void Sleep()
    {
        std::unique_lock<std::mutex> hold(mutex);
        Add("Z");
        const uint64_t mine = ++sleeps;
        changed.notify_all();
        changed.wait(hold, [&] { return open || allowed >= mine; });
    }
    void WaitForSleeps(uint64_t count)
    {
        std::unique_lock<std::mutex> hold(mutex);
        changed.wait(hold, [&] { return sleeps >= count; });
    }
    void AllowSleeps(uint64_t count)
    {
        std::lock_guard<std::mutex> hold(mutex);
        allowed += count;
        changed.notify_all();
    }
    // Sleeps return at once from now on.
    void Open()
    {
        std::lock_guard<std::mutex> hold(mutex);
        open = true;
        changed.notify_all();
    }

    std::string Take()
    {
        std::lock_guard<std::mutex> hold(mutex);
        return std::exchange(log, std::string());
    }
    std::string ThreadName()
    {
        std::lock_guard<std::mutex> hold(mutex);
        return threadName;
    }

    std::function<void(Model*)> onBuild;
    std::function<void(const MotionBindRequest&)> onBind;
    MotionBindRequest lastBind{};

private:
    void Record(const char* kind, uintptr_t n)
    {
        std::lock_guard<std::mutex> hold(mutex);
        Add(n != 0 ? kind + std::to_string(n) : std::string(kind));
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        threadName = name;
    }
    void Add(const std::string& entry)
    {
        if (!log.empty())
            log += ' ';
        log += entry;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::string log;
    std::string threadName;
    uint64_t sleeps = 0;
    uint64_t allowed = 0;
    bool open = false;
};
