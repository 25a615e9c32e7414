#pragma once
// The mini map: a top-down map of the current stage with icons for the player, enemies, bosses, pickups and
// the stage's event areas. One object serves three uses: the heads-up map (mode 3, a small map at the lower
// left that slides in from the left edge and turns with the camera), the in-game menu's overview map (mode
// 0, larger, unturned, with a legend) and its cursor map (mode 1, the same with a pad-driven cursor that
// names the icon under it and, on the town stage, offers a quick move).
//
// The map image is one texture per floor ("tile"), chosen by the player's height against the floor
// thresholds. World positions become tile texels through the stage's map origin and world-per-texel
// values, then are turned and scaled onto the 480-line screen.
//
// States: 0 not loaded, 1 hidden, 2 opening (18 frames), 3 shown, 4 closing (18 frames). Every change is
// requested through a pending record and taken at the start of the next update; reversing an opening or a
// closing goes on from the same progress. The heads-up display calls Update and Draw once per frame
// whatever the state. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/ui/Pointer.h"
#include "game2/ui/hud/HudNeighbours.h"
#include "game2/ui/widgets/BufferedTextLabel.h"
#include "game2/ui/widgets/TextPlate.h"

struct GameTexture;
class RslTable;

class MiniMap final : public HudMiniMap {
public:
    static constexpr int32_t kCommonTextures = 13;
    static constexpr int32_t kStageTextures = 8;
    static constexpr int32_t kThresholds = 5;
    // The "TEXT" table's entries: the map size and the five thresholds. Further entries are ignored.
    static constexpr int32_t kTextEntries = 1 + kThresholds;
    static constexpr int32_t kIcons = 80;
    static constexpr int32_t kEdgeIcons = 8;
    static constexpr int32_t kKinds = 18;
    static constexpr int32_t kNoKind = 18;
    static constexpr int32_t kLegendLabels = 14;
    static constexpr int32_t kNames = 21;
    static constexpr int32_t kTransitionFrames = 18;
    static constexpr int32_t kQuickMoveStage = 72;
    // The legend lists the present kinds in this order (kind 8 never).
    static constexpr int32_t kLegendOrder[kKinds] = {0, 2, 17, 1, 3, 6, 5, 4, 7, 8, 9, 10, 11, 12, 14, 15, 13, 16};

    enum : int32_t { kNotLoaded = 0, kHidden = 1, kOpening = 2, kShown = 3, kClosing = 4 };
    enum : uint32_t { kOverviewMode = 0, kCursorMode = 1, kHudMode = 3 };

    struct Icon {
        int32_t kind = 0;
        Vec3 world{};
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        float angle = 0;
        float scale = 1;
        GameTexture* texture = nullptr;
        uint32_t colour = 0xFFFFFFFFu;
    };

    MiniMap();
    ~MiniMap();
    MiniMap(const MiniMap&) = delete;
    MiniMap& operator=(const MiniMap&) = delete;

    // The 13 common textures from the "MAP_TEXTURE_COMMON" table of the heads-up list, its sub-table for
    // the language; a missing entry leaves its texture empty. LoadCommonTextures reads the list from the
    // global archive. Both keep textures already bound.
    void BindCommonTextures(RslTable* list, int32_t language);
    void LoadCommonTextures();

    // Builds the map of a newly loaded stage from its "MAP" table and the centre the stage model marks.
    // False, with the map left unloaded, when the table lacks a usable "TEXT" entry 0 (the map size) or a
    // first tile with a size.
    bool Load(RslTable* map, const Vec3& centre);
    // Releases the tiles, the common and the stage textures and schedules state 0; nothing in state 0.
    void Unload();

    // Opens the map in a mode with a zoom level; false, doing nothing, while the map is not loaded.
    bool SetIconFlash(int32_t newMode, int32_t zoom, bool immediately);
    // Takes the map off the screen (at once in the menu modes); nothing outside states 1..4.
    void SetShown(bool immediately);
    void SetMode(uint32_t newMode);
    void SetZoom(int32_t level);

    // Adds one icon for this frame; heading is used by the turning kinds.
    void AddIcon(float heading, int32_t kind, const Vec3& world);
    // The next of the 14 legend labels set to text at position; null when all are taken.
    BufferedTextLabel* AddLegendLabel(const char* text, float x, float y);
    bool IsOnCurrentFloor(float y) const;
    bool HasNoFloorThresholds() const;
    // Whether a quick move is offered for the icon under the cursor.
    bool QuickMoveOffered(const Icon* nearest) const;

