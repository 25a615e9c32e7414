#include "game2/stage/StageGimmicksInstall.h"

#include "game2/stage/BikePushBattleGimmick.h"
#include "game2/stage/ChandelierHallGimmick.h"
#include "game2/stage/SlidingDoorGimmick.h"
#include "game2/stage/SneakMissionGimmick.h"

void InstallStageGimmicks()
{
    SetStageGimmickMaker(ChandelierHallGimmick::kStageIndex, []() -> StageObject* { return new ChandelierHallGimmick(); });
    SetStageGimmickMaker(SneakMissionGimmick::kStageIndex, []() -> StageObject* { return new SneakMissionGimmick(); });
    SetStageGimmickMaker(SlidingDoorGimmick::kStageIndex, []() -> StageObject* { return new SlidingDoorGimmick(); });
    SetStageGimmickMaker(BikePushBattleGimmick::kStageIndex,
                         []() -> StageObject* { return new BikePushBattleGimmick(); });
    SetGuardRoster(&SneakGuardRosterOfPlay());
}
