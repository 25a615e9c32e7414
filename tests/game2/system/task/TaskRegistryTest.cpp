/*
 * Checks the global class table by value and then uses it to drive the task manager's loader walk.
 * The first two tests read the table as it stands: the record after the last class, a sample of
 * rows, and totals by column that catch a change in a row outside the sample. The walk needs
 * predictable loaders, so its fixture overwrites a few function pointers in the shared table,
 * resets the manager and puts the whole table back afterwards. The replacement loaders append to
 * one global string, which makes the order of requests and polls a plain text comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

TEST(TaskRegistry, HoldsEveryClassAndAZeroTerminator)
{
    // Indexing with the class count reads one record past the last class, so the array has to be
    // at least one longer than the count.
    const TaskClassInfo& end = TaskRegistry[kTaskClassCount];
    EXPECT_EQ(end.category, 0u);
    EXPECT_EQ(end.name, nullptr);
    EXPECT_EQ(end.drawPriority, 0);
    EXPECT_EQ(end.drawPriority2, 0);
    EXPECT_EQ(end.updateGroup, 0);
    EXPECT_EQ(end.loadRequest, nullptr);
    EXPECT_EQ(end.loadPoll, nullptr);

    struct Case {
        int32_t index;
        const char* name;
        uint32_t category;
        int32_t drawPriority;
        int32_t updateGroup;
        bool loaders;
    };
    // Names are not unique: "Smoke" is both 18 and 133, with different categories and update
    // groups. A row is therefore identified by its index here, and the name is just one more
    // checked column.
    const Case cases[] = {
        {0, "TTest", 1, 192, 128, false},        {6, "BaseSetup", 0, 192, 128, false},
        {7, "MAIN", 2, 64, 128, false},          {8, "BlackPlane", 3, 222, 130, true},
        {10, "SlhTrack", 3, 96, 129, true},      {18, "Smoke", 3, 96, 130, true},
        {43, "MotionSEEdit", 1, 193, 130, false}, {44, "ScriptTask", 0, 206, 128, false},
        {45, "MenuTask", 0, 205, 127, false},    {47, "DEMO", 0, 32, 129, false},
        {64, "Monokuro", 3, 221, 64, true},      {73, "JobMission", 0, 217, 130, false},
        {108, "SonicWave", 0, 189, 189, false},  {113, "SlashHit", 3, 96, 128, true},
        {120, "Bloom", 0, 191, 128, false},      {133, "Smoke", 0, 96, 128, true},
        {150, "GSysMes", 3, 212, 128, false},    {158, "ZidirorUdave", 1, 64, 128, false},
        {164, "BwFirstTitle", 3, 192, 128, false}, {165, "DebugMenu", 1, 192, 128, false},
    };
    for (const Case& c : cases) {
        const TaskClassInfo& info = TaskRegistry[c.index];
        // The checks in this loop do not stop at a failure, so the trace is what ties each message
        // to its row.
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(info.name, c.name);
        EXPECT_EQ(info.category, c.category);
        EXPECT_EQ(info.drawPriority, c.drawPriority);
        EXPECT_EQ(info.drawPriority2, -1);
        EXPECT_EQ(info.updateGroup, c.updateGroup);
        EXPECT_EQ(info.loadRequest != nullptr, c.loaders);
        EXPECT_EQ(info.loadPoll != nullptr, c.loaders);
    }
}

TEST(TaskRegistry, ClassCountsByColumn)
{
    int withLoaders = 0;
    // Reading a missing key from these maps yields 0, so a combination that vanishes from the
    // table shows up as a wrong count.
    std::map<std::pair<int32_t, int32_t>, int> priorityAndGroup;
    std::map<uint32_t, int> categories;
    for (int32_t i = 0; i < kTaskClassCount; ++i) {
        const TaskClassInfo& info = TaskRegistry[i];
        ASSERT_NE(info.name, nullptr) << i;
        EXPECT_EQ(info.loadRequest != nullptr, info.loadPoll != nullptr) << i;
        withLoaders += info.loadRequest != nullptr;
        ++priorityAndGroup[{info.drawPriority, info.updateGroup}];
        ++categories[info.category];
    }
    EXPECT_EQ(withLoaders, 60);
    EXPECT_EQ((priorityAndGroup[{96, 128}]), 59);
    EXPECT_EQ((priorityAndGroup[{96, 130}]), 33);
    // The four category counts add up to 166, which agrees with a highest sampled index of 165
    // counted from 0. Adding or removing a class changes these sums.
    EXPECT_EQ(categories[1], 11);
    EXPECT_EQ(categories[2], 1);
    EXPECT_EQ(categories[3], 63);
    EXPECT_EQ(categories[0], 91);
}

// Loaders that log their calls; the poll of class 8 reports done on its third call.
std::string g_walk;
int g_polls8 = 0;

class ClassLoaderWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the first pointer below is replaced, or TearDown would
        // restore the test's loaders.
        memcpy(saved, TaskRegistry, sizeof(saved));
        g_walk.clear();
        g_polls8 = 0;
        // This request returns false and the one of class 9 returns true, yet the expected walk
        // polls both, so neither result skips the poll.
        TaskRegistry[8].loadRequest = [] {
            g_walk += "R8 ";
            return false;
        };
        TaskRegistry[8].loadPoll = [] {
            g_walk += "P8 ";
            return ++g_polls8 == 3;
        };
        TaskRegistry[9].loadRequest = [] {
            g_walk += "R9 ";
            return true;
        };
        TaskRegistry[9].loadPoll = [] {
            g_walk += "P9 ";
            return true;
        };
        // A class with a request and no poll moves on at once.
        TaskRegistry[0].loadRequest = [] {
            g_walk += "R0 ";
            return true;
        };
        // Init puts the walk back at its start, in the running state and at the request step,
        // whatever an earlier test left behind.
        TaskManager::Init();
    }
    void TearDown() override { memcpy(TaskRegistry, saved, sizeof(saved)); }

    TaskClassInfo saved[kTaskRegistryRecords];
};

TEST_F(ClassLoaderWalk, RunsEachLoaderInOrderAndEndsDone)
{
    EXPECT_EQ(TaskManager::LoaderStateValue(), TaskManager::kLoadersRunning);
    EXPECT_EQ(TaskManager::LoaderStepValue(), TaskManager::kLoaderRequest);
    TaskManager::RunClassLoaders();
    // One call carries the walk to its end. Class 0 has no poll and yields just R0, class 8 is
    // polled until its third call returns true, and then class 9 has its turn.
    EXPECT_EQ(g_walk, "R0 R8 P8 P8 P8 R9 P9 ");
    EXPECT_EQ(TaskManager::LoaderStateValue(), TaskManager::kLoadersDone);
    EXPECT_EQ(TaskManager::LoaderIndex(), 0);
    EXPECT_EQ(TaskManager::LoaderStepValue(), 0);

    g_walk.clear();
    // Once the state is done, a further call reaches no loader.
    TaskManager::RunClassLoaders();
    EXPECT_EQ(g_walk, "");
}

} // namespace
