// The button guide: layouts and their labels, the recorded layout that alone closes it, the open and close
// sounds, the blade prompts drawn only for owned blades and the world points of the framed balloons.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/ButtonGuide.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudPlayer.h"
#include "support/ravav/ScopedScreenMode.h"

namespace {

class ButtonGuides : public testing::Test {
protected:
    ButtonGuides()
    {
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1;
        SetGameSoundSlots(&sounds);
        for (int i = 0; i < ButtonGuide::kTextures; ++i) {
            textureStore[i].width = 40 + i;
            textureStore[i].height = 32;
            textures[i] = &textureStore[i];
        }
        guide.SetTextures(textures);
        guide.Update(); // the first update turns the guide off
    }
    ~ButtonGuides() override { SetGameSoundSlots(nullptr); }

    // The sounds played by n updates, as "tick:sound" in order.
    std::string Run(int n)
    {
        std::string plays;
        for (int tick = 1; tick <= n; ++tick) {
            sounds.calls.clear();
            guide.Update();
            for (const std::string& call : sounds.calls)
                plays += std::to_string(tick) + ":" + call.substr(5, 3) + " ";
        }
        return plays;
    }
    std::string LabelStates() const
    {
        std::string states;
        for (const SpriteCellAnim& label : guide.labels)
            states += char('0' + label.phase.state);
        return states;
    }

    ScopedScreenMode screen;
    FakeGameDraw2D draw;
    FakeGameSoundSlots sounds;
    FakeStageManager stage;
    FakeHudPlayer player;
    GameTexture textureStore[ButtonGuide::kTextures];
    GameTexture* textures[ButtonGuide::kTextures];
    ButtonGuide guide;
};

TEST_F(ButtonGuides, OpensAndClosesWithOneSoundATickAfterEachRequest)
{
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOff);
    EXPECT_EQ(Run(3), "") << "off: no sound, no label update";

    guide.SetLayout(5);
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOff) << "the opening is taken by the next update";
    EXPECT_EQ(Run(30), "1:406 ");
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOn);
    EXPECT_TRUE(guide.IsActive());
    EXPECT_TRUE(guide.IsLabelActive(5));
    EXPECT_FALSE(guide.IsLabelActive(4));
    EXPECT_FALSE(guide.IsLabelActive(15));

    guide.SetShown(false);
    EXPECT_EQ(Run(30), "1:407 ");
    EXPECT_EQ(guide.phase.state, ButtonGuide::kClosed);
    EXPECT_FALSE(guide.IsActive()) << "the label has shrunk away";

    // Closed: a new layout opens it again.
    guide.SetLayout(14);
    EXPECT_EQ(Run(2), "1:406 ");
    EXPECT_EQ(guide.layout, 14);
    guide.SetShown(true);
    EXPECT_EQ(LabelStates(), std::string(15, '0')) << "immediate: every label idle at once";
    EXPECT_EQ(Run(2), "1:407 ");
}

TEST_F(ButtonGuides, OnlyTheRecordedLayoutClosesTheGuide)
{
    guide.SetLayout(0);
    Run(20);
    EXPECT_EQ(LabelStates(), "222200000000000");
    EXPECT_EQ(guide.labels[0].content, &ButtonGuide::kCellTable[9]) << "prompt 0 selected";

    // Layout 2 while on: the selected prompt moves at once, the recorded layout stays 0.
    guide.SetLayout(2);
    EXPECT_EQ(guide.labels[0].content, &ButtonGuide::kCellTable[8]);
    EXPECT_EQ(guide.labels[2].content, &ButtonGuide::kCellTable[13]);
    EXPECT_EQ(guide.layout, 0);
    EXPECT_EQ(Run(1), "") << "no second opening sound";

    guide.Close(2);
    EXPECT_EQ(Run(5), "") << "layout 2 is not the recorded one";
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOn);

    guide.Close(0);
    EXPECT_EQ(Run(30), "1:407 ");
    EXPECT_EQ(LabelStates(), std::string(15, '0'));
}

