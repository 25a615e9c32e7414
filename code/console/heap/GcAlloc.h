#pragma once
// The game library's allocation entry point: zero-filled blocks from the C heap (returned with free),
// behind two process-wide switches that the game's start-up sets to 1. Both start clear.
#include <cstdint>

// Null while the enable switch is clear; otherwise size bytes (4 for 0), zero-filled, with one more attempt
// when the first fails and the retry switch is set; null when those fail.
void* GcAlloc(uint32_t size);
// Each stores a new switch value and gives the old one.
uint32_t GcSetAllocEnabled(uint32_t value);
uint32_t GcSetAllocRetry(uint32_t value);
