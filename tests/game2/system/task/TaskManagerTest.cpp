#include <gtest/gtest.h>

#include <vector>

#include "game2/system/task/Task.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/RecordingTask.h"

namespace {

constexpr int32_t kSnow = 71;       // draw priority 96, update group 128
constexpr int32_t kSwordLaser = 9;  // draw priority 96, update group 130
constexpr int32_t kMenuTask = 45;   // draw priority 205, update group 127

class TaskSystem : public ::testing::Test {
public:
    void SetUp() override { TaskManager::Init(); }
    void TearDown() override
    {
        for (const TaskHandle& handle : made)
            handle.Kill();
        TaskManager::Flush();
    }

    RecordingTask* Make(const char* name, int32_t classIndex = kSnow)
    {
        auto* task = new RecordingTask(classIndex, name, &log);
        made.emplace_back(task);
        return task;
    }

    // One tick of the game step: the draw pass, then the update pass.
    void Tick()
    {
        TaskManager::DrawPass();
        TaskManager::UpdatePass();
    }

    TaskLog log;
    std::vector<TaskHandle> made;
};

TEST_F(TaskSystem, UpdatesRunByGroupThenNewestBatchFirstInConstructionOrder)
{
    Make("A");
    Make("B");
    Make("M", kMenuTask);
    Make("S", kSwordLaser);
    TaskManager::UpdatePass();
    EXPECT_EQ(log.Take(), "M.U A.U B.U S.U");

    // A later batch goes ahead of the tasks already in the group, still in its own construction order.
    Make("C");
    Make("D");
    TaskManager::UpdatePass();
    EXPECT_EQ(log.Take(), "M.U C.U D.U A.U B.U S.U");
}

TEST_F(TaskSystem, TaskMadeInAnUpdateWaitsForTheNextPasses)
{
    RecordingTask* a = Make("A");
    a->context = this;
    a->onUpdate = [](RecordingTask& self) {
        static_cast<TaskSystem*>(self.context)->Make("B", kMenuTask);
        self.onUpdate = nullptr;
    };
    Tick();
    // B's group (127) comes before A's, yet B waits for the flush at the end of the pass.
    EXPECT_EQ(log.Take(), "A.D A.U");
    Tick();
    EXPECT_EQ(log.Take(), "A.D B.D B.U A.U");
}

TEST_F(TaskSystem, KilledTasksAreSkippedAndFreedAtTheFlush)
{
    RecordingTask* a = Make("A");
    RecordingTask* b = Make("B");
    RecordingTask* c = Make("C");
    a->context = b;
    a->onUpdate = [](RecordingTask& self) {
        static_cast<RecordingTask*>(self.context)->Kill();
        self.onUpdate = nullptr;
    };
    c->onUpdate = [](RecordingTask& self) {
        self.Kill();
        // A killed task stays a valid handle until the flush that frees it.
        EXPECT_TRUE(TaskHandle(&self).IsValid());
    };
    const TaskHandle handleB(b);
    const TaskHandle handleC(c);
    TaskManager::UpdatePass();
    EXPECT_EQ(log.Take(), "A.U B.K C.U C.K");
    EXPECT_FALSE(handleB.IsValid());
    EXPECT_FALSE(handleC.IsValid());
    Tick();
    EXPECT_EQ(log.Take(), "A.D A.U");
}

TEST_F(TaskSystem, KillingAPendingTaskFreesItAtOnce)
{
    RecordingTask* a = Make("A");
    const TaskHandle handle(a);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(handle.Kill());
    EXPECT_EQ(log.Take(), "A.K");
    EXPECT_FALSE(handle.IsValid());
    // A second kill through the stale handle touches nothing and still reports true.
    EXPECT_TRUE(handle.Kill());
    Tick();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(TaskSystem, ActiveTaskKilledOutsideAPassStaysValidUntilTheFlush)
{
    RecordingTask* a = Make("A");
    TaskManager::Flush();
    const TaskHandle handle(a);
    a->Kill();
    a->Kill();
    EXPECT_EQ(log.Take(), "A.K");
    EXPECT_TRUE(handle.IsValid());
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
}

// Readers skip re-checking their handles while the kill count stands still, so every way a handle can go
// stale must move it, and nothing else may make it look unchanged.
TEST_F(TaskSystem, TheKillCountMovesWithEveryKillAndWithInit)
{
    RecordingTask* active = Make("A");
    Tick();
    const uint32_t start = TaskManager::KillCount();
    Tick();
    RecordingTask* pending = Make("P");
    EXPECT_EQ(TaskManager::KillCount(), start) << "passes and new tasks kill nothing";

    active->Kill();
    EXPECT_EQ(TaskManager::KillCount(), start + 1) << "an active task's kill";
    pending->Kill();
    EXPECT_EQ(TaskManager::KillCount(), start + 2) << "a pending task's kill";
    active->Kill();
    TaskManager::Flush();
    EXPECT_EQ(TaskManager::KillCount(), start + 2) << "a second kill and the free are not kills";

    RecordingTask* forgotten = Make("F");
    const TaskHandle handle(forgotten);
    TaskManager::Init();
    EXPECT_NE(TaskManager::KillCount(), start + 2) << "Init forgets every task";
    EXPECT_FALSE(handle.IsValid());
    // The lone pending task's links are its own, so killing it still frees it.
    forgotten->Kill();
}

TEST_F(TaskSystem, HandlesCompareTheSerial)
{
    RecordingTask* a = Make("A");
    RecordingTask* b = Make("B");
    EXPECT_EQ(b->serial, a->serial + 1);
    EXPECT_EQ(TaskManager::NextSerial(), b->serial + 1);
    TaskHandle stale(a);
    ++stale.serial;
    EXPECT_FALSE(stale.IsValid());
    EXPECT_FALSE(TaskHandle().IsValid());
    stale.RequestKill();
    EXPECT_EQ(a->killRequest, 0);
    TaskHandle(a).RequestKill();
    EXPECT_EQ(a->killRequest, 1);
}

TEST_F(TaskSystem, KillRequestSetDuringDrawEndsTheTaskAtItsNextUpdate)
{
    RecordingTask* a = Make("A");
    a->honoursKillRequest = true;
    a->onDraw = [](RecordingTask& self) { TaskHandle(&self).RequestKill(); };
    const TaskHandle handle(a);
    TaskManager::Flush();
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D");
    EXPECT_TRUE(handle.IsValid());
    TaskManager::UpdatePass();
    EXPECT_EQ(log.Take(), "A.U A.K");
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(TaskSystem, DrawsEachPriorityOnceThroughTheRightOperation)
{
    Make("A")->SetDrawPriority(100);
    RecordingTask* b = Make("B");
    b->SetDrawPriority(50);
    b->drawPriority2 = 150;
    RecordingTask* c = Make("C");
    c->SetDrawPriority(120);
    c->drawPriority2 = 120;
    RecordingTask* hidden = Make("H");
    hidden->drawEnabled = 2; // only exactly 1 draws
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "B.D A.D C.D B.D2");
}

TEST_F(TaskSystem, SetDrawPriorityRelinksAndRefusesWhatItMust)
{
    RecordingTask* a = Make("A");
    RecordingTask* b = Make("B");
    b->drawPriority2 = 150;
    TaskManager::Flush();

    a->SetDrawPriority(255);
    b->killRequest = 1;
    b->SetDrawPriority(10);
    b->killRequest = 0;
    EXPECT_EQ(a->drawPriority, 96);
    EXPECT_EQ(b->drawPriority, 96);

    // Moving onto the second priority leaves one link there; moving off again restores both.
    b->SetDrawPriority(150);
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D B.D");
    b->SetDrawPriority(200);
    a->SetDrawPriority(210);
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "B.D2 B.D A.D");
}

TEST_F(TaskSystem, DrawPassStepsPastATaskMovedAwayBeforeItsTurn)
{
    RecordingTask* a = Make("A");
    RecordingTask* b = Make("B");
    Make("C");
    a->context = b;
    a->onDraw = [](RecordingTask& self) {
        static_cast<RecordingTask*>(self.context)->SetDrawPriority(150);
        self.onDraw = nullptr;
    };
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D C.D B.D");
}

// A draw callback's argument: it logs "cb" and its text, then queues its follow-up, if any.
struct Note {
    TaskLog* log;
    const char* text;
    Note* followUp = nullptr;
    int32_t followUpPriority = 0;
};

void LogNote(void* argument)
{
    auto* note = static_cast<Note*>(argument);
    note->log->Add("cb", note->text);
    if (note->followUp != nullptr) {
        EXPECT_TRUE(TaskManager::QueueDrawCallback(note->followUpPriority, LogNote, note->followUp));
    }
}

TEST_F(TaskSystem, CallbacksRunAfterTheTasksOfTheirPriorityEarlyTableFirst)
{
    RecordingTask* a = Make("A");
    a->SetDrawPriority(190);
    Make("Z")->SetDrawPriority(191);
    Note early{&log, "190early"};
    Note late{&log, "190late"};
    Note first{&log, "10"};
    a->context = &early;
    a->onUpdate = [](RecordingTask& self) {
        EXPECT_TRUE(TaskManager::QueueDrawCallback(190, LogNote, self.context));
        self.onUpdate = nullptr;
    };
    TaskManager::UpdatePass();
    log.Take();
    EXPECT_TRUE(TaskManager::QueueDrawCallback(190, LogNote, &late));
    EXPECT_TRUE(TaskManager::QueueDrawCallback(10, LogNote, &first));
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "cb10 A.D cb190early cb190late Z.D");

