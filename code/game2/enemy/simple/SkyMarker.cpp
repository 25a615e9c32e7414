/*
 * Publishes the sky vector before the base think runs, so it uses the model matrix as it stood on
 * entry; without a model the vector keeps its last value.
 */
#include "game2/enemy/simple/SkyMarker.h"

#include "game2/model/Matrix44.h"
#include "game2/model/Model.h"
#include "game2/stage/StageSkyVector.h"

bool SkyMarker::Think()
{
    if (model != nullptr) {
        Matrix44 m;
        model->GetMatrix44(m);
        StageSkyVector = {16.0f * m.m[0][0] + 7.0f * m.m[1][0], 16.0f * m.m[0][1] + 7.0f * m.m[1][1],
                          16.0f * m.m[0][2] + 7.0f * m.m[1][2], 16.0f * m.m[0][3] + 7.0f * m.m[1][3]};
    }
    return CommonCharacter::Think();
}
