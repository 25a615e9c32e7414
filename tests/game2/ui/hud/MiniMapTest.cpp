// The mini map: its "MAP" table, floors, the heads-up slide and its reversal, the camera-following turn,
// the zoom table, icon capacities, the cursor's nearest icon, the quick-move hint and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game2/ui/hud/MiniMap.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeMiniMapWorld.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

constexpr float kPi = 3.14159265f;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A "MAP" table: tiles (the fake draw makes every texture 512 x 256), "TEXT" entries, optional
// "MINI_MAP_SCALE" entries and stage textures.
RslWriter MapTable(int tiles, const std::vector<std::string>& text, const std::vector<std::string>& scale = {},
                   int stageTextures = 0)
{
    RslWriter map;
    RslWriter tileTable = MessageText::Nested();
    for (int i = 0; i < tiles; ++i)
        tileTable.Item("T" + std::to_string(i), Gct0Writer().Build());
    map.Table("MAP_TEXTURE", tileTable);
    RslWriter textTable = MessageText::Nested();
    for (size_t i = 0; i < text.size(); ++i)
        textTable.Item("X" + std::to_string(i), Text(text[i]));
    if (!text.empty())
        map.Table("TEXT", textTable);
    if (!scale.empty()) {
        RslWriter scaleTable = MessageText::Nested();
        for (size_t i = 0; i < scale.size(); ++i)
            scaleTable.Item("S" + std::to_string(i), Text(scale[i]));
        map.Table("MINI_MAP_SCALE", scaleTable);
    }
    if (stageTextures > 0) {
        RslWriter stage = MessageText::Nested();
        for (int i = 0; i < stageTextures; ++i)
            stage.Item("G" + std::to_string(i), Gct0Writer().Build());
        map.Table("STAGE_TEXTURE", stage);
    }
    return map;
}

class MiniMapTest : public testing::Test {
protected:
    MiniMapTest()
    {
        BuildSinTable();
        // A camera looking down -z: the heads-up map does not turn.
        world.eye = {0, 0, 0};
        world.target = {-0.0f, 0, -1};
    }

    // The heads-up list's 13 common textures.
    void ImagesForCommon()
    {
        RslWriter us = MessageText::Nested();
        for (int i = 0; i < MiniMap::kCommonTextures; ++i)
            us.Item("C" + std::to_string(i), Gct0Writer().Build());
        RslWriter common = MessageText::Nested();
        common.Table("US", us);
        RslWriter list;
        list.Table("MAP_TEXTURE_COMMON", common);
        map.BindCommonTextures(images.Open(list), 1);
    }
    // The scales at their targets, as they are once the easing has run.
    void SettleScales()
    {
        map.scaleX = map.targetScaleX;
        map.scaleY = map.targetScaleY;
    }

    // Loads the table and takes the pending hidden state.
    bool Load(const RslWriter& table, Vec3 centre = {})
    {
        const bool loaded = map.Load(images.Open(table), centre);
        map.Update();
        return loaded;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            map.Update();
    }
    // The world point whose icon lands at screen point (x, y) of a map that does not turn.
    Vec3 WorldAt(float x, float y) const
    {
        const float cx = (map.rect[0] + map.rect[2]) / 2, cy = (map.rect[1] + map.rect[3]) / 2;
        return {world.player.x + (x - cx) / map.scaleX * map.worldPerTexelX, 0,
                world.player.z + (y - cy) / map.scaleY * map.worldPerTexelY};
    }

    FakeGameDraw2D draw;
    FakeMiniMapWorld world;
    MessageImages images;
    MiniMap map;
};