    // The late table empties with its pass; the early table waits for the next update pass.
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D cb190early Z.D");
    TaskManager::UpdatePass();
    log.Take();
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D Z.D");
}

TEST_F(TaskSystem, CallbacksQueuedDuringTheDrawPassRunAtOnceOrLaterInIt)
{
    RecordingTask* a = Make("A");
    a->SetDrawPriority(150);
    Make("B")->SetDrawPriority(160);
    // From a draw at 150: one at 100 runs at once, and the one it queues at 150 runs after the tasks of 150.
    Note same{&log, "150"};
    Note past{&log, "100", &same, 150};
    a->context = &past;
    a->onDraw = [](RecordingTask& self) { EXPECT_TRUE(TaskManager::QueueDrawCallback(100, LogNote, self.context)); };
    // Queued before the pass; the one it queues at its own priority still runs in this pass.
    Note chained{&log, "chained"};
    Note before{&log, "before", &chained, 150};
    EXPECT_TRUE(TaskManager::QueueDrawCallback(150, LogNote, &before));
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "A.D cb100 cbbefore cb150 cbchained B.D");
}

TEST_F(TaskSystem, LateCallbacksQueuedOutsideThePassesAreDiscardedByAnUpdatePass)
{
    Note note{&log, "x"};
    EXPECT_TRUE(TaskManager::QueueDrawCallback(5, LogNote, &note));
    TaskManager::UpdatePass();
    TaskManager::DrawPass();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(TaskSystem, EachCallbackTableRefusesThe257thEntry)
{
    int calls = 0;
    const TaskDrawCallback count = [](void* argument) { ++*static_cast<int*>(argument); };
    // Late table, outside the passes.
    for (uint32_t i = 0; i < TaskManager::kCallbackCapacity; ++i)
        ASSERT_TRUE(TaskManager::QueueDrawCallback(int32_t(i % 256), count, &calls));
    EXPECT_FALSE(TaskManager::QueueDrawCallback(0, count, &calls));
    TaskManager::DrawPass();
    EXPECT_EQ(calls, 256);

    // Early table, during an update pass.
    RecordingTask* a = Make("A");
    static int earlyCalls = 0;
    static bool refused = false;
    a->onUpdate = [](RecordingTask& self) {
        for (uint32_t i = 0; i < TaskManager::kCallbackCapacity; ++i)
            TaskManager::QueueDrawCallback(255, [](void*) { ++earlyCalls; }, nullptr);
        refused = !TaskManager::QueueDrawCallback(3, [](void*) { ++earlyCalls; }, nullptr);
        self.onUpdate = nullptr;
    };
    TaskManager::UpdatePass();
    EXPECT_TRUE(refused);
    TaskManager::DrawPass();
    EXPECT_EQ(earlyCalls, 256);
}

} // namespace
