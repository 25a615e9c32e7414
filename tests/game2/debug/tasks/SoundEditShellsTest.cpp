/*
 * Runs the same two tests on both sound edit shells: one walks the open and close handshake
 * through the shell's static functions, the other follows the shell's task from start to end. The
 * handshake record is static in each shell type and so outlives a test, which is why the fixture
 * resets it before and after.
 */
#include <gtest/gtest.h>

#include "DevTaskFixture.h"
#include "game2/debug/tasks/SoundEditShells.h"

namespace sound_edit_shells {

// Pairs a shell's type with its creation function, so that the typed tests reach both through one
// parameter.
struct MotionShell {
    using Type = MotionSEEdit;
    static Task* Create() { return CreateMotionSEEdit(); }
};
struct StageShell {
    using Type = StageSEEdit;
    static Task* Create() { return CreateStageSEEdit(); }
};

// Each shell with its handshake record back at its start values.
template <typename Shell>
class SoundEditShellTest : public DevTaskFixture {
protected:
    void SetUp() override
    {
        DevTaskFixture::SetUp();
        Shell::Type::handshake = SoundEditHandshake{};
    }
    void TearDown() override
    {
        Shell::Type::handshake = SoundEditHandshake{};
        DevTaskFixture::TearDown();
    }
};
using SoundEditShellKinds = ::testing::Types<MotionShell, StageShell>;
TYPED_TEST_SUITE(SoundEditShellTest, SoundEditShellKinds);

TYPED_TEST(SoundEditShellTest, OpenAndCloseEachTakeARequestAndTwoPollsThroughPhases100And200)
{
    using S = typename TypeParam::Type;
    SoundEditHandshake& h = S::handshake;
    EXPECT_EQ(S::LoadStep(), 0);
    EXPECT_FALSE(S::PollOpen()) << "no request yet";
    EXPECT_FALSE(S::RequestClose()) << "nothing to close";
    // A non-zero start value shows that the accepted open request clears the counter; each step
    // below then expects 0.
    h.counter = 9;

    // The rows share one record and depend on their order, each starting from what the last one
    // left. Phase goes 0, 100, 200 and back to 0, and open changes only on the second poll.
    // Refused requests leave both as they were.
    const struct {
        const char* what;
        bool (*call)();
        bool result;
        uint8_t open;
        int32_t phase;
    } steps[] = {
        {"request open", S::RequestOpen, true, 0, 100},
        {"request again while it runs", S::RequestOpen, false, 0, 100},
        {"first poll", S::PollOpen, false, 0, 200},
        {"close refused while opening", S::RequestClose, false, 0, 200},
        {"second poll opens", S::PollOpen, true, 1, 0},
        {"poll when open", S::PollOpen, true, 1, 0},
        {"request open when open", S::RequestOpen, false, 1, 0},
        {"request close", S::RequestClose, true, 1, 100},
        {"first close poll", S::PollClose, false, 1, 200},
        {"second close poll closes", S::PollClose, true, 0, 0},
        {"poll close when closed", S::PollClose, true, 0, 0},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.call(), step.result) << step.what;
        EXPECT_EQ(h.open, step.open) << step.what;
        EXPECT_EQ(h.phase, step.phase) << step.what;
        EXPECT_EQ(h.counter, 0) << step.what;
    }
}

TYPED_TEST(SoundEditShellTest, TheShellLivesUntilAskedToEndAndEndsItselfThen)
{
    using S = typename TypeParam::Type;
    // The base class depends on the template parameter, so Start has to be named through this and
    // marked as a template.
    Task* task = this->template Start<Task>(TypeParam::Create);
    EXPECT_EQ(task->classIndex, S::kClassIndex);
    EXPECT_EQ(task->drawPriority, 0xc1);
    EXPECT_EQ(task->updateGroup, 0x82);
    // Needed for the last check: the task pointer may not be read after the shell has ended
    // itself.
    const TaskHandle handle(task);
    for (int frame = 0; frame < 5; ++frame)
        this->Frame();
    EXPECT_EQ(task->state, kTaskActive);
    handle.RequestKill();
    // One frame is enough for the shell to act on the request.
    this->Frame();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace sound_edit_shells
