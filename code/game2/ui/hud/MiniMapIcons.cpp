// The mini map's icons, floors, legend and cursor.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game2/ui/hud/MiniMap.h"
#include "game2/model/GameUtility.h"
#include "game2/ui/hud/MiniMapWorld.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "game2/system/gfx/GameDraw2D.h"

namespace {

constexpr uint32_t kLegendColour = 0xC4121EFFu;
constexpr float kLegendX = 563.16876f;
constexpr float kLegendY = 152;
// Equal to the step of the legend icons in Draw, so each word keeps its place 8 pixels above its
// icon's top: 152 against 160, 172 against 180.
constexpr float kIconLegendStep = 20;
constexpr float kNearEnough = 81; // 9 pixels, squared
constexpr float kNameLabelDrop = 50;
constexpr float kQuickMoveDrop = 98;
constexpr float kLabelsRaise = 100;
constexpr int32_t kPlayerKind = 0;
constexpr int32_t kEnemyKind = 1;
constexpr int32_t kBossKind = 2;
constexpr int32_t kSaveKind = 3;
constexpr int32_t kTreasureKind = 7;
constexpr int32_t kKind39 = 8;
constexpr int32_t kGunKind = 9;
constexpr int32_t kTargetKind = 17;
constexpr int32_t kIconUnlistedKind = 8;
constexpr int32_t kTreasureType = 158;
constexpr int32_t kSaveMarker = 14;

// Icon kind of each event-area marker type 0..21.
constexpr int32_t kMarkerKinds[22] = {11, 5, 5, 12, 10, 15, 13, 14, 5, 16, 17, 1, 5, 6, 3, 5, 5, 10, 5, 5, 5, 6};
// The world x positions of the side-job and target icons that offer a quick move.
constexpr int32_t kQuickMoveX[] = {1731, -4019, -2578, -1980, -613};
// Control states in which the player cannot be moved.
constexpr int32_t kNoMoveStates[] = {0, 9, 10, 11, 12, 17, 18};

// Kinds whose icon turns with the map; AddIcon works the map angle into these and gives the others
// the plain heading it was passed.
bool Turns(int32_t kind)
{
    return kind == kPlayerKind || kind == kEnemyKind || kind == kBossKind || kind == kKind39 || kind == kTargetKind;
}

// Kinds held at the map's border when their place lies outside it; other kinds are dropped there.
bool StaysOnEdge(int32_t kind)
{
    return kind == 0 || (kind >= 3 && kind <= 6) || kind == 10 || kind == 11;
}

// The event bit that kinds 12..15 need to show (offset 0 for kind 12).
constexpr int32_t kShowBits[4] = {995, 994, 992, 993};
// Indexed like kShowBits, but the bits run in a different order: kind 14 shows on bit 992 and
// offers its move on bit 989.
constexpr int32_t kQuickMoveBits[4] = {990, 991, 989, 988};

// The world's visitors are plain functions with one untyped pointer, so the lambdas capture
// nothing and reach the map through this. allFloors is worked out once per pass.
struct CollectContext {
    MiniMap* map;
    bool allFloors;
};

} // namespace

bool MiniMap::HasNoFloorThresholds() const
{
    return std::all_of(std::begin(thresholds), std::end(thresholds), [](float t) { return t == 0.0f; });
}

// Floor n covers heights from thresholds[n-1] up to, but not including, thresholds[n]. With 300
// and 600 and three tiles, floor 1 takes 300 and 599 but not 600; floor 0 has no lower limit and
// the last tile no upper one.
bool MiniMap::IsOnCurrentFloor(float y) const
{
    const int32_t floor = currentFloor;
    if (floor > 0 && floor - 1 < kThresholds && y < thresholds[floor - 1])
        return false;
    if (floor < tileCount - 1 && floor < kThresholds && y >= thresholds[floor])
        return false;
    return true;
}

