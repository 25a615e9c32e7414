#pragma once
// The player character in a cut-scene (kind 2, "KEL"): assembled at start from eight separately stored
// pieces (the blade and seven body pieces, each a model file and, for the body pieces, a replacement
// texture) in the costume and with the blade the player has chosen, playing the cut-scene's player
// motion. It also keeps the weapon rack of the player's room in step with the blades the player owns.
//
// A piece file that cannot be opened is retried each frame for a bounded time; after that the cut-scene
// is given up (ended as a skipped one) with a log line rather than waiting with the screen faded.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game2/system/ybdemo/DemoCostumeParts.h"
#include "game2/system/ybdemo/DemoObject.h"

class DemoEventTimeline;
class DemoModelInstance;
class DemoPieceFiles;
class DemoScene;
struct MotionDataNode;

class DemoCostume final : public DemoObject {
public:
    // Frames a piece file may fail to open before the cut-scene is given up (five seconds).
    static constexpr int32_t kOpenRetryLimit = 300;
    static constexpr int32_t kLoading = 1;
    static constexpr int32_t kBuilding = 2;
    static constexpr int32_t kReady = 3;
    static constexpr int32_t kEnding = 8;
    static constexpr int32_t kDone = 9;

    // The scene outlives the object.
    DemoCostume(Motion* motion, const int32_t (&costume)[7], DemoScene& scene);
    ~DemoCostume() override;

    // Type 1 or 3 puts the blade in hand; 1 or 2 shows the rack; the blade in hand and, with a player,
    // blades not owned leave their rack slots empty.
    void UpdateWeaponRack(int32_t type);
    void SetUpTextureShadow(Model* stageModel, const char* nodeName, float a, float b, int32_t c, int32_t d);

    void SetCullFlag(uint8_t flag) override;
    void Seek(float time) override;
    void SetPartData(Motion* motion) override;
    void Update() override;
    void DrawFirst() override;
    void DrawMain() override;
    float GetFrame() override;
    float GetLength() override;
    bool IsPlaying() override;
    Model* GetModel(int32_t piece) override;

    DemoModelInstance* Piece(int32_t piece) { return pieceModel[piece]; }
    const DemoCostumeNames& Names() const { return names; }

    Motion* partMotion[2] = {};
    MotionDataNode* node = nullptr;
    DemoModelInstance* pieceModel[kCostumePieces] = {};
    uint8_t textureLoaded[kCostumePieces] = {};
    int32_t costume[7] = {};
    int32_t slot = 0;
    int32_t bladeVariant = 0;
    uint8_t hasTextureShadow = 0;
    uint8_t noShadow = 0;
    int32_t openFailures = 0; // frames in a row some piece file would not open

private:
    static constexpr int32_t kTextureSlot = kCostumePieces;

    DemoModelInstance* Body() { return pieceModel[kCostumeBody]; }
    bool InDrawStates() const { return state >= 3 && state <= 7; }
    MotionDataNode* FindKelNode(Motion* motion) const;
    bool Shown();
    void StartVisibility(Motion* motion, float time);
    void StepLoading();
    void StepBuilding();
    void Assemble();
    void PrepareRack();
    void EmptyRackOf(int32_t variant);
    void StepPlaying();
    void ReleaseAll();

    DemoScene& scene;
    std::unique_ptr<DemoPieceFiles> files;
    std::unique_ptr<DemoEventTimeline> visibility;
    DemoCostumeNames names;
    bool started[2 * kCostumePieces] = {};
    bool finished[2 * kCostumePieces] = {};
    void* image[2 * kCostumePieces] = {};
    uint32_t imageSize[2 * kCostumePieces] = {};
};