TEST_F(ButtonGuides, ClosingTheLayoutBeforeItOpenedResetsAtOnce)
{
    // Off with the opening pending.
    guide.SetLayout(6);
    guide.Close(6);
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOff);
    EXPECT_EQ(guide.phase.pending, 0);
    EXPECT_EQ(guide.labels[6].phase.state, SpriteCellAnim::kIdle);
    EXPECT_EQ(Run(3), "") << "no sound at all";

    // Closed with a new opening pending: reset likewise; the label of the earlier layout is not touched.
    guide.SetLayout(4);
    Run(5);
    guide.SetShown(false);
    Run(1);
    ASSERT_EQ(guide.phase.state, ButtonGuide::kClosed);
    ASSERT_EQ(guide.labels[4].phase.state, SpriteCellAnim::kClosing);
    guide.SetLayout(7);
    guide.Close(7);
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOff);
    EXPECT_EQ(guide.labels[7].phase.state, SpriteCellAnim::kIdle);
    EXPECT_EQ(guide.labels[4].phase.state, SpriteCellAnim::kClosing);

    // Closed with nothing pending: closing its layout again does nothing.
    guide.SetLayout(5);
    Run(3);
    guide.SetShown(false);
    Run(1);
    guide.Close(5);
    EXPECT_EQ(guide.phase.state, ButtonGuide::kClosed);
    EXPECT_EQ(guide.phase.pending, 0);
}

TEST_F(ButtonGuides, BladePromptsAreDrawnOnlyForOwnedBlades)
{
    guide.SetLayout(1);
    Run(20);
    // Labels 0..3 stand for blades 3, 1, 0 and 2; the player owns blades 0 and 3.
    player.ownedBlades = {0, 3};
    draw.ClearRecords();
    guide.Draw();
    int promptBodies = 0;
    for (const auto& sprite : draw.sprites)
        promptBodies += sprite.texture == textures[1] ? 1 : 0;
    EXPECT_EQ(promptBodies, 2);
    EXPECT_EQ(LabelStates().substr(0, 4), "2222") << "all four still update";

    player.ownedBlades.clear();
    draw.ClearRecords();
    guide.Draw();
    EXPECT_TRUE(draw.sprites.empty());
}

TEST_F(ButtonGuides, FramedBalloonsPointAtTheStagesPlacesWithTheirWholeImage)
{
    const struct {
        int32_t stage;
        int32_t layout;
        Vec3 point;
    } cases[] = {{62, 8, {43.2f, 10.3f, -21.9f}}, {62, 13, {-21.0f, 4.3f, -3.3f}}, {61, 9, {0, 10, 26}},
                 {64, 10, {2.3f, 10, 29.5f}},      {65, 12, {86.1f, 10, 74.7f}},     {63, 11, {0, 0, 0}}};
    for (const auto& c : cases) {
        stage.stageId = c.stage;
        guide.SetLayout(c.layout);
        const SpriteCellAnim& label = guide.labels[c.layout];
        EXPECT_EQ(label.anchor, SpriteCellAnim::kAnchorWorldPoint);
        EXPECT_EQ(label.framed, 1);
        EXPECT_FLOAT_EQ(label.worldPoint.x, c.point.x) << c.stage << "/" << c.layout;
        EXPECT_FLOAT_EQ(label.worldPoint.y, c.point.y) << c.stage << "/" << c.layout;
        EXPECT_FLOAT_EQ(label.worldPoint.z, c.point.z) << c.stage << "/" << c.layout;
        // The content is the layout's cell with its texture's whole width.
        const SpriteCell& cell = ButtonGuide::kCellTable[19 + c.layout - 8];
        EXPECT_EQ(label.content, &guide.scratchCell);
        EXPECT_EQ(guide.scratchCell.texture, cell.texture);
        EXPECT_FLOAT_EQ(guide.scratchCell.width, float(textures[cell.texture]->width));
        EXPECT_FLOAT_EQ(label.offsetY, -34);
    }
    // The pulsing and corner layouts, and one past the table that opens the guide with no label.
    guide.SetLayout(7);
    EXPECT_EQ(guide.labels[7].pulsing, 1);
    guide.SetLayout(14);
    EXPECT_EQ(guide.labels[14].anchor, SpriteCellAnim::kAnchorCorner);
    EXPECT_EQ(guide.labels[14].textureOverride[0], 16);
}

TEST_F(ButtonGuides, ALayoutPastTheTableStillOpensTheGuide)
{
    guide.SetLayout(20);
    EXPECT_EQ(Run(2), "1:406 ");
    EXPECT_EQ(guide.layout, 20);
    EXPECT_FALSE(guide.IsActive());
    guide.Close(20);
    EXPECT_EQ(Run(2), "1:407 ");
}

} // namespace
