// The mini map's textures, loading, states, zoom and per-frame update.
#include "game2/ui/hud/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/MiniMapWorld.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcProjection.h"

// One table shared by every map object; its entries are null until the first one is constructed,
// and each Load fills them again.
const char* MiniMapIconNames[MiniMap::kNames] = {};

namespace {

constexpr float kMinimumStep = 0.005f;
constexpr float kScaleRate = 0.15f;
constexpr float kAngleRateStart = 0.15f;
constexpr float kAngleRateGrowth = 0.005f;
constexpr float kStartScale = 0.1f;
constexpr float kDefaultLevelOneZoom = 0.25f;
constexpr float kTownOriginX = 5.5f;
constexpr float kTownOriginZ = -365.0f;
constexpr uint32_t kLabelColour = 0xC4121EFFu;
constexpr int32_t kQuickMoveText = 97;
// Name texts of the three playable characters, then of icon kinds 0..17.
constexpr int32_t kNameTexts[MiniMap::kNames] = {53, 54, 55, 53, 57, 58, 59, 60, 61, 62,
                                                 375, 376, 377, 63, 64, 65, 66, 67, 68, 69, 394};

// Null when the draw layer, the table or the item's image is missing, so a slot can stay empty and
// its users have to check it.
GameTexture* MakeTexture(RslTable* table, int32_t i)
{
    GameDraw2D* draw = GameDraw();
    void* image = table != nullptr ? table->GetItemData(i) : nullptr;
    return draw != nullptr && image != nullptr ? draw->CreateTexture(image, table->GetItemSize(i)) : nullptr;
}

// Clears the caller's pointer even when there is no draw layer to give the texture back to, so a
// second call does nothing.
void Release(GameTexture*& texture)
{
    if (texture != nullptr)
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
    texture = nullptr;
}

// A value moved toward its target by a share of the gap, at least the minimum step, never past it.
float EaseToward(float value, float target, float rate)
{
    if (value == target)
        return value;
    // The minimum step lets the value arrive instead of creeping: with a gap of 0.01 and a rate of
    // 0.15 the share is 0.0015, so it moves 0.005. The test below stops that step from passing the
    // target.
    float step = (target - value) * rate;
    if (std::fabs(step) < kMinimumStep)
        step = target > value ? kMinimumStep : -kMinimumStep;
    const float next = value + step;
    if ((step > 0 && next >= target) || (step < 0 && next <= target))
        return target;
    return next;
}

// Copies a text entry into a terminated buffer; false when it is absent or empty.
bool CopyEntry(const void* data, uint32_t size, char (&text)[64])
{
    if (data == nullptr || size == 0)
        return false;
    // At most 63 bytes are taken, which leaves room for the zero that sscanf needs; the entry
    // itself need not be terminated.
    const uint32_t n = std::min<uint32_t>(size, sizeof text - 1);
    std::memcpy(text, data, n);
    text[n] = 0;
    return true;
}

void FillNames()
{
    for (int32_t i = 0; i < MiniMap::kNames; ++i)
        MiniMapIconNames[i] = GetLocalizedText(kNameTexts[i]);
}

} // namespace

// On failure the caller's value is left as it was, so a default set beforehand survives an absent
// or unreadable entry. The two parsers below keep the same rule.
bool ParseMapUnsigned(const void* data, uint32_t size, uint32_t* value)
{
    char text[64];
    unsigned parsed = 0;
    if (!CopyEntry(data, size, text) || std::sscanf(text, "%u", &parsed) != 1)
        return false;
    *value = parsed;
    return true;
}

