#pragma once
// One-time corrections of a stage's model after its load, each run by its stage's gimmick at Init (a
// stage model without the named nodes leaves its correction undone), and the motel room's dressing by
// story progress and bought items. Main thread only.
#include <cstdint>

#include "game2/stage/StageObject.h"

class Model;

// Stage index 23: two hole nodes moved into place.
class HoleNodeFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 23;
    bool Init() override;
};

// Stage index 26: the stone node lowered.
class StoneNodeFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 26;
    bool Init() override;
};

// Stage index 25: one invisible post (a collision blocker's capsule) at a fixed spot.
class PostFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 25;
    bool Init() override;
};

// Stage index 39: of the nodes named "SUZI" and a number, only the listed numbers stay visible.
class SuziNodeFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 39;
    bool Init() override;
    // Whether the "SUZI" node of that number is shown.
    static bool ShowsSuzi(int32_t number);
};

// Stage index 38: strips of three warehouse nodes that lie in the plane of others are drawn behind them.
class WarehouseStripFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 38;
    bool Init() override;
};

// Stage index 70: the strips of the flagged nodes are drawn opaque.
class StripTransFixup final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 70;
    bool Init() override;
};

// Each applies its correction to model (null does nothing).
void MoveHoleNodes(Model* model);
void LowerStoneNode(Model* model);
void SelectSuziNodes(Model* model);
// Under the root nodes, the children "SOUKO03", "SOUKO04" and "SOUKO07": each strip of material
// "LAMBERT2" whose depth code reads 458 gets the code that draws it behind (0xFFFF).
void DropWarehouseStrips(Model* model);
// Under the root nodes, each child whose record flags have bit 2 set: every strip's translucent word 0.
void ClearStripTrans(Model* model);
// The conveyor stage's corrections: two strips brought in front (0xFFFE) and the draw order and
// translucency of the belts, signs and boxes (see the definition for the names).
void FixConveyorNodes(Model* model);

// The motel room's look (stage index 62 only: the windows and broken pieces by the main mission, the
// cut-scene 1500's wall piece) and, on every stage, the poster, toilet and carpet by what was bought; the
// reset flag shows every item's look before its purchase.
void SetupBreakablePieces(Model* model, int32_t stageIndex, bool reset);
