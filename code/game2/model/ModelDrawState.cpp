/*
 * Defines the single shared draw state, which starts from its member defaults.
 */
#include "game2/model/ModelDrawState.h"

ModelDrawState ModelDraw;
