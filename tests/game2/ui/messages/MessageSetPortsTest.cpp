// The message sets behind the game flow's movie subtitles and the cut-scene's captions.
#include <gtest/gtest.h>

#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/DemoCaption.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageSetPorts.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

// Drives message sets through the two ports that hide them from their users: one handed straight
// to the test, the other installed in DemoCaption's static slot and used by each caption. Both
// build a set from a message list, and language 1 picks its "US" item, so a list without that item
// yields no set.
class MessageSetPortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageSet::DestroyAll();
        GameSystem.gameLanguage = 1;
        text.groups = {{"DEMO", {{0, 0, {u"HI"}, {}}}}};
    }
    void TearDown() override
    {
        MessageSet::DestroyAll();
        GameSystem.gameLanguage = saved;
    }

    // Read when the fixture is constructed, which GoogleTest does before SetUp overwrites the
    // language.
    const int32_t saved = GameSystem.gameLanguage;
    MessageText text;
    MessageImages images;
};

TEST_F(MessageSetPortsTest, MovieSubtitlesPlayTheLanguagesItemAndAreFreedByTheFlow)
{
    MovieSubtitlesPort& port = MessageSetMovieSubtitles();
    EXPECT_EQ(port.Build(images.Open(text.List({"JP"}))), nullptr) << "no item for the language: no subtitles";
    MessageSet* subtitles = port.Build(images.Open(text.List({"US"})));
    ASSERT_NE(subtitles, nullptr);
    EXPECT_TRUE(subtitles->ownImage.loaded);
    port.Start(subtitles, "DEMO");
    EXPECT_EQ(subtitles->state, kMessageSetPlaying);
    EXPECT_EQ(MessagePlaying, 1);
    port.Stop(subtitles);
    EXPECT_EQ(subtitles->FirstCue(), nullptr);
    port.Free(subtitles);
    EXPECT_EQ(MessageSet::First(), nullptr);
}

TEST_F(MessageSetPortsTest, CutSceneCaptionsPlayPauseSeekAndEndWithTheirSet)
{
    DemoCaption::SetSets(&MessageSetCutSceneCaptions());
    {
        DemoCaption caption(images.Open(text.List({"US"})));
        ASSERT_NE(caption.set, nullptr);
        auto* set = static_cast<MessageSet*>(caption.set);
        caption.state = kDemoObjectStart;
        caption.Update();
        EXPECT_EQ(set->state, kMessageSetPlaying);
        caption.Pause();
        EXPECT_EQ(set->state, kMessageSetPaused);
        caption.Resume();
        caption.Seek(2500.0f);
        EXPECT_EQ(set->clock, 2500u);
        caption.Update();
        EXPECT_EQ(caption.state, kDemoObjectPlaying) << "playing while its set plays";
        // The set is stopped behind the caption's back, so the caption must notice by itself. The
        // first step takes the set to finished and the second to idle; only then does Update move
        // the caption to ending, and one more Update finishes it.
        MessageSet::Stop(set->handle);
        MessageSet::StepAll();
        MessageSet::StepAll();
        caption.Update();
        EXPECT_EQ(caption.state, kDemoObjectEnding);
        caption.Update();
        EXPECT_EQ(caption.state, kDemoObjectFinished);
        EXPECT_EQ(MessageSet::First(), nullptr) << "the set is destroyed when the caption ends";
    }
    // With no set to wait for, the caption is finished from construction.
    DemoCaption none(images.Open(text.List({"FR"})));
    EXPECT_EQ(none.state, kDemoObjectFinished);
    // The port slot is static and would otherwise carry over into later tests.
    DemoCaption::SetSets(nullptr);
}

} // namespace
