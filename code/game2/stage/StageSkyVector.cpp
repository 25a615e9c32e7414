/*
 * Defines the one zero-initialised vector behind the header's extern declaration.
 */
#include "game2/stage/StageSkyVector.h"

Vec4 StageSkyVector = {0.0f, 0.0f, 0.0f, 0.0f};
