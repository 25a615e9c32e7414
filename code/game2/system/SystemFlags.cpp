/*
 * Starts the pair as storage idle: busy 0, menu 1.
 */
#include "game2/system/SystemFlags.h"

std::atomic<uint8_t> StorageBusyFlag{0};
std::atomic<uint8_t> SystemMenuFlag{1};
