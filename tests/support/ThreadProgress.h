#pragma once
// For tests that stop threads and must show that a stopped thread makes no progress, without sleeping: a
// loop that counts its passes until told to end, and a witness that lets time pass on the other threads.
// The witness runs the same kind of loop on a thread of its own; waiting until it has made a number of
// passes gives any thread that was not stopped the time to move its own count.
//
// Make the witness before the threads it watches. The user-mode emulator that runs these tests keeps one
// thread-pointer descriptor for the whole process, which every new thread rewrites; a thread that returns
// from a signal handler reloads it and from then on works with the newest thread's thread-local storage.
// A stopped thread returns from one, so no thread may be created after it while the test lasts.
#include <atomic>
#include <cstdint>
#include <thread>

struct CountingLoop {
    std::atomic<uint32_t> passes{0};
    std::atomic<bool> end{false};

    // One pass per step() call until end is set.
    template <typename Step>
    void Run(Step step)
    {
        while (!end.load(std::memory_order_relaxed)) {
            step();
            passes.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void Run()
    {
        Run([] {});
    }

    // Yields until the count has moved past count.
    void WaitBeyond(uint32_t count) const
    {
        while (passes.load() <= count)
            std::this_thread::yield();
    }
};

class ProgressWitness {
public:
    ProgressWitness() : thread([this] { loop.Run(); }) {}
    ~ProgressWitness()
    {
        loop.end = true;
        thread.join();
    }
    ProgressWitness(const ProgressWitness&) = delete;
    ProgressWitness& operator=(const ProgressWitness&) = delete;

    // Returns once the witness has made passes more passes.
    void LetOtherThreadsRun(uint32_t passes = 2000000) const { loop.WaitBeyond(loop.passes.load() + passes); }

private:
    CountingLoop loop;
    std::thread thread;
};
