// The cut-scene input prompt and its action set: opening, the keys each type watches, press sounds,
// completion of the four-picture prompt, retyping while shown, and the action tests themselves.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/InputPrompt.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/ScopedScreenMode.h"

namespace {

// The pad state and the sound slot pointer are global, so the fixture resets both on the way in
// and out; otherwise a key held by one test would leak into the next.
class InputPrompts : public testing::Test {
protected:
    InputPrompts()
    {
        BuildSinTable();
        // One frame per update, so the tick counts in the tests are also frame counts.
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1;
        SetGameSoundSlots(&sounds);
        ClearPad();
        // 256 x 128 holds four 64-texel cells across and two down, which the texture coordinate
        // checks count on.
        picture.width = 256;
        picture.height = 128;
        pictures[0] = &picture;
        prompt.SetTextures(pictures);
    }
    ~InputPrompts() override
    {
        // Unhooked here because the sounds member is destroyed right after this body, and the
        // global pointer would then dangle.
        SetGameSoundSlots(nullptr);
        ClearPad();
    }
    static void ClearPad() { memset(GcPad::State().buttons, 0, sizeof GcPad::State().buttons); }
    // Sets both the held and the pulse byte. Step only updates the prompt, so both keep their
    // value over any number of ticks until the key is released here.
    static void Hold(int32_t key, bool down)
    {
        GcPad::State().buttons[key].hold = down ? 1 : 0;
        GcPad::State().buttons[key].repeat = down ? 1 : 0;
    }
    void Step(int n)
    {
        for (int i = 0; i < n; ++i)
            prompt.Update();
    }
    // Opens the prompt of type and runs it into its shown phase.
    void Show(int32_t type)
    {
        // 14 ticks are one that starts the opening, twelve that run it and one that enters the
        // shown phase. The helper returns void because ASSERT_EQ needs that.
        prompt.SetType(type);
        Step(14);
        ASSERT_EQ(prompt.phase.state, UiWidget::kShown);
    }
    // Counts over the whole test, since the recorded calls are not cleared between presses. The
    // full string must match, so other sounds and categories are left out.
    int Plays(int32_t sound) const
    {
        int n = 0;
        for (const std::string& call : sounds.calls)
            n += call == "play " + std::to_string(sound) + " category 0" ? 1 : 0;
        return n;
    }

