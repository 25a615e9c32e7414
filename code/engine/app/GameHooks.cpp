#include "engine/app/GameHooks.h"

// Zero-filled static storage: every hook absent, every name null.
GameHookTable GameHooks;

uint8_t gameTickActive = 0;
