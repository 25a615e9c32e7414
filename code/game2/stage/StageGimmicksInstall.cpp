/*
 * Registers, under each stage index, a maker that builds that stage's gimmick. Nothing is
 * constructed during registration: a gimmick comes into being only when its maker is called, and
 * each call returns a new object as a StageObject pointer. The indices are constants of the
 * gimmick classes, so the stage a gimmick belongs to is changed there and not in this list.
 */
#include "game2/stage/StageGimmicksInstall.h"

#include "game2/stage/BikePushBattleGimmick.h"
#include "game2/stage/ChandelierHallGimmick.h"
#include "game2/stage/FlowerFieldGimmick.h"
#include "game2/stage/LightModeGimmick.h"
#include "game2/stage/SlidingDoorGimmick.h"
#include "game2/stage/SmallStageGimmicks.h"
#include "game2/stage/SneakMissionGimmick.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/stage/TimeAttackAlertGimmick.h"
#include "game2/stage/TutorialStageGimmicks.h"

namespace {

// One instantiation serves as the maker of one gimmick type, which needs a default constructor and
// StageObject as an accessible base. The result of plain new is returned raw, so the maker keeps
// no hold on it.
template <typename Gimmick>
StageObject* MakeGimmick()
{
    return new Gimmick();
}

} // namespace

void InstallStageGimmicks()
{
    SetStageGimmickMaker(ChandelierHallGimmick::kStageIndex, []() -> StageObject* { return new ChandelierHallGimmick(); });
    SetStageGimmickMaker(SneakMissionGimmick::kStageIndex, []() -> StageObject* { return new SneakMissionGimmick(); });
    SetStageGimmickMaker(SlidingDoorGimmick::kStageIndex, []() -> StageObject* { return new SlidingDoorGimmick(); });
    SetStageGimmickMaker(BikePushBattleGimmick::kStageIndex,
                         []() -> StageObject* { return new BikePushBattleGimmick(); });
    // Not a maker: this passes the address of an object obtained by reference, which has to stay
    // alive while the roster is in use.
    SetGuardRoster(&SneakGuardRosterOfPlay());
    SetStageGimmickMaker(HoleNodeFixup::kStageIndex, MakeGimmick<HoleNodeFixup>);
    SetStageGimmickMaker(PostFixup::kStageIndex, MakeGimmick<PostFixup>);
    SetStageGimmickMaker(StoneNodeFixup::kStageIndex, MakeGimmick<StoneNodeFixup>);
    SetStageGimmickMaker(TimedSpawnerGimmick::kStageIndex, MakeGimmick<TimedSpawnerGimmick>);
    SetStageGimmickMaker(TimeAttackAlertGimmick::kStageIndex, MakeGimmick<TimeAttackAlertGimmick>);
    SetStageGimmickMaker(SuziNodeFixup::kStageIndex, MakeGimmick<SuziNodeFixup>);
    SetStageGimmickMaker(ReadyFlagGimmick::kStageIndex, MakeGimmick<ReadyFlagGimmick>);
    SetStageGimmickMaker(ConveyorGimmick::kStageIndex, MakeGimmick<ConveyorGimmick>);
    SetStageGimmickMaker(CorridorNodeGimmick::kStageIndex, MakeGimmick<CorridorNodeGimmick>);
    // The same maker as for the class's first index; the two stages share the type, not an
    // instance.
    SetStageGimmickMaker(ReadyFlagGimmick::kSecondStageIndex, MakeGimmick<ReadyFlagGimmick>);
    SetStageGimmickMaker(RoadObstacleGimmick::kStageIndex, MakeGimmick<RoadObstacleGimmick>);
    SetStageGimmickMaker(FlowerFieldGimmick::kStageIndex, MakeGimmick<FlowerFieldGimmick>);
    SetStageGimmickMaker(SnowGimmick::kStageIndex, MakeGimmick<SnowGimmick>);
    SetStageGimmickMaker(WarehouseStripFixup::kStageIndex, MakeGimmick<WarehouseStripFixup>);
    SetStageGimmickMaker(StripTransFixup::kStageIndex, MakeGimmick<StripTransFixup>);
    SetStageGimmickMaker(SnowDualWeaponGimmick::kStageIndex, MakeGimmick<SnowDualWeaponGimmick>);
    SetStageGimmickMaker(TutorialGimmick::kStageIndex, MakeGimmick<TutorialGimmick>);
    SetStageGimmickMaker(LightModeGimmick::kStageIndex, MakeGimmick<LightModeGimmick>);
}