TEST_F(MiniMapTest, LoadReadsTheMapTablesAndIgnoresWhatTheFieldsCannotHold)
{
    ASSERT_TRUE(Load(MapTable(2, {"1024", "50.5"}), {3, 4, 5}));
    EXPECT_EQ(map.state, MiniMap::kHidden);
    EXPECT_EQ(map.tileCount, 2);
    EXPECT_FLOAT_EQ(map.worldPerTexelX, 2.0f) << "size / the first tile's width";
    EXPECT_FLOAT_EQ(map.worldPerTexelY, 2.0f) << "the width also for y";
    EXPECT_FLOAT_EQ(map.thresholds[0], 50.5f);
    EXPECT_FLOAT_EQ(map.originX, 3.0f);
    EXPECT_FLOAT_EQ(map.originZ, 5.0f);
    EXPECT_FLOAT_EQ(map.levelOneZoom, 0.25f);
    EXPECT_EQ(map.zoomLevel, 1);
    EXPECT_EQ(map.mode, 3u);

    // Thresholds past the fifth and stage textures past the eighth have no field: they are left out.
    ASSERT_TRUE(Load(MapTable(1, {"512", "1", "2", "3", "4", "5", "6", "7"}, {"300:600", "0.5"}, 10)));
    EXPECT_FLOAT_EQ(map.thresholds[4], 5.0f);
    EXPECT_EQ(map.stageTextureCount, 8);
    EXPECT_FLOAT_EQ(map.levelOneZoom, 0.5f);
    EXPECT_FLOAT_EQ(map.worldPerTexelX, 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(map.worldPerTexelY, 600.0f / 256.0f);

    // A "STAGE_TEXTURE" stored as a plain item is a table of its own, in either byte order.
    for (bool bigEndian : {true, false}) {
        RslWriter stage = MessageText::Nested();
        stage.stringTable = true;
        stage.Item("G0", Gct0Writer().Build()).Item("G1", Gct0Writer().Build());
        RslWriter table = MapTable(1, {"512"});
        table.Item("STAGE_TEXTURE", stage.Build(bigEndian));
        ASSERT_TRUE(Load(table));
        EXPECT_EQ(map.stageTextureCount, 2) << bigEndian;
    }

    // Without a map size nothing is loaded and nothing is kept.
    const struct {
        std::vector<std::string> text;
        int tiles;
    } refused[] = {{{}, 1}, {{"none"}, 1}, {{"0"}, 1}, {{"512"}, 0}};
    for (const auto& c : refused) {
        MiniMap fresh;
        const size_t made = draw.textures.size(), released = draw.released.size();
        EXPECT_FALSE(fresh.Load(images.Open(MapTable(c.tiles, c.text)), {}));
        fresh.Update();
        EXPECT_EQ(fresh.state, MiniMap::kNotLoaded);
        EXPECT_EQ(draw.textures.size() - made, draw.released.size() - released) << "every tile made was released";
        EXPECT_FALSE(fresh.SetIconFlash(3, 1, false)) << "an unloaded map does not open";
    }
}

TEST_F(MiniMapTest, FloorsFollowThePlayersHeightAndHideWhatIsOnAnotherFloor)
{
    ASSERT_TRUE(Load(MapTable(2, {"1024", "50"})));
    ASSERT_TRUE(map.SetIconFlash(3, 1, true));
    world.actors = {{3, -1, true, {20, 60, 0}, 0, 0}};
    Ticks(1);
    EXPECT_EQ(map.currentFloor, 0);
    EXPECT_EQ(map.IconCount(), 0) << "the enemy one floor up is not shown";
    world.player.y = 60;
    Ticks(1);
    EXPECT_EQ(map.currentFloor, 1) << "the tile changes as the player climbs past the threshold";
    EXPECT_EQ(map.CurrentTile(), map.tiles[1]);
    EXPECT_EQ(map.IconCount(), 1);

    // Without thresholds every actor shows whatever its height.
    ASSERT_TRUE(Load(MapTable(2, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(3, 1, true));
    world.player.y = 0;
    world.actors = {{3, -1, true, {20, 500, 0}, 0, 0}, {3, -1, false, {20, 0, 0}, 0, 0}, {3, -1, true, {0, 0, 0}, 0, 2}};
    Ticks(1);
    EXPECT_TRUE(map.HasNoFloorThresholds());
    EXPECT_EQ(map.IconCount(), 1) << "not the actor without its map bit nor the dying one";
}

TEST_F(MiniMapTest, TheHeadsUpMapSlidesInAndReversesFromWhereItIs)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(3, 1, false));
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kOpening);
    EXPECT_FLOAT_EQ(map.rect[0], -210.0f);
    Ticks(9);
    const float halfway = map.rect[0];
    EXPECT_FLOAT_EQ(halfway, std::floor(284.0f * 9 / 18 - 210));
    map.SetShown(false);
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kClosing);
    EXPECT_FLOAT_EQ(map.rect[0], halfway) << "closing goes on from the same place";
    Ticks(9);
    EXPECT_FLOAT_EQ(map.rect[0], -210.0f);
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kHidden);

    ASSERT_TRUE(map.SetIconFlash(3, 1, false));
    Ticks(19);
    EXPECT_FLOAT_EQ(map.rect[0], 74.0f) << "in 18 frames from the first update";
    EXPECT_FLOAT_EQ(map.rect[2], std::floor(74.0f + 128.8993f));
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kShown);

    // The menu maps go at once.
    ASSERT_TRUE(map.SetIconFlash(0, 1, false));
    map.SetShown(false);
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kHidden);
    map.Unload();
    map.SetShown(false);
    Ticks(1);
    EXPECT_EQ(map.state, MiniMap::kNotLoaded);
}

