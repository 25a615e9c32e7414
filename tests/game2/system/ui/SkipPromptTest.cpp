/*
 * Plays button presses into the skip prompt and checks its state, its fade and the sound it makes.
 * The first press shows the prompt, and a second one while it is shown asks for the skip; if time
 * runs out first, it hides again. The pad, the sound slots and the task manager are global, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/task/TaskManager.h"
#include "game2/system/ui/SkipPrompt.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class SkipPromptTest : public testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        GcPad::State() = GcPadState();
        SetGameSoundSlots(&sounds);
    }
    void TearDown() override
    {
        SetGameSoundSlots(nullptr);
        GcPad::State() = GcPadState();
        TaskManager::Init();
    }
    void Update(int32_t pressed = -1)
    {
        // A trigger lasts for one update. Left set, it would count as a second press on the next
        // update and request the skip. A negative value means no button.
        if (pressed >= 0)
            GcPad::State().buttons[pressed].trigger = 1;
        prompt.Update();
        if (pressed >= 0)
            GcPad::State().buttons[pressed].trigger = 0;
    }

    FakeGameSoundSlots sounds;
    SkipPrompt prompt;
};

TEST(SkipPromptImage, TheImageNameCarriesTheLanguageAndTheRegion)
{
    // Languages 0, 1 and 9 share the plain name, so a number without an image of its own still
    // gets a usable one.
    const struct {
        int32_t language;
        const char* name;
    } cases[] = {{3, "2x_ci_skip_F01_EU_x.BIN"}, {0, "2x_ci_skip01_x.BIN"}, {1, "2x_ci_skip01_x.BIN"},
                 {2, "2x_ci_skip_G01_x.BIN"},    {7, "2x_ci_skip_T01_x.BIN"}, {9, "2x_ci_skip01_x.BIN"}};
    for (const auto& c : cases)
        EXPECT_EQ(SkipPromptImageName(c.language), c.name) << c.language;
}

TEST_F(SkipPromptTest, APressShowsItFadingInOver32FramesAndASecondPressRequestsTheSkip)
{
    Update(kGcPadA);
    EXPECT_EQ(prompt.state, SkipPrompt::kShown);
    // The update with the press already counts as the first fade step. Alpha rises by 8 a frame: 8
    // after one, 248 after 31, and the 256 of the 32nd is held at 255.
    std::vector<int32_t> alphas{prompt.alpha};
    for (int i = 0; i < 31; ++i) {
        Update();
        alphas.push_back(prompt.alpha);
    }
    EXPECT_EQ(alphas.front(), 8);
    EXPECT_EQ(alphas[30], 248);
    EXPECT_EQ(alphas[31], 255) << "full after 32 frames";
    Update(kGcPadStartAgain);
    EXPECT_EQ(prompt.state, SkipPrompt::kSkipRequested);
    EXPECT_EQ(prompt.fade, SkipPrompt::kFadeHeld);
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"play 399 category 0"});

    // Blocked, a press shows nothing.
    SkipPrompt blocked;
    blocked.blocked = 1;
    // The helper updates the fixture's prompt, so the trigger is set by hand here and left for
    // TearDown to clear.
    GcPad::State().buttons[kGcPadA].trigger = 1;
    blocked.Update();
    EXPECT_EQ(blocked.state, SkipPrompt::kHidden);
}

TEST_F(SkipPromptTest, APressAsTheThreeSecondsRunOutSoundsButRequestsNoSkip)
{
    Update(kGcPadB);
    // 180 updates are three seconds at 60 a second. The prompt is still shown after them, so the
    // timeout falls in the same update as the next press.
    for (int i = 0; i < 180; ++i)
        Update();
    ASSERT_EQ(prompt.state, SkipPrompt::kShown);
    ASSERT_EQ(prompt.framesShown, 180);
    Update(kGcPadStartAgain);
    // The timeout wins over the press: the sound has played, but the state ends hidden.
    EXPECT_EQ(prompt.state, SkipPrompt::kHidden);
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"play 399 category 0"}) << "399 played";
    EXPECT_EQ(prompt.fade, SkipPrompt::kFadeOut);
    for (int i = 0; i < 40; ++i)
        Update();
    EXPECT_EQ(prompt.alpha, 0);
    EXPECT_EQ(prompt.fade, SkipPrompt::kFadeOff);
}

} // namespace