GameTexture* MiniMap::KindTexture(int32_t kind) const
{
    if (kind < 0 || kind >= kKinds)
        return nullptr;
    if (kind >= 10 && kind <= 16)
        return stageTextures[kind - 10];
    return commonTextures[kind == kTargetKind ? kBossKind : kind];
}

// Works from the rectangle, angle, scales and player texel as they stand at the call, so these
// must be settled before icons are added. An icon without a texture gets size 0: DrawIcon skips
// it, yet the cursor can still name it.
void MiniMap::AddIcon(float heading, int32_t kind, const Vec3& world)
{
    if (kind < 0 || kind >= kKinds)
        return;
    Icon icon;
    icon.kind = kind;
    icon.world = world;
    icon.texture = KindTexture(kind);
    if (icon.texture != nullptr) {
        icon.width = float(icon.texture->width);
        icon.height = float(icon.texture->height);
    }
    float w = 0, h = 0;
    TileSize(&w, &h);
    // Distance from the player in tile texels. With a 256-texel tile, 10 world units per texel and
    // origin 0, world x 640 gives 0.75; less a playerU of 0.5 that is 64 texels. Tile size and
    // world per texel are divisors here and must not be 0.
    const float dx = ((world.x - originX + w * worldPerTexelX / 2) / (w * worldPerTexelX) - playerU) * w;
    const float dz = ((world.z - originZ + h * worldPerTexelY / 2) / (h * worldPerTexelY) - playerV) * h;
    float s = 0, c = 0;
    // The same turn and per-axis scale as the tile's corners get in Draw; changing only one of the
    // two would slide the icons off their places.
    SinTableSinCos(-angle, &s, &c);
    const float rx = dx * c - dz * s;
    const float ry = dx * s + dz * c;
    const float cx = (rect[0] + rect[2]) / 2;
    const float cy = (rect[1] + rect[3]) / 2;
    icon.x = cx + rx * scaleX;
    icon.y = cy + ry * scaleY;
    // A heading of yaw + pi comes out as -yaw - angle. Enemy icons are passed 0, so they follow
    // the map's turn and not the actor's.
    icon.angle = Turns(kind) ? kPi - heading - angle : heading;
    if (StaysOnEdge(kind)) {
        // Clamps the centre, so half the icon may overhang the border; Draw paints these after
        // leaving the map's own clip.
        icon.x = std::clamp(icon.x, rect[0], rect[2]);
        icon.y = std::clamp(icon.y, rect[1], rect[3]);
        if (edgeIconCount < kEdgeIcons)
            edgeIcons[edgeIconCount++] = icon;
    } else if (iconCount < kIcons && icon.x + icon.width / 2 > rect[0] && icon.x - icon.width / 2 < rect[2] &&
               icon.y + icon.height / 2 > rect[1] && icon.y - icon.height / 2 < rect[3]) {
        icons[iconCount++] = icon;
    }
    // Set even when the icon lay outside the rectangle or its array was full, so the legend can
    // list a kind that is not in view.
    kindPresent[kind] = 1;
}

void MiniMap::CollectIcons()
{
    CollectContext context{this, HasNoFloorThresholds()};
    CurrentMiniMapWorld().ForEachActor(
        [](const MiniMapActor& actor, void* c) {
            const auto& ctx = *static_cast<CollectContext*>(c);
            if (actor.kind == 1 || !actor.onMap || (!ctx.allFloors && !ctx.map->IsOnCurrentFloor(actor.position.y)))
                return;
            const bool boss = actor.kind >= 18 && actor.kind <= 37;
            if (!boss && actor.kind != 39 && (actor.lifeState == 2 || actor.lifeState == 3))
                return;
            // Kinds 13, 14, 5 and 6 have to be tested before the range 3 to 15, which would
            // otherwise make them plain enemies. A kind that fits no branch, such as 38, adds
            // nothing.
            if (actor.kind == 13 || actor.kind == 14)
                ctx.map->AddIcon(actor.yaw + kPi, kTargetKind, actor.position);
            else if (actor.kind == 5 || actor.kind == 6)
                ctx.map->AddIcon(0, kGunKind, actor.position);
            else if (actor.kind >= 3 && actor.kind <= 15)
                ctx.map->AddIcon(0, kEnemyKind, actor.position);
            else if (boss)
                ctx.map->AddIcon(actor.yaw + kPi, kBossKind, actor.position);
            else if (actor.kind == 1000 && actor.commonType == kTreasureType)
                ctx.map->AddIcon(0, kTreasureKind, actor.position);
            else if (actor.kind == 39)
                ctx.map->AddIcon(actor.yaw, kKind39, actor.position);
        },
        &context);
}

