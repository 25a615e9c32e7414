/*
 * Keeps the display's textures in fixed arrays and fills them from one resource list through a
 * request and poll pair. LoadRequest starts the step counter, LoadPoll binds the tables and
 * reports completion on a later call, and the accessors hand out the arrays themselves. Binding
 * fills only empty slots, so whatever is to be replaced must be released first, as the stage
 * balloons are. Those share the balloon array with the permanent ones but are loaded and released
 * separately.
 */
#include "game2/ui/hud/ScreenStatusTextures.h"

#include <algorithm>

#include "console/os/OsReport.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/widgets/ScrollBar.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kRegistryEntry = 39;
constexpr int32_t kStepRead = 100, kStepDone = 200;

GameTexture* g_status[ScreenStatusTextures::kStatusCount] = {};
GameTexture* g_tension[ScreenStatusTextures::kTensionCount] = {};
GameTexture* g_balloon[ScreenStatusTextures::kBalloonCount + ScreenStatusTextures::kStageBalloonCount] = {};
GameTexture* g_bike[ScreenStatusTextures::kBikeCount] = {};
GameTexture* g_slot[ScreenStatusTextures::kSlotCount] = {};
// The lists' scroll-bar arrow, where the list holds an image item of its name.
constexpr const char* kScrollArrowItem = "SharedScrollArrow";
GameTexture* g_scrollArrow = nullptr;
bool g_loaded = false;
int32_t g_step = 0;
int32_t g_stageBalloons = 0;

// Binds table entry i to slot i and returns how many textures this call made. A slot that is
// already filled is kept and not counted, so repeating a complete bind returns 0.
int32_t BindTable(RslTable* table, GameTexture** textures, int32_t count, ScreenStatusTextures::TextureMaker make)
{
    if (table == nullptr)
        return 0;
    // The smaller count is taken while both are unsigned, so a huge entryCount cannot turn
    // negative. A table of 15 entries for 11 slots binds 11; one of 4 leaves slots 4 to 10 as they
    // were.
    const int32_t entries = int32_t(std::min<uint32_t>(table->entryCount, uint32_t(count)));
    int32_t made = 0;
    for (int32_t i = 0; i < entries; ++i) {
        void* image = table->GetItemData(i);
        // A missing image leaves its own slot empty and does not shift the later entries, because
        // callers address textures by fixed index.
        if (image == nullptr || textures[i] != nullptr)
            continue;
        textures[i] = make(image, table->GetItemSize(i));
        made += textures[i] != nullptr ? 1 : 0;
    }
    return made;
}

GameTexture* MakeGameTexture(void* image, uint32_t size)
{
    GameDraw2D* draw = GameDraw();
    return draw != nullptr ? draw->CreateTexture(image, size) : nullptr;
}

void ReleaseArray(GameTexture** textures, int32_t count)
{
    GameDraw2D* draw = GameDraw();
    for (int32_t i = 0; i < count; ++i) {
        if (textures[i] != nullptr && draw != nullptr)
            draw->ReleaseTexture(textures[i]);
        // Clearing the slot lets BindTable fill it again.
        textures[i] = nullptr;
    }
}

} // namespace