TEST_F(MiniMapTest, TheMapTurnsWithTheCameraTheShortWay)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(3, 1, true));
    Ticks(1);
    EXPECT_FLOAT_EQ(map.targetAngle, 0.0f) << "a camera looking down -z leaves the map unturned";
    const struct {
        float angle;
        float cameraYaw; // the direction the camera looks, from +z toward +x
    } cases[] = {{3.0f, 0.2f}, {-3.0f, -0.2f}, {3.0f + 4 * kPi, 0.2f}, {0.5f, kPi - 0.4f}};
    for (const auto& c : cases) {
        map.angle = c.angle;
        world.eye = {0, 0, 0};
        world.target = {std::sin(c.cameraYaw), 0, std::cos(c.cameraYaw)};
        Ticks(1);
        EXPECT_LE(std::fabs(map.targetAngle - c.angle), kPi + 1e-4f) << c.angle << " " << c.cameraYaw;
        const float heading = -kPi - c.cameraYaw;
        EXPECT_NEAR(std::remainder(map.targetAngle - heading, 2 * kPi), 0.0f, 1e-4f);
    }
    // The rate grows and the angle reaches its target.
    Ticks(400);
    EXPECT_FLOAT_EQ(map.angle, map.targetAngle);
    EXPECT_FLOAT_EQ(map.angleRate, 1.0f);
}

TEST_F(MiniMapTest, ZoomLevelsSetTheTargetScalesByMode)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"}, {"4:8", "0.5"})));
    const float wx = 4.0f / 512, wy = 8.0f / 256;
    const float over = std::min(275.0f / 512, 250.0f / 256), cursor = std::min(400.0f / 512, 350.0f / 256);
    const struct {
        uint32_t mode;
        int32_t level;
        float x, y;
    } cases[] = {
        {0, 0, 2 * over, 2 * over}, {0, 1, 3 * over, 3 * over}, {0, 2, 4 * over, 4 * over}, {0, 3, over, over},
        {1, 1, 3 * cursor, 3 * cursor}, {3, 0, 0.25f * wx, 0.25f * wy}, {3, 1, 0.5f * wx, 0.5f * wy},
        {3, 2, wx, wy}, {3, 3, wx * wx, wx * wy}, {4, 2, wy, wy},
    };
    for (const auto& c : cases) {
        map.SetMode(c.mode);
        map.SetZoom(c.level);
        EXPECT_FLOAT_EQ(map.targetScaleX, c.x) << c.mode << "/" << c.level;
        EXPECT_FLOAT_EQ(map.targetScaleY, c.y) << c.mode << "/" << c.level;
    }
}

TEST_F(MiniMapTest, AtZoomThreeTheTileStaysCentredAndThePlayerMovesOverIt)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(3, 3, true));
    SettleScales();
    Ticks(1);
    map.Draw();
    ASSERT_EQ(draw.quads.size(), 1u);
    const FakeGameDraw2D::Quad before = draw.quads[0];
    const float playerX = map.EdgeIconAt(0).x;
    world.player = {40, 0, 0};
    Ticks(1);
    draw.ClearRecords();
    map.Draw();
    ASSERT_EQ(draw.quads.size(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(draw.quads[0].corners[i][0], before.corners[i][0]) << i;
    EXPECT_NE(map.EdgeIconAt(0).x, playerX);
    EXPECT_FLOAT_EQ(map.playerU, 0.5f);
}

TEST_F(MiniMapTest, IconsAreCappedAndEachAreaIsOfferedOnce)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(3, 3, true));
    world.actors.assign(100, {3, -1, true, {0, 0, 0}, 0, 0});
    // One save point: offered once it fills one record, not the edge list's eight.
    world.areas = {{14, false, false, {0, 0, 0}}};
    Ticks(1);
    EXPECT_EQ(map.IconCount(), MiniMap::kIcons);
    EXPECT_EQ(map.EdgeIconCount(), 2) << "the player and the save point";
    world.areas.assign(12, {14, false, false, {0, 0, 0}});
    Ticks(1);
    EXPECT_EQ(map.EdgeIconCount(), MiniMap::kEdgeIcons);

    // An icon beyond the rectangle drops out unless it is of a kind held at the edge.
    world.actors = {{1000, 158, true, {1e6f, 0, 0}, 0, 0}};
    world.areas = {{14, false, false, {1e6f, 0, 0}}};
    Ticks(1);
    EXPECT_EQ(map.IconCount(), 0) << "the treasure box beyond the rectangle";
    ASSERT_EQ(map.EdgeIconCount(), 2);
    EXPECT_FLOAT_EQ(map.EdgeIconAt(1).x, map.rect[2]) << "the save point sits on the edge";
    world.player = {1e6f, 0, 0};
    world.areas.clear();
    Ticks(1);
    EXPECT_FLOAT_EQ(map.EdgeIconAt(0).x, map.rect[2]) << "the player beyond the tile stays on the edge";

    // Areas: kinds by marker, shown and enabled only, the shop only with its event bit.
    world.player = {};
    world.actors.clear();
    world.areas = {{3, true, false, {}}, {0, true, false, {}}, {0, false, false, {}}, {0, true, true, {}}, {30, true, false, {}}};
    Ticks(1);
    EXPECT_EQ(map.EdgeIconCount(), 2) << "the player and the motel";
    EXPECT_EQ(map.IconCount(), 0) << "no shop without its bit";
    world.bits = {995};
    Ticks(1);
    ASSERT_EQ(map.IconCount(), 1);
    EXPECT_EQ(map.IconAt(0).kind, 12);
}

