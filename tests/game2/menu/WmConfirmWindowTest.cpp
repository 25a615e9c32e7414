// The menus' yes/no box: answers by type with their sounds, the answer seen for exactly one frame, cancel
// stepping from yes to no before declining, the thank-you message after a purchase, and input held while
// the stage does not take it.
#include <algorithm>

#include "WmMenuFixture.h"
#include "game2/menu/WmConfirmWindow.h"

namespace {

class WmConfirmWindowTest : public WmMenuFixture {
protected:
    // Opens the box and runs it to its asking state.
    void OpenAsking(int32_t type)
    {
        box.Open(type);
        for (int i = 0; i < 14 && box.timer.state != WmConfirmWindow::kAsking; ++i)
            box.Update();
        ASSERT_EQ(box.timer.state, WmConfirmWindow::kAsking);
        TakeSounds();
    }
    // One frame with the buttons pressed; the status the owner reads right after.
    int32_t Frame(std::initializer_list<int32_t> buttons = {})
    {
        PressOnce(buttons);
        box.Update();
        Release();
        return box.status;
    }

    WmConfirmWindow box;
};

TEST_F(WmConfirmWindowTest, EachTypesAnswerShowsForExactlyTheFrameItWasGivenWithItsSound)
{
    struct Case {
        const char* what;
        int32_t type;
        bool yes;
        int32_t status;
        std::vector<int32_t> sounds;
        bool positioned; // the not-bought sound at the player
    };
    for (const Case& c : {
             Case{"buy yes", WmConfirmWindow::kBuy, true, WmConfirmWindow::kAccepted, {513}, false},
             Case{"buy no", WmConfirmWindow::kBuy, false, WmConfirmWindow::kDeclined, {396, 668}, true},
             Case{"refused buy yes", WmConfirmWindow::kBuyRefused, true, WmConfirmWindow::kStatusOpen, {398}, false},
             Case{"refused buy no", WmConfirmWindow::kBuyRefused, false, WmConfirmWindow::kDeclined, {396}, false},
             Case{"change yes", WmConfirmWindow::kChange, true, WmConfirmWindow::kAccepted, {395}, false},
             Case{"ready no", WmConfirmWindow::kReady, false, WmConfirmWindow::kDeclined, {396}, false},
         }) {
        SCOPED_TRACE(c.what);
        box.thankYouAfterPurchase = 0;
        OpenAsking(c.type);
        if (c.yes) {
            Frame({kGcPadAnyLeft});
            ASSERT_EQ(box.choice, 1);
            TakeSounds();
        }
        EXPECT_EQ(Frame({kGcPadConfirm}), c.status);
        const bool positioned = std::any_of(sound.calls.begin(), sound.calls.end(), [](const std::string& call) {
            return call.rfind("play 668 at 1,2,3", 0) == 0;
        });
        EXPECT_EQ(TakeSounds(), c.sounds);
        EXPECT_EQ(positioned, c.positioned);
        EXPECT_EQ(Frame(), WmConfirmWindow::kStatusOpen) << "the answer is gone the next frame";
        if (c.status == WmConfirmWindow::kStatusOpen) {
            EXPECT_EQ(box.timer.state, WmConfirmWindow::kAsking) << "a refused yes keeps the box asking";
        } else {
            for (int i = 0; i < 12; ++i)
                Frame();
            EXPECT_EQ(box.status, WmConfirmWindow::kStatusClosed);
            EXPECT_FALSE(box.IsOpen());
        }
        box.timer.Set(WmConfirmWindow::kClosed, 0, 0);
        box.status = 0;
        TakeSounds();
    }
}

TEST_F(WmConfirmWindowTest, CancelOnYesFirstMovesToNoAndASecondCancelDeclinesWithoutThePositionedSoundWhenSuppressed)
{
    world.suppressed = true;
    OpenAsking(WmConfirmWindow::kBuy);
    Frame({kGcPadAnyLeft});
    TakeSounds();
    EXPECT_EQ(Frame({kGcPadCancel}), WmConfirmWindow::kStatusOpen);
    EXPECT_EQ(box.choice, 0);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{396});
    EXPECT_EQ(Frame({kGcPadCancel}), WmConfirmWindow::kDeclined);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{396}) << "one back sound, no sound at the player";
}

TEST_F(WmConfirmWindowTest, APurchaseClosesReopensWithTheThankYouForSixtyFramesAndClosesAgain)
{
    OpenAsking(WmConfirmWindow::kBuy);
    Frame({kGcPadAnyLeft});
    ASSERT_EQ(Frame({kGcPadConfirm}), WmConfirmWindow::kAccepted);
    // The states seen after each frame, as runs of (state, frames).
    std::vector<std::pair<int32_t, int>> runs;
    for (int i = 0; i < 110; ++i) {
        Frame();
        if (runs.empty() || runs.back().first != box.timer.state)
            runs.push_back({box.timer.state, 0});
        ++runs.back().second;
        if (box.timer.state == WmConfirmWindow::kMessage) {
            EXPECT_EQ(box.type, WmConfirmWindow::kThankYou);
            EXPECT_EQ(box.labelCount, 1) << "the thank-you is one line";
        }
    }
    // Each change is taken at the start of the frame after it was asked for: 12 frames closing, the
    // reopening, the 60 frames of the message after its first, and 12 frames closing again.
    const std::vector<std::pair<int32_t, int>> expected = {
        {WmConfirmWindow::kClosing, 12}, {WmConfirmWindow::kClosed, 1}, {WmConfirmWindow::kOpening, 13},
        {WmConfirmWindow::kMessage, 61}, {WmConfirmWindow::kClosing, 12}, {WmConfirmWindow::kClosed, 11}};
    EXPECT_EQ(runs, expected);
}

TEST_F(WmConfirmWindowTest, TheBoxTakesNoInputWhileTheStageDoesNotAndOpensWithItsSoundOnce)
{
    box.Open(WmConfirmWindow::kChange);
    std::vector<int32_t> sounds;
    for (int i = 0; i < 14; ++i)
        box.Update();
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{512});
    EXPECT_EQ(box.openProgress, 1.0f);
    EXPECT_EQ(box.labelCount, 3);
    world.inputAllowed = false;
    EXPECT_EQ(Frame({kGcPadAnyLeft, kGcPadConfirm}), WmConfirmWindow::kStatusOpen);
    EXPECT_EQ(box.choice, 0);
    EXPECT_TRUE(TakeSounds().empty());
}

} // namespace
