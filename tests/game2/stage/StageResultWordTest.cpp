// The mission result word: its delay, its blinking in two colours, its end, the darkening of the kind
// without a word, and the word and scale of each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/stage/StageManager.h"
#include "game2/stage/StageResultWord.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

constexpr uint32_t kFirst = 0xFF0000FF, kSecond = 0x0000FFFF;

// Starts in the blinking state with the delay already behind it, so the first step can draw. A
// negative count blinks without end.
StageResultDisplay Blinking(int32_t count)
{
    StageResultDisplay r;
    r.colours[0] = kFirst;
    r.colours[1] = kSecond;
    r.state = StageResultDisplay::kBlinking;
    r.blinkCount = count;
    r.blinkInterval = 300; // three frames
    r.blinkTimer = 300;
    return r;
}

// The colours of the frames shown, one letter per run of equal frames ("F" first, "S" second), until the
// display stops drawing or frames run out.
std::string ColourRuns(StageResultDisplay& r, int frames, float* flag = nullptr)
{
    // Steps r itself, so the caller can check the state in which the run ended. Run lengths are
    // not reported, only the order of the colours.
    std::string runs;
    for (int i = 0; i < frames; ++i) {
        const ResultWordFrame frame = StepResultWord(r, flag);
        if (!frame.draw)
            break;
        // A colour that is neither of the two becomes '?', which makes the comparison fail instead
        // of passing as one of them.
        const char letter = frame.colour == kFirst ? 'F' : frame.colour == kSecond ? 'S' : '?';
        if (runs.empty() || runs.back() != letter)
            runs += letter;
    }
    return runs;
}

TEST(StageResultWord, ABlinkCountShowsThatManyIntervalsPlusOneInAlternatingColoursThenEnds)
{
    StageResultDisplay r = Blinking(3);
    // A count of 3 gives four runs, F S F S, of at most three frames each, so the display stops
    // well within the 100 frames allowed.
    EXPECT_EQ(ColourRuns(r, 100), "FSFS");
    EXPECT_EQ(r.state, StageResultDisplay::kEnding);
    EXPECT_EQ(r.blinkCount, 0);

    StageResultDisplay forever = Blinking(-1);
    // That is 59 frames, enough to reach the twentieth run at three frames an interval.
    EXPECT_EQ(ColourRuns(forever, 2 + 19 * 3), "FSFSFSFSFSFSFSFSFSFS") << "until something else changes the state";
    EXPECT_EQ(forever.state, StageResultDisplay::kBlinking);
}

TEST(StageResultWord, TheWordWaitsForItsDelayAndTheEndWaitsForTheFade)
{
    StageResultDisplay r;
    r.state = StageResultDisplay::kWaiting;
    // At 100 a frame the delay goes 250, 150, 50 and runs out on the third step, where it is held
    // at 0 and does not go to -50.
    r.startDelay = 250;
    // Starts at 1 so that the drop to 0 is visible; the end of the display has to bring it back to
    // 1.
    float enemyActionFlag = 1.0f;
    for (int frame = 1; frame <= 2; ++frame) {
        EXPECT_FALSE(StepResultWord(r, &enemyActionFlag).draw);
        EXPECT_EQ(r.state, StageResultDisplay::kWaiting) << frame;
    }
    EXPECT_EQ(r.shown, 1);
    StepResultWord(r, &enemyActionFlag);
    EXPECT_EQ(r.state, StageResultDisplay::kBlinking);
    EXPECT_EQ(r.startDelay, 0);
    EXPECT_EQ(enemyActionFlag, 0.0f) << "the enemies hold still while the word shows";

    // Jumps straight to the ending, with the flag still at 0 from the steps above.
    r.state = StageResultDisplay::kEnding;
    r.fade.SetTarget(0.5f, 200); // two frames of fade
    StepResultWord(r, &enemyActionFlag);
    EXPECT_EQ(r.state, StageResultDisplay::kEnding) << "the fade still moves";
    // Two more steps without a check between them: the fade needs the first, and the display must
    // be idle after the second at the latest.
    StepResultWord(r, &enemyActionFlag);
    StepResultWord(r, &enemyActionFlag);
    EXPECT_EQ(r.state, StageResultDisplay::kIdle);
    EXPECT_EQ(r.shown, 0);
    EXPECT_EQ(enemyActionFlag, 1.0f);
}

