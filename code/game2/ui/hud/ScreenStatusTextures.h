#pragma once
// The heads-up display's shared texture arrays, filled once at start-up by the registry entry's load steps
// from the global archive's "OskaGlobal\SCR_STATUS.RSL" and kept for the whole run: 11 status textures
// ("TEXTURE"), 2 tension textures ("TENSION_TEXTURE"), 9 balloon textures ("BALLOON_TEXTURE") followed by
// the 8 stage balloon textures that each stage's resources bring, 7 bike textures (the sub-table of
// "Qe_BIKE" named by the game language) and 10 slot textures ("SLOT"). Entry i of an array is the i-th data
// entry of its table; a missing table or entry leaves the texture unbound, and a missing list is reported
// once and never waited for. Main thread only.
#include <cstdint>

struct GameTexture;
class RslTable;

namespace ScreenStatusTextures {

constexpr const char* kResourceList = "OskaGlobal\\SCR_STATUS.RSL";
constexpr int32_t kStatusCount = 11;
constexpr int32_t kTensionCount = 2;
constexpr int32_t kBalloonCount = 9;
constexpr int32_t kStageBalloonCount = 8;
constexpr int32_t kBikeCount = 7;
constexpr int32_t kSlotCount = 10;
// The input prompt's pictures start at this status texture, the battery gauge's and money counter's at
// their own.
constexpr int32_t kPromptFirst = 10;
constexpr int32_t kBatteryFirst = 4;
constexpr int32_t kMoneyFirst = 7;

// Makes one texture over an image item of the list; null leaves the entry unbound.
using TextureMaker = GameTexture* (*)(void* image, uint32_t size);

// The sub-table of table named by the language: "GR" 2, "FR" 3, "SP" 4, "IT" 5, "US" otherwise; null
// without table or such a sub-table.
RslTable* FindLanguageTable(RslTable* table, int32_t language);
// Fills the five arrays from an opened list (already bound entries are kept), and the lists' shared
// scroll-bar arrow from its item "SharedScrollArrow" where the list has one; the number of textures made.
int32_t BindAll(RslTable* list, int32_t language, TextureMaker make);

// The registry's loader pair (entry 39): the request starts a load unless one ran or runs (true); the poll
// loads every array at step 100 and reports done at step 200.
bool LoadRequest();
bool LoadPoll();
bool Loaded();
void InstallLoader();
// Releases every texture and forgets the load, so that the next start-up loads again.
void Release();

GameTexture** Status();
GameTexture** Tension();
// The nine balloon textures followed by the eight stage balloon textures.
GameTexture** Balloon();
GameTexture** Bike();
GameTexture** Slot();

// The stage's balloon images (its list's language table, one per entry, at most eight); their count.
int32_t LoadStageBalloons(RslTable* images);
void ReleaseStageBalloons();
int32_t StageBalloonCount();

} // namespace ScreenStatusTextures
