#pragma once
// Whether a stage object of a number is placed on the stage that filters its objects by event flags; the
// stage manager's installation puts in the progress record's test. Without one every object is placed.
#include <cstdint>

using StageObjectEnabledTest = bool (*)(int32_t objectNumber);

bool IsStageObjectEnabled(int32_t objectNumber);
void SetStageObjectFilter(StageObjectEnabledTest test);
