// The interface widget base: its phases, pending changes, time-out and per-state operations.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/widgets/UiWidget.h"

namespace {

// Writes the operations it runs into a log, one letter pair per call: U/D for update/draw, then o, s or c
// for the opening, shown or closing operation.
class LoggingWidget final : public UiWidget {
public:
    std::string log;

protected:
    void UpdateOpening() override { log += "Uo "; }
    void DrawOpening() override { log += "Do "; }
    void UpdateShown() override { log += "Us "; }
    void DrawShown() override { log += "Ds "; }
    void UpdateClosing() override { log += "Uc "; }
    void DrawClosing() override { log += "Dc "; }
};

class UiWidgets : public testing::Test {
protected:
    void TearDown() override { GameFrame.framesAsFloat = 1; }

    // Updates n times; the states seen after each.
    std::string Run(int n)
    {
        std::string states;
        for (int i = 0; i < n; ++i) {
            widget.Update();
            states += char('0' + widget.phase.state);
        }
        return states;
    }

    LoggingWidget widget;
};

TEST_F(UiWidgets, OpensShowsClosesAndReopensOneFrameAfterEachRequest)
{
    EXPECT_TRUE(widget.IsClosed());
    widget.Open();
    EXPECT_EQ(widget.phase.state, UiWidget::kIdle) << "a change waits for the next update";
    // Taking the change does not advance the time: 18 more frames reach the end of the opening.
    EXPECT_EQ(Run(20), "11111111111111111112");
    EXPECT_EQ(widget.phase.duration, 180) << "shown for the shown duration";
    EXPECT_FALSE(widget.IsShown()) << "not in the first shown frame";
    EXPECT_EQ(Run(1), "2");
    EXPECT_TRUE(widget.IsShown());
    EXPECT_EQ(Run(400).find_first_not_of('2'), std::string::npos) << "shown never ends by itself";

    widget.Close();
    EXPECT_EQ(Run(20), "44444444444444444445");
    EXPECT_TRUE(widget.IsClosed());
    widget.Open();
    EXPECT_EQ(Run(1), "1") << "a closed widget opens again";

    // Opening a closing widget restarts the opening from its start.
    widget.closeDuration = 10;
    widget.phase.Set(UiWidget::kShown, 5, 180);
    widget.Close();
    Run(5);
    widget.Open();
    Run(1);
    EXPECT_EQ(widget.phase.state, UiWidget::kOpening);
    EXPECT_EQ(widget.phase.time, 0);
}

TEST_F(UiWidgets, RefusedRequestsLeaveTheWidgetAsItWas)
{
    // Open then Close in one frame: the close sees an idle widget and is refused, so the widget opens.
    widget.Open();
    widget.Close();
    EXPECT_EQ(Run(1), "1");
    // Close during the opening is ignored; the widget finishes opening and stays shown.
    Run(5);
    widget.Close();
    EXPECT_EQ(Run(14), "11111111111112");
    EXPECT_EQ(Run(30).find_first_not_of('2'), std::string::npos);
    // Open is refused while opening or shown, time-out only starts from shown.
    widget.Open();
    EXPECT_EQ(Run(1), "2");
    widget.phase.Set(UiWidget::kOpening, 3, 18);
    widget.StartTimeout();
    widget.Open();
    EXPECT_EQ(Run(1), "1");
    EXPECT_EQ(widget.phase.time, 4) << "no restart";
}

TEST_F(UiWidgets, APhaseWithoutDurationEndsOnItsFirstUpdate)
{
    widget.openDuration = 0;
    widget.shownDuration = 0;
    widget.closeDuration = 0;
    widget.Open();
    EXPECT_EQ(Run(2), "12");
    EXPECT_TRUE(widget.IsShown()) << "shown at once without a duration";
    widget.Close();
    EXPECT_EQ(Run(3), "455");
}

TEST_F(UiWidgets, TimeOutClosesAfterSixtyFramesAndTimeFollowsTheFrameDelta)
{
    widget.phase.Set(UiWidget::kShown, 0, 180);
    widget.StartTimeout();
    EXPECT_EQ(Run(1), "3");
    EXPECT_TRUE(widget.IsShown());
    EXPECT_EQ(Run(61), std::string(60, '3') + "4");

    // A tick of two frames moves every phase by two, never past its duration.
    GameFrame.framesAsFloat = 2;
    widget.phase.Set(UiWidget::kOpening, 0, 5);
    widget.Update();
    EXPECT_EQ(widget.phase.time, 2);
    widget.Update();
    widget.Update();
    EXPECT_EQ(widget.phase.time, 5);
}

TEST_F(UiWidgets, EachStateRunsItsOwnOperationsAndHiddenOnlyStopsTheDraw)
{
    struct Case {
        int32_t state;
        const char* log;
    };
    const Case cases[] = {
        {UiWidget::kIdle, ""},
        {UiWidget::kOpening, "Uo Do "},
        {UiWidget::kShown, "Us Ds "},
        {UiWidget::kShownTimeout, "Us Ds "},
        {UiWidget::kClosing, "Uc Dc "},
        {UiWidget::kClosed, ""},
    };
    for (const Case& c : cases) {
        widget.log.clear();
        widget.phase.Set(c.state, 1, 100);
        widget.Update();
        widget.Draw();
        EXPECT_EQ(widget.log, c.log) << c.state;
        widget.log.clear();
        widget.hidden = 1;
        widget.Update();
        widget.Draw();
        widget.hidden = 0;
        EXPECT_EQ(widget.log, std::string(c.log).substr(0, std::string(c.log).size() / 2)) << c.state;
    }
}

} // namespace
