/*
 * Binds the battle icons' gauge pictures into a file-wide array, spread over several polls of a
 * small step counter. LoadRequest sets the bind step, the next LoadPoll opens the list and binds,
 * and the poll after that reports completion. Without a request the poll keeps answering false. A
 * missing list or table still runs through to loaded, so callers of Gauge must handle null
 * pictures. Prompt takes no part in this and asks KeyGuide on every call.
 */
#include "game2/ui/hud/BattleIconTextures.h"

#include <iterator>

#include "console/os/OsReport.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/screens/KeyGuide.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kStepBind = 100, kStepDone = 200;
constexpr const char* kTextureTable = "TEXTURE";

GameTexture* g_gauge[BattleIconTextures::kGaugeCount] = {};
bool g_loaded = false;
int32_t g_step = 0;

RslTable* OpenList()
{
    using BattleIconTextures::kResourceList;
    uint8_t* list = DaRidiziVude::GetImage(kResourceList);
    // An absent or empty file gives size 0 and so a null list, which LoadPoll treats like a list
    // without the table.
    const int32_t size = list != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(kResourceList) : 0;
    return size > 0 ? RslTable::Open(list, uint32_t(size)) : nullptr;
}

} // namespace

namespace BattleIconTextures {

int32_t BindAll(RslTable* list)
{
    RslTable* table = list != nullptr ? list->FindTable(kTextureTable) : nullptr;
    GameDraw2D* draw = GameDraw();
    int32_t bound = 0;
    for (int32_t i = 0; i < kGaugeCount; ++i) {
        void* image = table != nullptr ? table->GetItemData(i) : nullptr;
        if (image != nullptr && g_gauge[i] == nullptr && draw != nullptr)
            g_gauge[i] = draw->CreateTexture(image, table->GetItemSize(i));
        // Counts textures kept from an earlier call too, so a null list can still give a result
        // above 0.
        bound += g_gauge[i] != nullptr ? 1 : 0;
    }
    return bound;
}

bool LoadRequest()
{
    if (g_loaded || g_step != 0)
        return false;
    g_step = kStepBind;
    return true;
}

bool LoadPoll()
{
    if (g_loaded)
        return true;
    if (g_step == kStepBind) {
        // A list that is not there will not come later: waiting for it would hold the start-up for good.
        RslTable* list = OpenList();
        if (list != nullptr && list->FindTable(kTextureTable) != nullptr)
            BindAll(list);
        else
            OsLogFormat("BattleIcon: no \"%s\" table in '%s'; the battle icons have no gauge pictures",
                        kTextureTable, kResourceList);
        g_step = kStepDone;
        // Binding still answers false; completion is told one poll later by the done step.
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

void Release()
{
    GameDraw2D* draw = GameDraw();
    for (GameTexture*& texture : g_gauge) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        texture = nullptr;
    }
    g_loaded = false;
    g_step = 0;
}

GameTexture* Gauge(int32_t i)
{
    return i >= 0 && i < kGaugeCount ? g_gauge[i] : nullptr;
}

GameTexture* Prompt(int32_t type)
{
    static constexpr int32_t kEntries[] = {13, 13, 13, 43, 44, 45, 46};
    return type >= 0 && type < int32_t(std::size(kEntries)) ? KeyGuide::Texture(kEntries[type]) : nullptr;
}

} // namespace BattleIconTextures
