#pragma once
// The battle icons' shared pictures. The gauge textures 0..3 come from the global archive's
// "OskaGlobal\BATTLEICON.RSL" ("TEXTURE" table): 3 the health bar, 1 and 2 the lock-on ring's lost and kept
// marks, 0 loaded with them but not drawn. They are bound once at start-up by registry entry 40's loader
// pair and kept for the whole run; a missing list or entry leaves its texture null and is reported once,
// never waited for. The prompt pictures are the key guide's (KEYGUIDE.RSL), selected by prompt type.
// Main thread only.
#include <cstdint>

struct GameTexture;
class RslTable;

namespace BattleIconTextures {

constexpr const char* kResourceList = "OskaGlobal\\BATTLEICON.RSL";
constexpr int32_t kGaugeCount = 4;
constexpr int32_t kBarTexture = 3, kLostMarkTexture = 1, kKeptMarkTexture = 2;

// Binds the gauge textures from an opened list's "TEXTURE" table (bound entries are kept); the number of
// gauge textures bound afterwards.
int32_t BindAll(RslTable* list);

// The loader pair: the request starts a load unless one ran or runs (true); the poll binds the textures at
// step 100 and reports done at step 200.
bool LoadRequest();
bool LoadPoll();
bool Loaded();
// Releases the textures and forgets the load, so that the next start-up loads again.
void Release();

// Gauge texture i, or null.
GameTexture* Gauge(int32_t i);
// The prompt picture of a prompt type: 0..2 key guide entry 13, 3 entry 43, 4 entry 44, 5 entry 45, 6 entry
// 46; null for other types or a missing picture.
GameTexture* Prompt(int32_t type);

} // namespace BattleIconTextures