    ScopedScreenMode screen;
    FakeGameDraw2D draw;
    FakeGameSoundSlots sounds;
    GameTexture picture;
    GameTexture* pictures[1];
    // Declared last so that it is destroyed first, while the pictures and the fakes still exist.
    InputPrompt prompt;
};

TEST_F(InputPrompts, OpensIn12TicksShrinkingFrom3AndAHalfWhileFadingIn)
{
    prompt.SetType(2);
    EXPECT_EQ(prompt.entries[0].action, 2);
    // The first tick only enters the opening, with scale and alpha still at their starting values.
    Step(1);
    EXPECT_EQ(prompt.phase.state, UiWidget::kOpening);
    EXPECT_FLOAT_EQ(prompt.scale, 3.5f);
    EXPECT_FLOAT_EQ(prompt.alpha, 0.5f);
    Step(12);
    EXPECT_FLOAT_EQ(prompt.scale, 1.0f);
    EXPECT_FLOAT_EQ(prompt.alpha, 1.0f);
    // The end values are reached on tick 13; the change to the shown phase is checked one tick
    // later.
    Step(1);
    EXPECT_EQ(prompt.phase.state, UiWidget::kShown);
    EXPECT_EQ(prompt.type, 6) << "the shown variant";

    // The shown picture: cell 6 centred on (320, 240), 64 x 1.1 texels at the prompt's scale, alpha 178.
    draw.ClearRecords();
    prompt.Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    const auto& sprite = draw.sprites[0];
    const float w = sprite.x1 - sprite.x0;
    EXPECT_NEAR(w, 64 * 1.1f * prompt.scale, 1e-3);
    EXPECT_NEAR((sprite.x0 + sprite.x1) / 2, 320, 1e-3);
    EXPECT_NEAR((sprite.y0 + sprite.y1) / 2, 240, 1e-3);
    // Cell 6 is row 1, column 2 of four 64-texel columns: 6 = 1 * 4 + 2, so its corner is at texel
    // (128, 64).
    EXPECT_FLOAT_EQ(sprite.s0, 128.0f / 256);
    EXPECT_FLOAT_EQ(sprite.t0, 64.0f / 128);
    EXPECT_EQ(sprite.colour, 0xFFFFFFB2u);
}

TEST_F(InputPrompts, ASinglePromptReactsToItsOwnFaceButton)
{
    for (int32_t type = 0; type < 4; ++type) {
        Show(type);
        for (int32_t key = 19; key <= 22; ++key) {
            Hold(key, true);
            Step(1);
            // Types 0 to 3 watch keys 19 to 22 in order; type 2, for example, reacts to key 21
            // alone.
            const bool own = key == 19 + type;
            EXPECT_EQ(prompt.entries[0].pressed, own ? 1 : 0) << "type " << type << " key " << key;
            EXPECT_EQ(prompt.entries[0].colour, own ? InputPrompt::kPressedColour : InputPrompt::kPlainColour);
            Hold(key, false);
            Step(1);
            EXPECT_EQ(prompt.entries[0].pressed, 0);
        }
        EXPECT_TRUE(sounds.calls.empty()) << "single prompts have no sound";
        // Closed fully before the next type, so that each type goes through its own opening
        // instead of retyping a shown prompt.
        prompt.Close();
        Step(20);
        EXPECT_TRUE(prompt.IsClosed());
    }
}

TEST_F(InputPrompts, ADirectionPressedAgainWhileItsSoundPlaysSoundsOnce)
{
    Show(8);
    EXPECT_EQ(prompt.type, 9);
    Hold(21, true);
    // The pulse byte stays set for all three ticks, so a sound started on every pulse would be
    // counted three times.
    Step(3);
    EXPECT_EQ(Plays(489), 1) << "once on the press, not while held";
    Hold(21, false);
    Step(1);
    Hold(21, true);
    Step(1);
    EXPECT_EQ(Plays(489), 1) << "the first sound still plays";
    // Only the sound is held back: the picture still reacts to the second press. Entry 2 belongs
    // to key 21, as 21 - 19 = 2.
    EXPECT_EQ(prompt.entries[2].pressed, 1);

    Hold(21, false);
    Step(1);
    for (auto& [handle, slot] : sounds.slots)
        if (slot.sound == 489) {
            // Leaves the loop straight after ending the sound, as the call may change the
            // container being walked.
            sounds.EndSound(handle);
            break;
        }
    Hold(21, true);
    Step(1);
    // The count includes the first press, so 2 means exactly one new sound.
    EXPECT_EQ(Plays(489), 2);
}

TEST_F(InputPrompts, AllFourDirectionsAtOnceCompleteTheFourPicturePrompt)
{
    Show(8);
    // Pulses of all four in the same frame count even though none is held.
    for (int32_t key = 19; key <= 22; ++key)
        GcPad::State().buttons[key].repeat = 1;
    Step(1);
    for (const auto& entry : prompt.entries) {
        EXPECT_FLOAT_EQ(entry.scale, 3);
        EXPECT_EQ(entry.colour, InputPrompt::kCompleteColour);
    }
    ClearPad();
    Step(1);
    EXPECT_EQ(prompt.entries[0].colour, InputPrompt::kPlainColour);

    // Three held: not complete.
    for (int32_t key = 19; key <= 21; ++key)
        Hold(key, true);
    Step(1);
    // Keys 19 to 21 light entries 0 to 2 only; entry 3 waits for key 22.
    EXPECT_EQ(prompt.entries[3].colour, InputPrompt::kPlainColour);
    EXPECT_EQ(prompt.entries[0].colour, InputPrompt::kPressedColour);
    // The fourth key comes a tick after the others, so completion needs all four down together,
    // not pressed together.
    Hold(22, true);
    Step(1);
    EXPECT_EQ(prompt.entries[0].colour, InputPrompt::kCompleteColour);

    // The four pictures side by side at their offsets, in the complete colour.
    draw.ClearRecords();
    prompt.Draw();
    ASSERT_EQ(draw.sprites.size(), 4u);
    const float offsets[4] = {-160, -60, 60, 160};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((draw.sprites[i].x0 + draw.sprites[i].x1) / 2, 320 + offsets[i], 1e-3);
        // At scale 3 each picture is 211.2 wide while the centres are 100 or 120 apart, so
        // neighbours overlap.
        EXPECT_NEAR(draw.sprites[i].x1 - draw.sprites[i].x0, 64 * 1.1f * 3, 1e-3);
        EXPECT_EQ(draw.sprites[i].colour, 0xFF0000B2u);
    }
}