bool ParseMapFloat(const void* data, uint32_t size, float* value)
{
    char text[64];
    float parsed = 0;
    // The scan accepts words such as inf and nan, so the finite test is what keeps them out of the
    // map's arithmetic.
    if (!CopyEntry(data, size, text) || std::sscanf(text, "%f", &parsed) != 1 || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

// Reads two numbers joined by a colon, such as 2048:1024, and writes both or neither.
bool ParseMapFloatPair(const void* data, uint32_t size, float* first, float* second)
{
    char text[64];
    float a = 0, b = 0;
    if (!CopyEntry(data, size, text) || std::sscanf(text, "%f:%f", &a, &b) != 2 || !std::isfinite(a) ||
        !std::isfinite(b))
        return false;
    *first = a;
    *second = b;
    return true;
}

MiniMap::MiniMap()
{
    FillNames();
    cursorTable.textures = commonTextures;
    cursorTable.count = kCommonTextures;
    cursor.Init(&cursorTable, 50, 100, 418, 418);
    // The labels take the common texture array before it has been filled, and their bounds are the
    // rectangle PlaceRect gives the cursor mode; the two have to change together.
    for (TextPlate* plate : {&nameLabel, &quickMoveLabel}) {
        plate->textures = commonTextures;
        plate->bounds[0] = 50;
        plate->bounds[1] = 100;
        plate->bounds[2] = 450;
        plate->bounds[3] = 450;
        plate->label.SetColour(kLabelColour);
        plate->label.SetDirect(0);
    }
    nameLabel.variant = 0;
    quickMoveLabel.variant = 1;
    quickMoveLabel.label.SetText(GetLocalizedText(kQuickMoveText));
}

MiniMap::~MiniMap()
{
    ReleaseTextures();
}

bool MiniMap::OpensAnimated()
{
    return CurrentMiniMapWorld().MiniMapOption();
}

void MiniMap::BindCommonTextures(RslTable* list, int32_t language)
{
    RslTable* common = list != nullptr ? list->FindTable("MAP_TEXTURE_COMMON") : nullptr;
    RslTable* table = ScreenStatusTextures::FindLanguageTable(common, language);
    if (table == nullptr)
        return;
    const int32_t entries = int32_t(std::min<uint32_t>(table->entryCount, kCommonTextures));
    // Only empty slots are filled, so binding again does not drop a texture that is still held.
    // commonBound goes by the table being found, not by each image; without a table it stays false
    // and the next Load tries again.
    for (int32_t i = 0; i < entries; ++i)
        if (commonTextures[i] == nullptr)
            commonTextures[i] = MakeTexture(table, i);
    commonBound = true;
}

void MiniMap::LoadCommonTextures()
{
    const char* name = ScreenStatusTextures::kResourceList;
    uint8_t* image = DaRidiziVude::GetImage(name);
    const int32_t size = image != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(name) : 0;
    RslTable* list = size > 0 ? RslTable::Open(image, uint32_t(size)) : nullptr;
    BindCommonTextures(list, GameSystem.gameLanguage);
}

// Gives back what belongs to one map and keeps the common textures. The textures go before the
// array that holds them, and the count returns to 0 because TileSize goes by it before reading the
// first tile.
void MiniMap::ReleaseMapTextures()
{
    if (tiles != nullptr) {
        for (int32_t i = 0; i < tileCount; ++i)
            Release(tiles[i]);
        delete[] tiles;
        tiles = nullptr;
    }
    tileCount = 0;
    for (GameTexture*& texture : stageTextures)
        Release(texture);
    stageTextureCount = 0;
}

void MiniMap::ReleaseTextures()
{
    ReleaseMapTextures();
    for (GameTexture*& texture : commonTextures)
        Release(texture);
    commonBound = false;
}

// Gives up the previous map before checking the new one, so a false result leaves no map loaded.
// It fails without a map table, a usable first tile or a map size above 0; other missing entries
// keep their defaults. On success the map is only scheduled as hidden and SetIconFlash has to
// bring it up.
bool MiniMap::Load(RslTable* map, const Vec3& centre)
{
    // Height entries that are missing or unreadable later on keep this 0.
    std::fill(std::begin(thresholds), std::end(thresholds), 0.0f);
    if (state != kNotLoaded || SettledState() != kNotLoaded)
        Unload();
    ReleaseMapTextures();
    FillNames();
    quickMoveLabel.label.SetText(GetLocalizedText(kQuickMoveText));
    if (map == nullptr)
        return false;
    if (!commonBound)
        LoadCommonTextures();

    RslTable* tileTable = map->FindTable("MAP_TEXTURE");
    // The cap matches the 8-bit tile count.
    const uint32_t tiles0 = tileTable != nullptr ? std::min<uint32_t>(tileTable->entryCount, 255) : 0;
    if (tiles0 != 0) {
        // The empty parentheses start every slot as null, and a failed allocation leaves the count
        // at 0, which the size check below turns into a failed load.
        tiles = new (std::nothrow) GameTexture*[tiles0]();
        if (tiles != nullptr) {
            tileCount = uint8_t(tiles0);
            for (int32_t i = 0; i < tileCount; ++i)
                tiles[i] = MakeTexture(tileTable, i);
        }
    }
    // Every later division goes by the first tile's size and the map size: without them there is no map.
    const GameTexture* first = tileCount != 0 ? tiles[0] : nullptr;
    const bool sized = first != nullptr && first->width > 0 && first->height > 0;

    RslTable* text = map->FindTable("TEXT");
    uint32_t mapSize = 0;
    if (!sized || text == nullptr || !ParseMapUnsigned(text->GetItemData(0), text->GetItemSize(0), &mapSize) ||
        mapSize == 0) {
        ReleaseMapTextures();
        return false;
    }
    // World units per texel: a map size of 2048 on a tile 512 wide gives 4. It serves both axes
    // unless a scale pair below replaces it.
    worldPerTexelX = worldPerTexelY = float(mapSize) / float(first->width);
    const int32_t textEntries = int32_t(std::min<uint32_t>(text->entryCount, kTextEntries));
    // Entry 0 was the map size, so entry 1 is the height between the first two floors and goes to
    // threshold 0.
    for (int32_t i = 1; i < textEntries; ++i)
        ParseMapFloat(text->GetItemData(i), text->GetItemSize(i), &thresholds[i - 1]);

    levelOneZoom = kDefaultLevelOneZoom;
    if (RslTable* scale = map->FindTable("MINI_MAP_SCALE")) {
        // Entry 1 is the zoom of level one; any other entry is read as a pair of world sizes, and
        // the last usable pair wins.
        for (int32_t i = 0; i < int32_t(scale->entryCount); ++i) {
            const void* data = scale->GetItemData(i);
            const uint32_t size = scale->GetItemSize(i);
            float x = 0, y = 0;
            if (i == 1)
                ParseMapFloat(data, size, &levelOneZoom);
            else if (ParseMapFloatPair(data, size, &x, &y) && x > 0 && y > 0 &&
                     std::isnormal(x / float(first->width)) && std::isnormal(y / float(first->height))) {
                // Only values the map can divide by: a scale that is not a normal number is left out.
                worldPerTexelX = x / float(first->width);
                worldPerTexelY = y / float(first->height);
            }
        }
    }

    stageTextureCount = 0;
    RslTable* stageTable = map->FindTable("STAGE_TEXTURE");
    if (stageTable == nullptr) {
        // Stored as a plain item, the table is converted here (either byte order).
        const int32_t index = map->IndexOfItem("STAGE_TEXTURE");
        if (index >= 0)
            stageTable = RslTable::Open(map->GetItemData(index), map->GetItemSize(index));
    }
    if (stageTable != nullptr) {
        stageTextureCount = int32_t(std::min<uint32_t>(stageTable->entryCount, kStageTextures));
        for (int32_t i = 0; i < stageTextureCount; ++i)
            stageTextures[i] = MakeTexture(stageTable, i);
    }

    currentFloor = 0;
    if (CurrentMiniMapWorld().StageIndex() == kQuickMoveStage) {
        originX = kTownOriginX;
        originZ = kTownOriginZ;
    } else {
        originX = centre.x;
        originZ = centre.z;
    }
    std::fill(std::begin(kindPresent), std::end(kindPresent), uint8_t(0));
    // Starting small makes the scale ease up to its target over the first updates of a shown map.
    scaleX = scaleY = kStartScale;
    // Has to come after the tiles, the world scale and the level-one zoom are set, since the zoom
    // targets are worked out from them. SetMode applies the old zoom level again, so the level is
    // set after it.
    SetMode(kHudMode);
    SetZoom(1);
    Schedule(kHidden, 0, 0);
    return true;
}

// The textures go at once, the common ones included, while the state changes only when Update
// takes the request.
void MiniMap::Unload()
{
    if (state == kNotLoaded && SettledState() == kNotLoaded)
        return;
    ReleaseTextures();
    Schedule(kNotLoaded, 0, 0);
}

// Holds a single request, which the next Update takes; a later call before then replaces it.
void MiniMap::Schedule(int32_t newState, float time, float duration)
{
    transitionPending = 1;
    pendingState = newState;
    pendingTime = time;
    pendingDuration = duration;
}

// How far the current phase has run, or the requested one if a request is waiting. A duration of 0
// counts as complete, which also avoids dividing by it.
float MiniMap::SettledFraction() const
{
    const float time = transitionPending != 0 ? pendingTime : phaseTime;
    const float duration = transitionPending != 0 ? pendingDuration : phaseDuration;
    return duration == 0 ? 1.0f : time / duration;
}

// Brings the map up in the given mode and zoom; false when none is loaded. A map already opening
// or shown keeps its phase and changes only its mode and zoom.
bool MiniMap::SetIconFlash(int32_t newMode, int32_t zoom, bool immediately)
{
    const int32_t settled = SettledState();
    if (settled == kNotLoaded)
        return false;
    if (immediately)
        Schedule(kShown, 0, 0);
    else if (settled == kHidden || settled == kClosing)
        Schedule(kOpening, (1.0f - SettledFraction()) * kTransitionFrames, kTransitionFrames);
    SetMode(uint32_t(newMode));
    SetZoom(zoom);
    // These two modes take their scale at once; the others ease toward it in StepAngle.
    if (mode == kOverviewMode || mode == kCursorMode) {
        scaleX = targetScaleX;
        scaleY = targetScaleY;
    }
    return true;
}

// Takes the map off the screen, by sliding it out or at once. A call while it is already closing
// cuts the slide short, and without a loaded map nothing happens.
void MiniMap::SetShown(bool immediately)
{
    const int32_t settled = SettledState();
    if (settled < kHidden || settled > kClosing)
        return;
    // PlaceRect gives these modes a fixed rectangle, so there is no slide to play.
    if (mode == kOverviewMode || mode == kCursorMode)
        immediately = true;
    if (immediately || (settled != kOpening && settled != kShown))
        Schedule(kHidden, 0, 0);
    else
        Schedule(kClosing, (1.0f - SettledFraction()) * kTransitionFrames, kTransitionFrames);
}

void MiniMap::SetMode(uint32_t newMode)
{
    mode = newMode;
    angleRate = kAngleRateStart;
    restoreScissor[0] = 0;
    restoreScissor[1] = 0;
    restoreScissor[2] = float(GcCurrentAspect().screenWidth2D);
    restoreScissor[3] = 480;
    // The targets depend on the mode, so the present level is worked out again for the new one.
    SetZoom(zoomLevel);
    if (mode == kCursorMode)
        cursor.Recentre();
}

// Neither result is ever below 1, even with no tile at all, so callers can divide by them.
void MiniMap::TileSize(float* w, float* h) const
{
    const GameTexture* tile = CurrentTile();
    // A floor whose image did not load is measured as the first.
    if (tile == nullptr || tile->width <= 0 || tile->height <= 0)
        tile = tileCount != 0 ? tiles[0] : nullptr;
    *w = tile != nullptr && tile->width > 0 ? float(tile->width) : 1.0f;
    *h = tile != nullptr && tile->height > 0 ? float(tile->height) : 1.0f;
}

GameTexture* MiniMap::CurrentTile() const
{
    return tiles != nullptr && currentFloor < tileCount ? tiles[currentFloor] : nullptr;
}

// Sets the scale the map eases toward, from the mode, the level and the current tile's size. A
// negative level counts as 0 here, though it is stored as given.
void MiniMap::SetZoom(int32_t level)
{
    zoomLevel = level;
    const int32_t step = std::max(level, 0);
    float w = 0, h = 0;
    TileSize(&w, &h);
    if (mode == kOverviewMode || mode == kCursorMode) {
        // The scale at which the whole tile fits the mode's rectangle in PlaceRect, 275 x 250 or
        // 400 x 350. A 512 x 512 tile in the overview gives about 0.488; levels 0, 1 and 2 show it
        // 2, 3 and 4 times as large, and higher levels show it whole.
        const float s = mode == kOverviewMode ? std::min(275.0f / w, 250.0f / h) : std::min(400.0f / w, 350.0f / h);
        const float value = step == 0 ? 2 * s : step == 1 ? 3 * s : step == 2 ? 4 * s : s;
        targetScaleX = targetScaleY = value;
        return;
    }
    if (mode > 5)
        return;
    const float z = step == 0 ? 0.25f : step == 1 ? levelOneZoom : step == 2 ? 1.0f : worldPerTexelX;
    if (mode <= 3) {
        targetScaleX = z * worldPerTexelX;
        targetScaleY = z * worldPerTexelY;
    } else {
        targetScaleX = targetScaleY = z * worldPerTexelY;
    }
}

// Takes the highest floor whose threshold lies below the player, searching from the top, so the
// thresholds have to rise with the floors. With three tiles and thresholds 100 and 300, a height
// of 150 gives floor 1, and exactly 100 still gives floor 0. A single tile skips the loop.
void MiniMap::StepFloor(float playerY)
{
    currentFloor = 0;
    // Only five thresholds exist: floors past the sixth cannot be told apart by height.
    for (int32_t n = std::min<int32_t>(tileCount - 2, kThresholds - 1); n >= 0; --n) {
        if (thresholds[n] < playerY) {
            currentFloor = uint8_t(n + 1);
            break;
        }
    }
}

void MiniMap::StepAngle()
{
    if (mode == kOverviewMode || mode == kCursorMode) {
        angle = targetAngle = 0;
    } else if (mode == 3 || mode == 5) {
        Vec3 eye{}, target{};
        CurrentMiniMapWorld().CameraView(&eye, &target);
        const float heading = -kPi - std::atan2(target.x - eye.x, target.z - eye.z);
        // The target is taken within half a turn of the current angle, so the map turns the short way
        // however many turns the camera has made.
        const float gap = std::remainder(heading - angle, kTwoPi);
        if (std::isfinite(gap))
            targetAngle = angle + gap;
    }
    // The rate climbs from 0.15 to 1 in 170 updates after a mode change, so the map turns softly
    // at first and in the end follows its target without lag.
    angleRate = std::min(angleRate + kAngleRateGrowth, 1.0f);
    angle = EaseToward(angle, targetAngle, angleRate);
    scaleX = EaseToward(scaleX, targetScaleX, kScaleRate);
    scaleY = EaseToward(scaleY, targetScaleY, kScaleRate);
}

void MiniMap::PlaceRect(float progress)
{
    if (mode == kOverviewMode) {
        rect[0] = 273.53125f;
        rect[1] = 100;
        rect[2] = 548.53125f;
        rect[3] = 350;
    } else if (mode == kCursorMode) {
        rect[0] = 50;
        rect[1] = 100;
        rect[2] = 450;
        rect[3] = 450;
    } else {
        // Slides in from the left: progress 0 puts the rectangle from -210 to -82, off the screen,
        // and progress 1 from 74 to 202.
        const float left = 284.0f * progress - 210.0f;
        rect[0] = std::floor(left);
        rect[1] = 352;
        rect[2] = std::floor(left + 128.8993f);
        rect[3] = 432;
    }
}

void MiniMap::Update()
{
    // A request is taken without advancing the time, so a phase's first update shows exactly its
    // starting point.
    if (transitionPending != 0) {
        transitionPending = 0;
        state = pendingState;
        phaseTime = pendingTime;
        phaseDuration = pendingDuration;
    } else {
        phaseTime = std::min(phaseTime + CurrentMiniMapWorld().FrameDelta(), phaseDuration);
    }
    const float f = phaseDuration == 0 ? 1.0f : phaseTime / phaseDuration;
    float progress = 1;
    switch (state) {
    case kOpening:
        progress = f;
        // The request waits for the next update; this one still runs to the end with progress 1.
        if (f >= 1)
            Schedule(kShown, 0, 0);
        break;
    case kShown:
        break;
    case kClosing:
        progress = 1 - f;
        if (f >= 1)
            Schedule(kHidden, 0, 0);
        break;
    // A hidden or unloaded map stops here, so its floor, angle and icons stay as they were.
    default:
        return;
    }

    MiniMapWorld& world = CurrentMiniMapWorld();
    const Vec3 player = world.PlayerPosition();
    // The floor comes first because TileSize below measures that floor's tile.
    StepFloor(player.y);
    StepAngle();
    float w = 0, h = 0;
    TileSize(&w, &h);
    // At this level the view is centred on the middle of the map instead of on the player.
    if (zoomLevel == 3) {
        playerU = playerV = 0.5f;
    } else {
        // The player's place as a share of the map, with the origin at its middle: on a map 2048
        // units wide, a player 512 to the right of the origin is at (512 + 1024) / 2048 = 0.75.
        // Off the map the value leaves 0..1.
        playerU = (player.x - originX + w * worldPerTexelX / 2) / (w * worldPerTexelX);
        playerV = (player.z - originZ + h * worldPerTexelY / 2) / (h * worldPerTexelY);
    }
    PlaceRect(progress);

    // The icon lists are rebuilt on each visible update, with the player's icon added first; the
    // legend and the cursor step follow once the icons and areas have been collected.
    iconCount = edgeIconCount = 0;
    AddIcon(world.PlayerYaw(), 0, player);
    CollectIcons();
    CollectAreas();
    if (mode == kOverviewMode || mode == kCursorMode)
        BuildLegend();
    if (mode == kCursorMode)
        StepCursor();
}
