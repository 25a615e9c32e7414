#include "engine/app/GameHooks.h"

// Zero-filled static storage: every hook absent, every name null.
GameHookTable GameHooks;