class StageResultFadeTest : public GcRenderFixture {
protected:
    void TearDown() override
    {
        // The manager is a single shared instance, so what a test sets in it would outlive the
        // test. It is torn down while the render fixture is still up.
        StageManager::GetInstance().Teardown();
        GcRenderFixture::TearDown();
    }
    FakeGameDraw2D draw;
};

TEST_F(StageResultFadeTest, TheKindWithoutAWordDarkensTheScreenTowardsAlpha150)
{
    StageManager& manager = StageManager::GetInstance();
    StageResultDisplay& r = manager.result;
    r.kind = StageResultDisplay::kNoWord;
    r.state = StageResultDisplay::kWaiting;
    r.startDelay = 100;
    // Endless blinking keeps the state from moving on to the ending during the twenty frames
    // below.
    r.blinkCount = -1;
    StageManager::DrawResultFade(&manager);
    EXPECT_TRUE(draw.fills.empty()) << "not while waiting";
    for (int frame = 0; frame < 20; ++frame) {
        // The word call advances the state and the fade call draws from it. In this order the
        // delay of 100 runs out in the first pass and that pass already fills, giving 20 fills;
        // the other order would give 19.
        StageManager::DrawResultWord(&manager);
        StageManager::DrawResultFade(&manager);
    }
    EXPECT_EQ(r.state, StageResultDisplay::kBlinking);
    EXPECT_EQ(r.shown, 0) << "no word shown";
    ASSERT_EQ(draw.fills.size(), 20u);
    EXPECT_LT(draw.fills.front().colour, 150u);
    // The whole colour value equals 150 because the alpha sits in the lowest byte and the black
    // above it is zero.
    EXPECT_EQ(draw.fills.back().colour, 150u) << "black at alpha 150 once the fade is in";
    EXPECT_EQ(draw.fills.back().y1, 480.0f);

    // Only the kind changes while the state stays blinking, so the missing fill can come from
    // nothing else.
    r.kind = StageResultDisplay::kFailure;
    draw.fills.clear();
    StageManager::DrawResultFade(&manager);
    EXPECT_TRUE(draw.fills.empty()) << "a word does not darken the screen";
}

TEST(StageResultWord, EachLanguageHasItsWordsAndScales)
{
    // Languages 1 and 6 both get the English words, and kind 2 has an empty text but still the
    // usual scale. Some literals are split after the last escape because a hex escape takes in
    // every hex digit that follows: the C of "CHEC" would become part of it, whereas the N of "NO"
    // cannot.
    const struct {
        int32_t language, kind;
        const char* text;
        float scale;
    } cases[] = {
        {2, 0, "ERFOLG", 0.9f},
        {2, 1, "FEHLSCHLAG", 0.75f},
        {3, 0, "SUCC\xEF\xBC\x98S", 0.9f},
        {3, 1, "\xEF\xBC\x96" "CHEC", 0.9f},
        {4, 0, "\xEF\xBD\x84" "CONSEGUIDO!", 0.6f},
        {4, 1, "\xEF\xBD\x84NO CONSEGUIDO!", 0.6f},
        {5, 0, "RIUSCITO", 0.9f},
        {5, 1, "FALLITO", 0.9f},
        {1, 0, "SUCCESS", 0.9f},
        {6, 1, "FAILED", 0.9f},
        {2, 2, "", 0.9f},
    };
    for (const auto& c : cases) {
        const StageResultWord word = ResultWordOf(c.language, c.kind);
        EXPECT_STREQ(word.text, c.text) << c.language << " " << c.kind;
        EXPECT_EQ(word.scaleX, c.scale) << c.language << " " << c.kind;
        EXPECT_EQ(word.scaleY, c.scale) << c.language << " " << c.kind;
    }
}

} // namespace