// One pass over the areas: offering each area once keeps an area from filling several records and crowding
// out the actors' icons.
void MiniMap::CollectAreas()
{
    CollectContext context{this, HasNoFloorThresholds()};
    CurrentMiniMapWorld().ForEachArea(
        [](const MiniMapArea& area, void* c) {
            const auto& ctx = *static_cast<CollectContext*>(c);
            // Tested first, so a save marker appears whatever its floor and its shown and disabled
            // flags say.
            if (area.markerType == kSaveMarker) {
                ctx.map->AddIcon(0, kSaveKind, area.position);
                return;
            }
            if (!area.shown || area.disabled || area.markerType < 0 || area.markerType >= int32_t(std::size(kMarkerKinds)))
                return;
            if (!ctx.allFloors && !ctx.map->IsOnCurrentFloor(area.position.y))
                return;
            const int32_t kind = kMarkerKinds[area.markerType];
            // Marker type 3, for example, becomes kind 12 and needs bit 995; type 6 becomes kind
            // 13 and needs bit 994.
            if (kind >= 12 && kind <= 15 && !CurrentMiniMapWorld().EventBit(kShowBits[kind - 12]))
                return;
            ctx.map->AddIcon(0, kind, area.position);
        },
        &context);
}

BufferedTextLabel* MiniMap::AddLegendLabel(const char* text, float x, float y)
{
    if (legendLabelCount >= kLegendLabels)
        return nullptr;
    BufferedTextLabel& label = legendLabels[legendLabelCount++];
    const float position[2] = {x, y};
    label.Setup(text, position, kLegendColour, 1, 1.0f, TextLabel::kAlignLeft);
    label.SetDirect(0);
    label.dirty = 1;
    return &label;
}

// Reads kindPresent, so the icons must be collected first. It skips the same kinds as Draw to keep
// words and icons on the same rows: with kinds 0, 3 and 7 present the words stand at 152, 172 and
// 192. The player's row is written untested, so the rows match only if the player's icon was
// added.
void MiniMap::BuildLegend()
{
    legendLabelCount = 0;
    const int32_t character = std::clamp(CurrentMiniMapWorld().PlayerCharacter(), 0, 2);
    AddLegendLabel(MiniMapIconNames[character], kLegendX, kLegendY);
    float y = kLegendY;
    for (int32_t i = 1; i < kKinds; ++i) {
        const int32_t kind = kLegendOrder[i];
        if (kind == kIconUnlistedKind || kindPresent[kind] == 0)
            continue;
        y += kIconLegendStep;
        AddLegendLabel(MiniMapIconNames[3 + kind], kLegendX, y);
    }
}

// Relies on nearestKind, which StepCursor sets just before the call.
bool MiniMap::QuickMoveOffered(const Icon* nearest) const
{
    MiniMapWorld& world = CurrentMiniMapWorld();
    if (nearest == nullptr || nearestKind == kNoKind || world.StageIndex() != kQuickMoveStage)
        return false;
    const int32_t control = world.PlayerControlState();
    if (std::find(std::begin(kNoMoveStates), std::end(kNoMoveStates), control) != std::end(kNoMoveStates))
        return false;
    const int32_t kind = nearest->kind;
    if (kind == 16 || kind == 17) {
        const float x = nearest->world.x;
        // Written as a negation so that NaN is refused too; converting a float beyond the int32
        // range is undefined.
        if (!(x > -2147483648.0f && x < 2147483648.0f))
            return false;
        // The fraction is cut off, so 1731.9 matches 1731 and -613.4 matches -613.
        const int32_t whole = int32_t(x);
        return std::find(std::begin(kQuickMoveX), std::end(kQuickMoveX), whole) != std::end(kQuickMoveX);
    }
    if (kind < 11 || kind > 15)
        return false;
    return kind == 11 || world.EventBit(kQuickMoveBits[kind - 12]);
}

