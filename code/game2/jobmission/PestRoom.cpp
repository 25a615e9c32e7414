/*
 * Gives the job's figures their shared helpers: a grid lookup that treats the outside as blocking,
 * a texture cache, sound calls, and direction and timing arithmetic. A missing texture or sound
 * system makes a call do nothing or return 0, null or false, so callers need no checks of their
 * own. Textures from the cache are good only until Release.
 */
#include "game2/jobmission/PestRoom.h"

#include "game2/jobmission/JobGame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

int32_t PestRoom::Code(int32_t row, int32_t column) const
{
    // Off the grid the answer is 21, one above the passable limit, so Blocks holds there without
    // the array being read.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return kPassableFurniture + 1;
    return grid[row][column];
}

GameTexture* PestSheets::Get(const char* name)
{
    for (const auto& [sheetName, texture] : sheets)
        if (sheetName == name)
            return texture;
    // A null result is cached as well, so a name asked for before the resources are there stays
    // empty until Release.
    RslTable* table = job.Resources() != nullptr ? job.Resources()->FindTable("TEXTURE") : nullptr;
    const int32_t index = table != nullptr ? table->IndexOfItem(name) : -1;
    void* image = index >= 0 ? table->GetItemData(index) : nullptr;
    GameDraw2D* draw = GameDraw();
    GameTexture* texture = image != nullptr && draw != nullptr ? draw->CreateTexture(image, table->GetItemSize(index)) : nullptr;
    // Remembered unbound too, so a missing sheet is looked for once.
    sheets.emplace_back(name, texture);
    return texture;
}

void PestSheets::Release()
{
    GameDraw2D* draw = GameDraw();
    for (const auto& entry : sheets)
        if (entry.second != nullptr && draw != nullptr)
            draw->ReleaseTexture(entry.second);
    sheets.clear();
}

namespace PestSound {

uint32_t Play(int32_t id, int32_t category)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play(id, category) : 0;
}

void Stop(uint32_t& handle)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Stop(handle, 0);
    // Cleared even without a sound system, so a second Stop does nothing.
    handle = 0;
}

bool Alive(uint32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr && handle != 0 && slots->IsValid(handle);
}

void Pause(uint32_t handle, bool pause)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Pause(handle, pause, 0);
}

} // namespace PestSound

void PestDraw(GameTexture* sheet, float x, float y, float w, float h, float u, float v, uint32_t colour, float angle)
{
    if (sheet == nullptr)
        return;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    // DrawSprite takes no sheet, so it has to be set on the shared screen first.
    screen.spriteTexture = sheet;
    screen.DrawSprite(x, y, w, h, u, v, colour, angle, 0.5f, 0.5f, false);
}

int32_t PestRand()
{
    return CrtRand();
}

int32_t PestRandomDirection()
{
    // A draw of 7 gives 7 % 4 + 1 = 4, kPestLeft; this relies on draws not being negative.
    return PestRand() % 4 + 1;
}

int32_t PestReverse(int32_t direction)
{
    switch (direction) {
    case kPestUp: return kPestDown;
    case kPestDown: return kPestUp;
    case kPestRight: return kPestLeft;
    case kPestLeft: return kPestRight;
    default: return direction;
    }
}

int32_t PestFacingRow(int32_t direction)
{
    switch (direction) {
    case kPestUp: return 1;
    case kPestLeft: return 2;
    case kPestRight: return 3;
    default: return 0;
    }
}

bool PestEvery(float& counter, float period)
{
    // With period 2.5 the counter goes 1, 2, 3 and passes on the third call; the excess is
    // dropped.
    counter += 1.0f;
    if (counter < period)
        return false;
    counter = 0.0f;
    return true;
}
