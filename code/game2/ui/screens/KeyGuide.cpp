/*
 * Loads the key guide's pictures in steps that a task registry drives. LoadRequest moves the step
 * from 0 to 100, the next LoadPoll binds the textures and moves it to 200, and the poll after that
 * sets the loaded flag and returns the step to 0. The texture array, flag and step are shared by
 * all functions here, and ReleaseTextures resets all three together.
 */
#include "game2/ui/screens/KeyGuide.h"

#include "console/os/OsReport.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kRegistryEntry = 55;
constexpr int32_t kStepRead = 100, kStepDone = 200;

GameTexture* g_textures[KeyGuide::kTextureCount] = {};
bool g_loaded = false;
int32_t g_step = 0;

// The list's "TEXTURE" table in the global archive, or null.
RslTable* FindTextureTable()
{
    uint8_t* list = DaRidiziVude::GetImage(KeyGuide::kResourceList);
    // The size is asked for only when the list was found, and a size of 0 stops the lookup before
    // the table is opened.
    const int32_t size = list != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(KeyGuide::kResourceList) : 0;
    RslTable* table = size > 0 ? RslTable::Open(list, uint32_t(size)) : nullptr;
    return table != nullptr ? table->FindTable(KeyGuide::kTextureTable) : nullptr;
}

void BindTextures(RslTable* table)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    for (int32_t i = 0; i < KeyGuide::kTextureCount; ++i) {
        void* image = table->GetItemData(i);
        // A slot that already holds a texture is kept, so binding twice does not overwrite a
        // pointer that still has to be released.
        if (image != nullptr && g_textures[i] == nullptr)
            g_textures[i] = draw->CreateTexture(image, table->GetItemSize(i));
    }
}

} // namespace

namespace KeyGuide {

bool LoadRequest()
{
    // Refuses while a load is under way as well as after one has finished.
    if (g_loaded || g_step != 0)
        return false;
    g_step = kStepRead;
    return true;
}

bool LoadPoll()
{
    if (g_loaded)
        return true;
    if (g_step == kStepRead) {
        // A list that is not there will not come later: waiting for it would hold the start-up for good.
        if (RslTable* table = FindTextureTable())
            BindTextures(table);
        else
            OsLogFormat("KeyGuide: no \"%s\" table in '%s'; the key guide has no pictures", kTextureTable,
                        kResourceList);
        g_step = kStepDone;
        return false;
    }
    if (g_step == kStepDone) {
        g_loaded = true;
        g_step = 0;
        return true;
    }
    // Reached at step 0 with nothing loaded: without a request, polling never reports done.
    return false;
}

GameTexture* Texture(int32_t i)
{
    return i >= 0 && i < kTextureCount ? g_textures[i] : nullptr;
}

bool Loaded()
{
    return g_loaded;
}

int32_t Step()
{
    return g_step;
}

void ReleaseTextures()
{
    GameDraw2D* draw = GameDraw();
    // Iterates by reference so that the null below is stored in the shared array.
    for (GameTexture*& texture : g_textures) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        texture = nullptr;
    }
    g_loaded = false;
    g_step = 0;
}

void InstallLoader()
{
    TaskRegistry[kRegistryEntry].loadRequest = LoadRequest;
    TaskRegistry[kRegistryEntry].loadPoll = LoadPoll;
}

} // namespace KeyGuide