namespace ScreenStatusTextures {

RslTable* FindLanguageTable(RslTable* table, int32_t language)
{
    if (table == nullptr)
        return nullptr;
    switch (language) {
    case 2:
        return table->FindTable("GR");
    case 3:
        return table->FindTable("FR");
    case 4:
        return table->FindTable("SP");
    case 5:
        return table->FindTable("IT");
    default:
        return table->FindTable("US");
    }
}

int32_t BindAll(RslTable* list, int32_t language, TextureMaker make)
{
    if (list == nullptr)
        return 0;
    int32_t made = BindTable(list->FindTable("TEXTURE"), g_status, kStatusCount, make);
    made += BindTable(list->FindTable("TENSION_TEXTURE"), g_tension, kTensionCount, make);
    made += BindTable(list->FindTable("BALLOON_TEXTURE"), g_balloon, kBalloonCount, make);
    // A missing outer table needs no check here: FindLanguageTable passes null on and BindTable
    // then returns 0.
    made += BindTable(FindLanguageTable(list->FindTable("Qe_BIKE"), language), g_bike, kBikeCount, make);
    made += BindTable(list->FindTable("SLOT"), g_slot, kSlotCount, make);
    const int32_t arrow = list->IndexOfItem(kScrollArrowItem);
    if (arrow >= 0 && g_scrollArrow == nullptr) {
        g_scrollArrow = make(list->GetItemData(arrow), list->GetItemSize(arrow));
        if (g_scrollArrow != nullptr) {
            SetSharedScrollArrow(g_scrollArrow);
            ++made;
        }
    }
    return made;
}

bool LoadRequest()
{
    // The step is nonzero only while a load is under way, and g_loaded covers the time after it,
    // so a second request is refused in both cases.
    if (g_loaded || g_step != 0)
        return false;
    g_step = kStepRead;
    return true;
}

bool LoadPoll()
{
    if (g_loaded)
        return true;
    // A load takes two polls: the first binds at step 100 and returns false, the second finds step
    // 200, sets g_loaded and returns true. Later polls return true at once; without a request the
    // poll stays false.
    if (g_step == kStepRead) {
        uint8_t* image = DaRidiziVude::GetImage(kResourceList);
        // The size is asked for only when the image exists; a size of 0 leaves the list null and
        // leads to the log message below.
        const int32_t size = image != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(kResourceList) : 0;
        RslTable* list = size > 0 ? RslTable::Open(image, uint32_t(size)) : nullptr;
        // A list that is not there will not come later: waiting for it would hold the start-up for good.
        if (list != nullptr)
            BindAll(list, GameSystem.gameLanguage, MakeGameTexture);
        else
            OsLogFormat("ScreenStatus: no list '%s'; the heads-up display has no pictures", kResourceList);
        g_step = kStepDone;
        return false;
    }
    if (g_step == kStepDone) {
        g_loaded = true;
        g_step = 0;
        return true;
    }
    return false;
}

bool Loaded()
{
    return g_loaded;
}

void InstallLoader()
{
    TaskRegistry[kRegistryEntry].loadRequest = LoadRequest;
    TaskRegistry[kRegistryEntry].loadPoll = LoadPoll;
}

void Release()
{
    ReleaseArray(g_status, kStatusCount);
    ReleaseArray(g_tension, kTensionCount);
    // The count of 17 takes in the nine permanent balloons and the eight stage slots behind them.
    ReleaseArray(g_balloon, kBalloonCount + kStageBalloonCount);
    ReleaseArray(g_bike, kBikeCount);
    ReleaseArray(g_slot, kSlotCount);
    // The shared arrow is withdrawn before its texture is released, and only if it is still the
    // one set here. The comparison has to come first, since ReleaseArray clears g_scrollArrow.
    if (SharedScrollArrow() == g_scrollArrow)
        SetSharedScrollArrow(nullptr);
    ReleaseArray(&g_scrollArrow, 1);
    g_stageBalloons = 0;
    g_loaded = false;
    g_step = 0;
}

GameTexture** Status()
{
    return g_status;
}

GameTexture** Tension()
{
    return g_tension;
}

GameTexture** Balloon()
{
    return g_balloon;
}

GameTexture** Bike()
{
    return g_bike;
}

GameTexture** Slot()
{
    return g_slot;
}

int32_t LoadStageBalloons(RslTable* images)
{
    // The old stage's textures must go first: BindTable skips filled slots and would otherwise
    // keep them in place of the new images.
    ReleaseStageBalloons();
    // Stage balloon i lands at index 9 + i of the array that Balloon() returns.
    g_stageBalloons = BindTable(images, g_balloon + kBalloonCount, kStageBalloonCount, MakeGameTexture);
    return g_stageBalloons;
}

void ReleaseStageBalloons()
{
    ReleaseArray(g_balloon + kBalloonCount, kStageBalloonCount);
    g_stageBalloons = 0;
}

int32_t StageBalloonCount()
{
    return g_stageBalloons;
}

} // namespace ScreenStatusTextures
