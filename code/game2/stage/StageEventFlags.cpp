/*
 * Gives the stage events' shared flag its single definition, clear at start.
 */
#include "game2/stage/StageEventFlags.h"

uint8_t StageEventFlags::bikeTurn = 0;
