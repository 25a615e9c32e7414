#pragma once
// The stage's shared sky vector: four floats that the sky marker object writes every frame from its model
// matrix, for the stage's sky drawing. Zero until a marker writes it. Main thread only.
#include "game2/system/util/GameVector.h"

extern Vec4 StageSkyVector;
