/*
 * Defines the shared rumble key tables, zero until a requester writes them.
 */
#include "engine/input/RumbleCurveKeys.h"

RumbleCurveKeyTables RumbleCurveKeys = {};
