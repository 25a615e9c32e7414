#pragma once
// Two shared system bytes of the game. StorageBusyFlag is 1 while the save system reads or writes its
// file, SystemMenuFlag 0 then (1 afterwards); the game's system-menu handling reads them to hold the menu
// back while the storage works. The save system writes them from the main thread and from storage
// completions.
#include <atomic>
#include <cstdint>

extern std::atomic<uint8_t> StorageBusyFlag;
extern std::atomic<uint8_t> SystemMenuFlag;