TEST_F(MiniMapTest, TheCursorNamesTheNearestIconTheFirstMetWinningATie)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ASSERT_TRUE(map.SetIconFlash(1, 1, true));
    Ticks(1);
    const float cx = map.cursor.ShownX(), cy = map.cursor.ShownY();
    // Two edge icons on one spot 3 pixels from the cursor: the last in the list is scanned first and a
    // later one must be strictly nearer.
    const Vec3 spot = WorldAt(cx + 3, cy);
    world.areas = {{0, true, false, spot}, {4, true, false, spot}};
    Ticks(1);
    ASSERT_EQ(map.EdgeIconCount(), 3);
    EXPECT_EQ(map.nearestKind, 10) << "the bike, met first";
    world.areas = {{4, true, false, spot}, {0, true, false, spot}};
    Ticks(1);
    EXPECT_EQ(map.nearestKind, 11) << "the motel, met first";
    Ticks(13);
    EXPECT_EQ(map.nameLabel.window.state, PopupWindow::kOpen);
    EXPECT_EQ(map.quickMoveLabel.window.state, PopupWindow::kClosed) << "no quick move off the town";

    world.areas = {{4, true, false, WorldAt(cx + 20, cy)}};
    Ticks(1);
    EXPECT_EQ(map.nearestKind, MiniMap::kNoKind) << "9 pixels or more away";
    Ticks(7);
    EXPECT_EQ(map.nameLabel.window.state, PopupWindow::kClosed);

    // The legend lists the character and then the present kinds, 20 pixels apart, kind 8 never.
    EXPECT_STREQ(map.legendLabels[0].buffer, MiniMapIconNames[0]);
    ASSERT_GE(map.legendLabelCount, 3);
    EXPECT_STREQ(map.legendLabels[1].buffer, MiniMapIconNames[3 + 10]) << "the bike before the motel in order";
    EXPECT_STREQ(map.legendLabels[2].buffer, MiniMapIconNames[3 + 11]);
    EXPECT_FLOAT_EQ(map.legendLabels[2].anchorY, map.legendLabels[1].anchorY + 20);
}

TEST_F(MiniMapTest, TheQuickMoveIsOfferedOnlyOnTheTownInControlStatesThatAllowIt)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    const struct {
        int32_t stage;
        int32_t control;
        int32_t kind;
        float x;
        std::vector<int32_t> bits;
        bool offered;
    } cases[] = {
        {72, 1, 11, 0, {}, true},       {72, 9, 11, 0, {}, false},      {72, 18, 11, 0, {}, false},
        {1, 1, 11, 0, {}, false},       {72, 1, 12, 0, {}, false},      {72, 1, 12, 0, {990}, true},
        {72, 1, 15, 0, {988}, true},    {72, 1, 16, 1731.7f, {}, true}, {72, 1, 17, -613.2f, {}, true},
        {72, 1, 16, 1732, {}, false},   {72, 1, 3, 0, {}, false},       {72, 1, 16, 3e38f, {}, false},
    };
    for (const auto& c : cases) {
        world.stage = c.stage;
        world.controlState = c.control;
        world.bits = c.bits;
        MiniMap::Icon icon;
        icon.kind = c.kind;
        icon.world = {c.x, 0, 0};
        map.nearestKind = c.kind;
        EXPECT_EQ(map.QuickMoveOffered(&icon), c.offered) << c.stage << " " << c.control << " " << c.kind;
    }
    map.nearestKind = MiniMap::kNoKind;
    EXPECT_FALSE(map.QuickMoveOffered(nullptr));
}