namespace {

// Opens a plate unless it is opening or open; closes it otherwise.
void ShowPlate(TextPlate& plate, bool wanted)
{
    // A change still waiting counts as made, so Open is not requested again in the meantime.
    const int32_t state = plate.window.changePending != 0 ? plate.window.nextState : plate.window.state;
    if (wanted && (state == PopupWindow::kClosed || state == PopupWindow::kClosing))
        plate.Open();
    else if (!wanted)
        plate.Close();
}

} // namespace

void MiniMap::StepCursor()
{
    cursor.Update();
    const float cx = cursor.ShownX();
    const float cy = cursor.ShownY();
    const Icon* nearest = nullptr;
    float best = 0;
    auto consider = [&](const Icon& icon) {
        const float d = (icon.x - cx) * (icon.x - cx) + (icon.y - cy) * (icon.y - cy);
        // A tie keeps the icon considered earlier, and edge icons go first, so they win over map
        // icons at the same distance.
        if (nearest == nullptr || d < best) {
            nearest = &icon;
            best = d;
        }
    };
    for (int32_t i = edgeIconCount - 1; i >= 0; --i)
        consider(edgeIcons[i]);
    for (int32_t i = iconCount - 1; i >= 0; --i)
        consider(icons[i]);
    // Compares squares: 8 pixels across and 4 down give 80 and count, exactly 9 across gives 81
    // and does not.
    nearestKind = nearest != nullptr && best < kNearEnough ? nearest->kind : kNoKind;
    if (nearestKind == kNoKind)
        nearest = nullptr;
    const bool quickMove = QuickMoveOffered(nearest);

    const bool named = nearestKind != kNoKind;
    // Changed only while an icon is named, so a closing plate keeps its last text.
    if (named)
        nameLabel.label.SetText(MiniMapIconNames[3 + nearestKind]);
    ShowPlate(nameLabel, named);
    ShowPlate(quickMoveLabel, quickMove);

    const float nameY = cy + kNameLabelDrop;
    const float quickY = cy + kQuickMoveDrop;
    // Both plates start from the cursor again each time, so an earlier push does not build up.
    nameLabel.x = quickMoveLabel.x = cx;
    nameLabel.y = nameY;
    quickMoveLabel.y = quickY;
    nameLabel.Layout();
    quickMoveLabel.Layout();
    // Plates pushed back inside the clip move together, so the name stays over the hint.
    bool movedSideways = false, movedUp = false;
    float x = 0;
    for (const TextPlate* plate : {&nameLabel, &quickMoveLabel}) {
        const bool showing = plate == &nameLabel ? named : quickMove;
        const float wantedY = plate == &nameLabel ? nameY : quickY;
        if (!showing)
            continue;
        if (plate->x != cx) {
            // When both were pushed sideways the smaller x wins: 580 and 560 put both at 560.
            x = movedSideways ? std::min(x, plate->x) : plate->x;
            movedSideways = true;
        }
        if (plate->y != wantedY)
            movedUp = true;
    }
    if (movedSideways)
        nameLabel.x = quickMoveLabel.x = x;
    if (movedUp) {
        // Any vertical push lifts both plates by the full 100: with the cursor at 400 the name
        // goes from 450 to 350 and the hint from 498 to 398.
        nameLabel.y = nameY - kLabelsRaise;
        quickMoveLabel.y = quickY - kLabelsRaise;
    }
    if (movedSideways || movedUp) {
        nameLabel.Layout();
        quickMoveLabel.Layout();
    }
    nameLabel.Update();
    quickMoveLabel.Update();
}
