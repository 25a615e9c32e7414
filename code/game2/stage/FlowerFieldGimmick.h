#pragma once
// The endless flower field (stage index 42): one 500 x 500 tile of stage model repeated in a 3 x 3 block
// around the tile the player stands in, with nine copies of the tile's collision moved along; an 80 x 80
// grid of flower spots per tile, of which those in the 9 x 9 window around the player stand as common
// objects; a cloud collision; the stage's tint cycling through six near-white colours; the wind turning
// once every 720 frames; petals and ripples where the player walks.
//
// While it lives it is the stage's tile and flower drawing (the stage draw calls them in state 8 until
// the field stops), the stage's spawn grid (the game-over screen stops it and empties the cells) and the
// ground the boss's missiles and fists probe (material 0 grass "F3", 1 water "F8"). Made by the stage's
// gimmick factory; main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/stage/StageDrawPasses.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageSpawnGrid.h"
#include "game2/system/util/GameVector.h"

class Actor;
class GcCollModel;
class Model;
class Motion;

class FlowerFieldGimmick final : public StageObject,
                                 public StageJobGame,
                                 public StageSpawnGrid,
                                 public MissileGround {
public:
    static constexpr int32_t kStageIndex = 42;
    static constexpr float kTileSize = 500.0f;
    static constexpr float kCellSize = 6.25f;
    static constexpr int32_t kTiles = 9;
    static constexpr int32_t kWindowReach = 4; // the 9 x 9 window
    static constexpr int32_t kSpawnReach = 6;  // the 13 x 13 cells looked at
    static constexpr int32_t kWindowCells = (2 * kWindowReach + 1) * (2 * kWindowReach + 1);
    static constexpr int32_t kFlowerObject = 37;
    static constexpr int32_t kPetalObject = 38;
    static constexpr float kPetalStrength = 0.32f;
    static constexpr float kRippleHeight = -15.7f;
    static constexpr float kProbeReach = 1000.0f;
    static constexpr uint32_t kTileGroupMask = 2;
    static constexpr uint32_t kCloudGroupMask = 4;
    static constexpr int32_t kPetalFrames = 90;
    static constexpr int32_t kRippleFrames = 4;
    static constexpr int32_t kWindFrames = 720;
    static constexpr float kWindStrength = 0.6f;
    static constexpr int32_t kPetalMemory = 3;
    static constexpr int32_t kRunning = 8;
    // The load found no "MODEL" table or no collision world: the field stays empty and the stage goes on.
    static constexpr int32_t kGivenUp = 9;

    enum GroundMaterial : int32_t { kNoMaterial = -1, kGrass = 0, kWater = 1 };

    struct Cell {
        uint8_t ground = 0;
        uint8_t inWindow = 0;
        uint8_t flower = 0;
        Vec3 point{};
        float yaw = 0.0f;
        Vec3 display{};
    };

    // Sets the wind to (-0.3, 0, 0) and takes the stage's drawing, spawn grid and missile-ground seams.
    FlowerFieldGimmick();
    // Draws the stage again, stills the wind, gives back the seams, releases the models and collisions.
    ~FlowerFieldGimmick() override;

    // The load, one step per frame: true once running (state 8), or once it has given up (state 9). The
    // stage list and the collision world are final by the time the gimmick is made, so a load that finds
    // either missing would wait for ever: it logs why and lets the stage load end without the field.
    bool IsReady() override;
    void Update() override;
    void DrawLate() override {}

    // --- StageJobGame: the stage draw's two calls ---
    bool FieldShown() override { return state == kRunning && stopped == 0; }
    void DrawTiles() override;
    void DrawGrid() override;

    // --- StageSpawnGrid ---
    int32_t* StopSpawning() override;

    // --- MissileGround ---
    bool ProbeGround(const Vec3& point, Vec3* ground, int32_t* material) override
    {
        return GroundMaterialAt(point, ground, material);
    }
    void SpawnGroundMarks(float value, const Vec3& point, int32_t count) override { SpawnPetals(value, point, count); }

    // The ground under at (1000 above to 1000 below) and its material's index ("F3" 0, "F8" 1, else -1).
    static bool GroundMaterialAt(const Vec3& at, Vec3* hit, int32_t* material);
    // What a boss's blow raises: one petal on grass, a ripple on water.
    void SpawnGroundReaction(const Vec3& at) override;
    // count petal objects at at, each given strength as damage; the three newest are kept, the one pushed
    // out is retired.
    void SpawnPetals(float strength, const Vec3& at, int32_t count);

    // The tile index of a coordinate (the integer part of x / 500, one less for a negative x) and the cell
    // of it inside its tile (0 to 79).
    static int32_t TileOf(float x);
    static int32_t CellOf(float x);
    // The tint's first three bytes at a frame count, as 0xRRGGBB00.
    static uint32_t TintAt(int32_t frame);
    // The wind at a frame count.
    static Vec4 WindAt(int32_t frame);

    int32_t state = 0;
    int32_t frame = 0;
    int32_t tileX = 0;
    int32_t tileZ = 0;
    uint8_t tileChanged = 0;
    uint8_t tileCollisionsBuilt = 0;
    GcCollModel* tileCollisions[kTiles] = {};
    uint8_t tileModelsLoaded = 0;
    Motion* stageMotion = nullptr;
    Model* tileModels[kTiles] = {};
    int32_t gridLoadState = 0; // 0 start, 2 columns, 1 flower models, 3 done
    int32_t gridColumn = 0;
    Cell cells[kCells];
    int32_t spawned[kCells];   // the common-object entry of each cell's flower, -1 none
    int32_t window[kWindowCells];
    int32_t windowCount = 0;
    int32_t cellX = -1, cellZ = -1;
    int32_t lastCellX = -1, lastCellZ = -1;
    Model* flowerModels[2] = {};
    uint8_t cloudBuilt = 0;
    GcCollModel* cloudCollision = nullptr;
    uint8_t stopped = 0;
    Actor* petals[kPetalMemory] = {};

private:
    // False, building nothing, while the stage list has no "MODEL" table with a first item or there is no
    // collision world; reason then says which.
    bool BuildTileCollisions(const char** reason);
    bool LoadTileModels();
    bool StepGridLoad();
    void BuildCloudCollision();
    void StepTiles(const Vec3& player);
    void StepGrid(const Vec3& player);
    void StepTint();
    void StepWalkEffects(const Vec3& player);
};