TEST_F(MiniMapTest, TheHeadsUpDrawShowsFrameClippedTileIconsAndUnclippedEdgeIcons)
{
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ImagesForCommon();
    ASSERT_TRUE(map.SetIconFlash(3, 1, true));
    world.actors = {{3, -1, true, {4, 0, 0}, 0, 0}};
    Ticks(1);
    draw.ClearRecords();
    map.Draw();
    // The frame, then the tile, the enemy and the player.
    ASSERT_GE(draw.sprites.size(), 3u);
    EXPECT_EQ(draw.sprites[0].texture, map.commonTextures[10]);
    EXPECT_FLOAT_EQ(draw.sprites[0].x0, std::floor(map.rect[0] - 31));
    ASSERT_EQ(draw.quads.size(), 1u);
    EXPECT_EQ(draw.quads[0].colour, 0xFFFFFFC8u);
    EXPECT_EQ(draw.quads[0].uv, (std::array<float, 4>{-2, -2, 3, 3}));
    ASSERT_EQ(draw.clips.size(), 2u) << "the restore is the screen: the last reset is not repeated";
    EXPECT_EQ(draw.clips[0].rect[0], int32_t(std::floor(map.rect[0] - 10)));
    EXPECT_EQ(draw.clips[0].rect[1], int32_t(map.rect[1] + 10));
    EXPECT_EQ(draw.clips[1].spritesBefore, 2u) << "the clip ends after the clipped icons";
    // The enemy's icon stands where the tile shows its place: the place's tile coordinates taken across the
    // tile's quad, whose texture coordinates run from -2 to 3 (the library scales both alike).
    const FakeGameDraw2D::Sprite& enemy = draw.sprites[1];
    EXPECT_EQ(enemy.texture, map.commonTextures[1]);
    const float w = float(map.CurrentTile()->width), h = float(map.CurrentTile()->height);
    const float s = (4 - map.originX + w * map.worldPerTexelX / 2) / (w * map.worldPerTexelX);
    const float t = (0 - map.originZ + h * map.worldPerTexelY / 2) / (h * map.worldPerTexelY);
    const float across = (s + 2) / 5, down = (t + 2) / 5;
    const auto& corners = draw.quads[0].corners;
    for (int axis = 0; axis < 2; ++axis)
        EXPECT_NEAR(axis == 0 ? enemy.x0 : enemy.y0,
                    corners[0][axis] + across * (corners[1][axis] - corners[0][axis]) +
                        down * (corners[3][axis] - corners[0][axis]),
                    0.01f)
            << axis;
    EXPECT_EQ(draw.sprites[2].texture, map.commonTextures[0]) << "the player's edge icon after the restore";
    // Hidden, nothing draws.
    map.SetShown(true);
    Ticks(1);
    draw.ClearRecords();
    map.Draw();
    EXPECT_TRUE(draw.sprites.empty());
}

// On the menu's map, in the wide mode with the aspect correction on, the legend's icons stand on the screen
// 407 pixels from the left: right of the drawn map and left of the legend's words.
TEST_F(MiniMapTest, TheMenuMapsLegendIconsStandRightOfTheMapAndLeftOfTheirWords)
{
    const int32_t index = GcRender.aspectIndex, correction = GcRender.aspectCorrection;
    GcRender.aspectIndex = 1;
    GcRender.aspectCorrection = 1;
    draw.atlasWidth = draw.atlasHeight = 16;
    ASSERT_TRUE(Load(MapTable(1, {"1024"})));
    ImagesForCommon();
    ASSERT_TRUE(map.SetIconFlash(0, 3, false));
    world.actors = {{3, -1, true, {4, 0, 0}, 0, 0}};
    Ticks(2);
    draw.ClearRecords();
    map.Draw();
    std::vector<FakeGameDraw2D::Sprite> legend;
    for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
        if (!sprite.rotated)
            legend.push_back(sprite);
    ASSERT_EQ(legend.size(), 2u) << "the player's and the enemy's";
    EXPECT_EQ(legend[0].texture, map.commonTextures[0]);
    ASSERT_GE(map.legendLabelCount, 2);
    for (const FakeGameDraw2D::Sprite& icon : legend) {
        EXPECT_NEAR(GcAspectScaleX(icon.x0), 407.0351f, 0.01f);
        EXPECT_GT(GcAspectScaleX(icon.x0), GcAspectScaleX(map.rect[2] - 10));
        EXPECT_LT(GcAspectScaleX(icon.x1), GcAspectScaleX(map.legendLabels[0].anchorX));
    }
    GcRender.aspectIndex = index;
    GcRender.aspectCorrection = correction;
}

} // namespace
