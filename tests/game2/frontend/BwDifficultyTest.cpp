// The difficulty choice: two or three levels by the unlock word, the darkening and slide-in, a cursor that
// stops at the ends, the description fading after 91 still frames, and the decision stored before the
// screen slides out, brightens and ends, resuming the cut-scene it paused.
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/frontend/BwDifficulty.h"
#include "game2/system/sysmes/SysFont.h"

namespace {

// The levels and their descriptions as the English table words them.
const char* const kDifficultyNames[3] = {"SWEET", "MILD", "BITTER"};
// Indexed by level, like the names above, and the same index serves as the cursor and as the
// stored difficulty.
const char* const kDifficultyDescriptions[3] = {"PERFECT FOR BEGINNERS.", "MANY STRONG MEN AWAIT YOU.",
                                                "EXTREMELY DIFFICULT."};

class DifficultyScreen : public FrontEndFixture {
protected:
    // A screen that has ended itself is already dying and must not be killed again. The screen
    // goes before the base fixture takes down the fakes it works on.
    void TearDown() override
    {
        if (screen != nullptr && !Dying(*screen))
            TaskHandle(screen).Kill();
        FrontEndFixture::TearDown();
    }

    // Replaces any earlier screen. The calls are cleared after the old one is killed, so its
    // traces do not mix with the new screen's, and the unlock word is written before Create so
    // that the new screen can read it.
    BwDifficulty& Make(bool unlocked)
    {
        if (screen != nullptr && !Dying(*screen))
            TaskHandle(screen).Kill();
        world.TakeCalls();
        world.headerWords[16] = unlocked ? 1 : 0;
        screen = BwDifficulty::Create();
        // Active, so that a screen ending itself stays readable until the next flush.
        TaskManager::Flush();
        return *screen;
    }
    // Gives up after 40 frames instead of hanging. A failed ASSERT returns from this helper alone,
    // so the calling test would still run on.
    void ToChoice()
    {
        for (int32_t i = 0; i < 40 && screen->state != BwDifficulty::kChoose; ++i)
            Frame(*screen);
        ASSERT_EQ(screen->state, BwDifficulty::kChoose);
    }

    // Null when no screen is left for TearDown or Make to kill.
    BwDifficulty* screen = nullptr;
};

TEST_F(DifficultyScreen, TheLevelsOnOfferAndTheCursorsEndsFollowTheUnlockWord)
{
    struct Case {
        bool unlocked;
        // The rows in use, top to bottom. Both layouts are centred on 325: two rows at 306 and
        // 344, three at 293, 325 and 357.
        std::vector<float> ys;
    };
    for (const Case& c : {Case{false, {306, 344}}, Case{true, {293, 325, 357}}}) {
        SCOPED_TRACE(c.unlocked);
        BwDifficulty& level = Make(c.unlocked);
        EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"pause"});
        Frame(level);
        EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{457});
        int32_t darkening = 0;
        // The overlay needs 12 more frames after the opening one and stops at 204 of 255, so the
        // picture behind is dimmed and not hidden.
        while (level.state == BwDifficulty::kDarken) {
            Frame(level);
            ++darkening;
        }
        EXPECT_EQ(darkening, 12);
        EXPECT_EQ(level.overlayAlpha, 204);
        ToChoice();
        // Centred text: half of its measured width is taken from 427, the middle of the 854-wide
        // screen.
        EXPECT_FLOAT_EQ(level.heading.x, 427.0f - MeasureSysText("SELECT DIFFICULTY", 0, 1.35f, 0) / 2.0f);
        Frame(level);
        EXPECT_TRUE(ShowsText("SELECT DIFFICULTY"));
        // Goes through three names in both rounds, so the locked round also checks that BITTER is
        // absent.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ShowsText(kDifficultyNames[i]), i < c.ys.size()) << i;
            if (i < c.ys.size()) {
                EXPECT_FLOAT_EQ(TextItem(kDifficultyNames[i])->y, c.ys[i]);
                EXPECT_FLOAT_EQ(TextItem(kDifficultyNames[i])->x, 397.0f);
            }
        }
        EXPECT_TRUE(ShowsText(kDifficultyDescriptions[0]));
        world.TakeSounds();
        // Up on the first level and down on the last play nothing and do not wrap.
        Frame(level, {kGcPadAnyUp});
        EXPECT_EQ(level.cursor, 0);
        // Starts at 1 because n levels need n - 1 moves to reach the last one.
        for (size_t i = 1; i < c.ys.size(); ++i)
            Frame(level, {kGcPadAnyDown});
        EXPECT_EQ(level.cursor, int32_t(c.ys.size()) - 1);
        Frame(level, {kGcPadAnyDown});
        EXPECT_EQ(level.cursor, int32_t(c.ys.size()) - 1);
        EXPECT_FLOAT_EQ(level.arrow.y, c.ys.back());
        // The count constructor gives one 460 for two levels and two for three. The blocked
        // presses at both ends would add entries, so this also proves them silent.
        EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>(c.ys.size() - 1, 460));
        EXPECT_TRUE(ShowsText(kDifficultyDescriptions[c.ys.size() - 1]));
        Frame(level, {kGcPadAnyUp});
        EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{459});
    }
}

TEST_F(DifficultyScreen, TheDescriptionFadesAfterNinetyOneStillFramesAndReturnsOnAMove)
{
    BwDifficulty& level = Make(true);
    ToChoice();
    // Frame 91 still shows full alpha. The 92nd takes off the first 8, giving 247, which is the
    // 0xF7 in the low byte of the text colour.
    for (int32_t i = 0; i < 91; ++i)
        Frame(level);
    EXPECT_EQ(level.descriptionAlpha, 255);
    Frame(level);
    EXPECT_EQ(level.descriptionAlpha, 247);
    EXPECT_EQ(TextItem(kDifficultyDescriptions[0])->colour, 0xFFFFFFF7u);
    // From 247 at 8 a frame, 31 frames reach the bottom. The remaining nine check that the alpha
    // stays at 0 and does not go negative.
    for (int32_t i = 0; i < 40; ++i)
        Frame(level);
    EXPECT_EQ(level.descriptionAlpha, 0);
    Frame(level, {kGcPadAnyDown});
    EXPECT_EQ(level.descriptionAlpha, 255);
    EXPECT_TRUE(ShowsText(kDifficultyDescriptions[1]));
}

TEST_F(DifficultyScreen, TheDecisionIsStoredThenTheScreenSlidesOutBrightensAndEnds)
{
    BwDifficulty& level = Make(true);
    ToChoice();
    // Two moves down select level 2, the last one, so the stored value cannot be mistaken for a
    // default of 0.
    Frame(level, {kGcPadAnyDown});
    Frame(level, {kGcPadAnyDown});
    world.TakeSounds();
    world.TakeCalls();
    Frame(level, {kGcPadA});
    EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{461, 458}));
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"difficulty 2"});
    EXPECT_EQ(level.state, BwDifficulty::kSlideOut);
    // The second press falls in the slide-out. The final call list holds nothing but "resume",
    // which shows that the difficulty was not stored again.
    Frame(level, {kGcPadA});
    EXPECT_EQ(world.difficulty, 2) << "decided once";
    int32_t frames = 0;
    while (!Dying(level) && frames < 100) {
        Frame(level);
        ++frames;
    }
    // The screen can still be read here because an active task that ends itself lasts until the
    // next flush, and none has run.
    EXPECT_EQ(level.GetResult(), 1);
    EXPECT_EQ(level.overlayAlpha, 0);
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"resume"});
    screen = nullptr;
}

} // namespace
