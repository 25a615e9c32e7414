// What an instance takes from its loaded resource list: the program, the motions, the model table and the
// title image for the game language, and the title's draw.
#include <cstdio>
#include <cstring>
#include <new>

#include "game2/motion/Motion.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr uint32_t kMotionNameChars = 15;
constexpr uint32_t kExtensionChars = 4;
// The title stands this far left of the position its list gives.
constexpr float kTitleShiftX = 70.0f;
constexpr uint32_t kTitleColour = 0xFFFFFFFFu;

const char* TitleTableName(int32_t language)
{
    switch (language) {
    case 2: return "TITLE_G";
    case 3: return "TITLE_F";
    case 4: return "TITLE_S";
    case 5: return "TITLE_I";
    default: return "TITLE";
    }
}

Motion* MakeMotion(RslTable* table, int32_t i)
{
    auto* data = static_cast<uint8_t*>(table->GetItemData(i));
    const uint32_t size = table->GetItemSize(i);
    if (data == nullptr)
        return nullptr;
    if (const char* itemName = table->GetItemName(i)) {
        char name[kMotionNameChars + 1] = {};
        std::strncpy(name, itemName, kMotionNameChars);
        const size_t length = std::strlen(name);
        name[length > kExtensionChars ? length - kExtensionChars : 0] = '\0';
        return Motion::Create(data, size, name, true);
    }
    Motion* bare = new (std::nothrow) Motion();
    if (bare == nullptr)
        return nullptr;
    bare->image = data;
    bare->imageSize = size;
    if (!bare->Convert()) {
        delete bare;
        return nullptr;
    }
    return bare;
}

// The item's text (it need not end inside the item) read as "%f"; the value stays when none is read.
void ReadItemFloat(RslTable* table, int32_t i, float* value)
{
    const auto* data = static_cast<const char*>(table->GetItemData(i));
    if (data == nullptr)
        return;
    char text[32] = {};
    const uint32_t size = table->GetItemSize(i);
    std::memcpy(text, data, size < sizeof text - 1 ? size : sizeof text - 1);
    std::sscanf(text, "%f", value);
}

} // namespace

void ScriptInstance::TakeResources()
{
    resources = RslTable::Open(fileBuffer, fileBufferSize);
    if (resources != nullptr) {
        if (RslTable* script = resources->FindTable("SCRIPT"); script != nullptr && script->GetItemData(0) != nullptr)
            LoadProgram(script->GetItemData(0), script->GetItemSize(0));
        RslTable* motionTable = resources->FindTable("MOTION");
        if (motionTable != nullptr && motionTable->GetItemData(0) != nullptr) {
            for (uint32_t i = 0; i < motionTable->entryCount && i < kMotionSlots; ++i)
                motions[i] = MakeMotion(motionTable, int32_t(i));
        }
        RslTable* models = resources->FindTable("MODEL");
        if (models != nullptr && models->entryCount >= 1 && models->GetItemData(0) != nullptr)
            modelTable = models;
        RslTable* titleTable = resources->FindTable(TitleTableName(GameSystem.gameLanguage));
        if (titleTable != nullptr) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(titleTable->GetItemData(0)), &title, 0, 1, 0, false,
                                     titleTable->GetItemSize(0));
            if (RslTable* position = titleTable->FindTable("POSITION")) {
                ReadItemFloat(position, 0, &titleX);
                ReadItemFloat(position, 1, &titleY);
            }
            titlePresent = true;
        } else {
            titlePresent = false;
        }
    }
    loadState = kScriptLoaded;
}

void ScriptInstance::DrawTitle()
{
    if (!titlePresent)
        return;
    // The 2D projection, alpha blending, the textured combiner and the textured 2D vertex layout.
    GcSetDrawState(1, 3, 1, 0, 1);
    GcDrawSprite2D(&title, kTitleColour, titleX - kTitleShiftX, titleY, -1.0f, -1.0f);
}

int32_t ScriptInstance::CreateScriptModel(int32_t item)
{
    return CreateScriptModelFromTable(modelTable, item, id);
}
