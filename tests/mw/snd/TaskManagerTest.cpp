// Background tasks: queue order, cancelling queued and running tasks, and the task thread.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mw/snd/TaskManager.h"
#include "mw/snd/TaskThread.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::Task;
using mw::snd::TaskManager;
using mw::snd::TaskThread;

// Logs its name when run and a second form when dequeued, so one log shows the order of both. The
// log is held by plain pointer and must outlive the task.
class NamedTask : public Task {
public:
    NamedTask(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void Run() override { log->push_back(name); }
    void OnDequeued() override { log->push_back(name + " dequeued"); }

private:
    std::vector<std::string>* log;
    std::string name;
};

// Runs until it is asked to stop; tells when it has started and when its Run is about to return.
class StoppableTask : public Task {
public:
    // The promise can be set only once, so an instance is good for one run. The wait tests the
    // flag before sleeping, so a stop requested before the wait begins is not missed.
    void Run() override
    {
        started.set_value();
        std::unique_lock<std::mutex> hold(lock);
        wake.wait(hold, [this] { return stopRequested; });
        returned = true;
    }
    // Setting the flag under the lock keeps the change from falling between the waiter's test and
    // its sleep, where the wake-up would be lost.
    void RequestStop() override
    {
        std::lock_guard<std::mutex> hold(lock);
        stopRequested = true;
        wake.notify_all();
    }

    std::promise<void> started;
    std::atomic<bool> returned{false};

private:
    std::mutex lock;
    std::condition_variable wake;
    bool stopRequested = false;
};

TEST(TaskManager, HigherPrioritiesRunFirstAndEachPriorityInTheOrderOfAppending)
{
    // The manager is shared by the tests and is given pointers to local tasks, so each test must
    // leave the queue empty.
    TaskManager& tasks = TaskManager::GetInstance();
    std::vector<std::string> log;
    NamedTask low1(&log, "0a"), low2(&log, "0b"), mid1(&log, "1a"), mid2(&log, "1b"), high1(&log, "2a"),
        high2(&log, "2b");
    tasks.Enqueue(&low1, 0);
    tasks.Enqueue(&mid1, 1);
    tasks.Enqueue(&high1, 2);
    tasks.Enqueue(&low2, 0);
    tasks.Enqueue(&high2, 2);
    tasks.Enqueue(&mid2, 1);
    EXPECT_TRUE(high1.IsBusy());
    EXPECT_TRUE(tasks.IsQueued(1, &mid2));
    EXPECT_EQ(tasks.PeekNext(), &high1);
    tasks.Requeue(&low2, 1); // now behind mid2
    while (tasks.RunNext() != nullptr) {
    }
    // 0b was requeued from priority 0 to the end of priority 1, so it runs after 1b and before 0a,
    // which was appended ahead of it.
    EXPECT_EQ(log, (std::vector<std::string>{"2a", "2b", "1a", "1b", "0b", "0a"}));
    EXPECT_FALSE(high1.IsBusy());
    EXPECT_EQ(tasks.GetCurrentTask(), nullptr);

    PanicCapture capture;
    tasks.Enqueue(&low1, 3);
    EXPECT_EQ(tasks.PeekNext(), nullptr) << "a priority out of range queues nothing";
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("priority is out of bounds(3)\n0 <= priority < 3 not satisfied."),
        std::string::npos);
}

TEST(TaskManager, ACancelledTaskIsToldOnceAndNeverRunsAndCancellingTheRunningOneWaitsForItsEnd)
{
    TaskManager& tasks = TaskManager::GetInstance();
    std::vector<std::string> log;
    NamedTask a(&log, "a"), b(&log, "b"), c(&log, "c");
    tasks.Enqueue(&a, 1);
    tasks.Enqueue(&b, 0);
    tasks.Cancel(&a);
    tasks.Cancel(&a); // no longer queued: nothing
    EXPECT_FALSE(a.IsBusy());
    tasks.Enqueue(&c, 2);
    tasks.CancelAll(); // nothing runs: returns at once
    while (tasks.RunNext() != nullptr) {
    }
    // CancelAll tells b before c, although c has the higher priority.
    EXPECT_EQ(log, (std::vector<std::string>{"a dequeued", "b dequeued", "c dequeued"}));

    StoppableTask running;
    tasks.Enqueue(&running, 1);
    std::thread worker([&] { tasks.RunNext(); });
    // Without this wait, Cancel could find the task still queued and take it out, and the running
    // case would go untested.
    running.started.get_future().wait();
    EXPECT_EQ(tasks.GetCurrentTask(), &running);
    tasks.Cancel(&running);
    EXPECT_TRUE(running.returned.load()) << "Cancel returned before the running task's Run";
    EXPECT_EQ(tasks.GetCurrentTask(), nullptr);
    worker.join();
}

class ThreadNameTask : public Task {
public:
    // The name is read on the thread that runs the task and passed to the test as a std::string,
    // since the local array ends with Run.
    void Run() override
    {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        ran.set_value(name);
    }
    std::promise<std::string> ran;
};

TEST(TaskThread, RunsQueuedTasksOnItsOwnNamedThreadUntilDestroyed)
{
    TaskThread& thread = TaskThread::GetInstance();
    ASSERT_TRUE(thread.Create(3, nullptr, 0));
    ASSERT_TRUE(thread.Create(3, nullptr, 0)) << "a running thread is replaced";
    ThreadNameTask task;
    std::future<std::string> ran = task.ran.get_future();
    TaskManager::GetInstance().Enqueue(&task, 0);
    EXPECT_EQ(ran.get(), "NWTaskThread");
    thread.Destroy();
    EXPECT_FALSE(thread.IsCreated());
    thread.Destroy(); // not running: nothing
}

TEST(Task, DestroyedWhileQueuedIsReported)
{
    // The report comes from the task's destructor at the inner closing brace, so the capture is
    // built outside that scope.
    PanicCapture capture;
    {
        std::vector<std::string> log;
        NamedTask task(&log, "t");
        TaskManager::GetInstance().Enqueue(&task, 0);
        // Taking the task out first keeps the manager from holding a pointer to a destroyed
        // object; busy is then set by hand.
        TaskManager::GetInstance().Cancel(&task);
        task.busy = true; // as if it had been left queued
    }
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("MW:Failed assertion ! mBusyFlag"), std::string::npos);
}

} // namespace