    // --- the display's element ---
    void Update() override;
    void Draw() override;
    void Show(int32_t newMode, int32_t argument, int32_t force) override { SetIconFlash(newMode, argument, force != 0); }
    void Close(bool immediate) override { SetShown(immediate); }
    int32_t State() override { return state; }
    int32_t Mode() override { return int32_t(mode); }
    bool OpensAnimated() override;
    void SetAtmIconFlash(bool on) override { atmIconFlash = on ? 1 : 0; }

    // The state after any pending change, which every request acts on.
    int32_t SettledState() const { return transitionPending != 0 ? pendingState : state; }
    int32_t IconCount() const { return iconCount; }
    int32_t EdgeIconCount() const { return edgeIconCount; }
    const Icon& IconAt(int32_t i) const { return icons[i]; }
    const Icon& EdgeIconAt(int32_t i) const { return edgeIcons[i]; }
    // Kinds 10..16 show a stage texture, the target enemy the boss's, the others their own common one.
    GameTexture* KindTexture(int32_t kind) const;
    // The tile in use, or null.
    GameTexture* CurrentTile() const;

    GameTexture** tiles = nullptr;
    GameTexture* commonTextures[kCommonTextures] = {};
    GameTexture* stageTextures[kStageTextures] = {};
    int32_t stageTextureCount = 0;
    int32_t state = kNotLoaded;
    float phaseTime = 0;
    float phaseDuration = 0;
    uint8_t transitionPending = 0;
    int32_t pendingState = 0;
    float pendingTime = 0;
    float pendingDuration = 0;
    uint32_t mode = kHudMode;
    int32_t zoomLevel = 1;
    float scaleX = 0.1f;
    float targetScaleX = 0.1f;
    float scaleY = 0.1f;
    float targetScaleY = 0.1f;
    float angle = 0;
    float targetAngle = 0;
    float angleRate = 0.15f;
    int32_t nearestKind = kNoKind;
    BufferedTextLabel legendLabels[kLegendLabels];
    int32_t legendLabelCount = 0;
    float worldPerTexelX = 0;
    float worldPerTexelY = 0;
    uint8_t tileCount = 0;
    float thresholds[kThresholds] = {};
    uint8_t currentFloor = 0;
    float originX = 0;
    float originZ = 0;
    float rect[4] = {0, 0, 0, 0}; // left, top, right, bottom
    float playerU = 0.5f;
    float playerV = 0.5f;
    float restoreScissor[4] = {0, 0, 0, 0};
    Icon icons[kIcons];
    Icon edgeIcons[kEdgeIcons];
    int32_t iconCount = 0;
    int32_t edgeIconCount = 0;
    uint8_t kindPresent[kKinds] = {};
    SpriteTextureTable cursorTable;
    Pointer cursor;
    TextPlate nameLabel;
    TextPlate quickMoveLabel;
    float levelOneZoom = 1.0f;
    uint8_t atmIconFlash = 0; // kept for the script command that sets it; nothing reads it
    bool commonBound = false;

private:
    void Schedule(int32_t newState, float time, float duration);
    // The phase fraction of the settled state: 1 when its duration is 0.
    float SettledFraction() const;
    void TileSize(float* w, float* h) const;
    void StepFloor(float playerY);
    void StepAngle();
    void PlaceRect(float progress);
    void CollectIcons();
    void CollectAreas();
    void BuildLegend();
    void StepCursor();
    void DrawIcon(const Icon& icon) const;
    void SetScissorRect(const float (&r)[4]);
    void ReleaseMapTextures();
    void ReleaseTextures();

    float lastScissor[4] = {-1, -1, -1, -1};
};

// Names of the three playable characters (entries 0..2) and of icon kind k (entry 3 + k), in the game
// language; filled when a map is made or loaded.
extern const char* MiniMapIconNames[MiniMap::kNames];

// Parses a "MAP" text entry (not terminated in the file) of size bytes as one unsigned number, one float
// or two floats separated by ':'; false when it does not parse or gives a value that is not finite.
bool ParseMapUnsigned(const void* data, uint32_t size, uint32_t* value);
bool ParseMapFloat(const void* data, uint32_t size, float* value);
bool ParseMapFloatPair(const void* data, uint32_t size, float* first, float* second);
