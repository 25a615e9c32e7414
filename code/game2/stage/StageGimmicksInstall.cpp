#include "game2/stage/StageGimmicksInstall.h"

#include "game2/stage/ChandelierHallGimmick.h"

void InstallStageGimmicks()
{
    SetStageGimmickMaker(ChandelierHallGimmick::kStageIndex, []() -> StageObject* { return new ChandelierHallGimmick(); });
}