TEST_F(InputPrompts, RetypingAShownPromptChangesItsPicturesWithoutReopening)
{
    Show(0);
    prompt.SetType(8);
    // One update is enough to take the new type: asked for as 8, it reads 9 because the prompt is
    // already shown.
    Step(1);
    EXPECT_EQ(prompt.phase.state, UiWidget::kShown);
    EXPECT_EQ(prompt.entryCount, 4);
    EXPECT_EQ(prompt.type, 9);
    EXPECT_EQ(prompt.entries[3].sound, 490);

    prompt.Close();
    Step(1);
    EXPECT_EQ(prompt.phase.state, UiWidget::kClosing);
    // Taken after the first closing tick, so the comparison covers growth within the closing phase
    // itself.
    const float before = prompt.scale;
    Step(9);
    EXPECT_GT(prompt.scale, before) << "it grows while it fades";
    EXPECT_FLOAT_EQ(prompt.alpha, 0.5f);
}

// The press a prompt waits for may come before the prompt has opened (the same tick it was asked for, or
// during its opening): it closes all the same, and is then gone rather than shown for good.
TEST_F(InputPrompts, AClosedPromptGoesWhetherItWasAskedForOpeningOrShown)
{
    struct Case {
        const char* when;
        int ticksBeforeClose;
    };
    // 0 closes before any update has run, 5 falls inside the opening, and 14 is the count that
    // Show uses to reach the shown phase.
    const Case cases[] = {{"asked for", 0}, {"opening", 5}, {"shown", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // A new prompt for each case, so no phase is carried over from the one before.
        InputPrompt fresh;
        fresh.SetTextures(pictures);
        fresh.SetType(8);
        for (int i = 0; i < c.ticksBeforeClose; ++i)
            fresh.Update();
        fresh.Close();
        for (int i = 0; i < 20; ++i)
            fresh.Update();
        EXPECT_EQ(fresh.phase.state, UiWidget::kClosed);
        draw.ClearRecords();
        fresh.Draw();
        EXPECT_TRUE(draw.sprites.empty());
    }
}

TEST_F(InputPrompts, ActionTestsReadHeldOrPulseBytesOfAnyOrEveryKey)
{
    PromptActionSet set;
    EXPECT_FALSE(set.Test(4, true, false)) << "nothing bound before BindDefaults";
    set.BindDefaults();
    // Key 20 is only held and key 21 only pulsed, so a test that reads the wrong byte gives the
    // wrong answer.
    GcPad::State().buttons[20].hold = 1;
    GcPad::State().buttons[21].repeat = 1;
    EXPECT_TRUE(set.Test(1, true, false));
    EXPECT_FALSE(set.Test(1, false, false)) << "held, no pulse";
    EXPECT_TRUE(set.Test(2, false, false));
    EXPECT_TRUE(set.Test(4, true, false));
    EXPECT_FALSE(set.Test(4, true, true));
    // The second argument is a position in the action's key list: for action 4, position 1 is key
    // 20, which is held, and position 0 is key 19, which is not.
    EXPECT_TRUE(set.IsKeyDown(4, 1, true));
    EXPECT_FALSE(set.IsKeyDown(4, 0, true));
    // Asking for every key of an empty list must give false, though a plain loop over no keys
    // would end up true.
    EXPECT_FALSE(set.Test(5, true, true)) << "an action with no key is never set";
    EXPECT_FALSE(set.Test(10, true, false));
    EXPECT_FALSE(set.IsKeyDown(0, 4, true));
    for (int32_t key = 19; key <= 22; ++key)
        GcPad::State().buttons[key].hold = 1;
    EXPECT_TRUE(set.Test(4, true, true));
}

TEST(InputPromptTypes, ShownVariantsMapBothWays)
{
    // Types 0 to 3 move up by four, but 8 goes to 9, so one fixed offset does not cover the
    // mapping.
    const int32_t pairs[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {8, 9}};
    for (const auto& p : pairs) {
        EXPECT_EQ(InputPrompt::ShownVariant(p[0]), p[1]);
        EXPECT_EQ(InputPrompt::BaseType(p[1]), p[0]);
    }
    // Values outside the table come back unchanged in both directions, negative ones included.
    for (int32_t other : {-1, 10, 42}) {
        EXPECT_EQ(InputPrompt::ShownVariant(other), other);
        EXPECT_EQ(InputPrompt::BaseType(other), other);
    }
}

} // namespace
