/*
 * Create makes the task and hands it to SetCaption, which turns the kind into an image name, finds
 * it in the resource table and makes a texture from its data. The task holds that texture until
 * the next SetCaption or OnKill releases it. Draw fills the screen before it looks at the caption.
 */
#include "game2/ui/hud/DeadString.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr float kFullWidth = 854.0f, kHeight = 480.0f;
constexpr uint32_t kBlack = 0x000000FFu, kWhite = 0xFFFFFFFFu;

} // namespace

DeadString::DeadString() : Task(kRegistryEntry) {}

const char* DeadString::CaptionImage(int32_t kind)
{
    switch (kind) {
    case 4:
        return "2x_kizetsu.BIN";
    case 11:
        return "2x_chil.BIN";
    case 16:
        return "p_black.BIN";
    default:
        return "2x_shibou.BIN";
    }
}

DeadString* DeadString::Create(int32_t kind, RslTable* resources)
{
    auto* task = new DeadString;
    task->SetCaption(kind, resources);
    return task;
}

void DeadString::SetCaption(int32_t kind, RslTable* resources)
{
    // The old texture goes before the lookup, so a kind whose image is not found shows none, not
    // the previous kind's picture.
    ReleaseCaption();
    GameDraw2D* draw = GameDraw();
    const int32_t item = resources != nullptr ? resources->IndexOfItem(CaptionImage(kind)) : -1;
    if (draw == nullptr || item < 0)
        return;
    caption = draw->CreateTexture(resources->GetItemData(item), resources->GetItemSize(item));
}

void DeadString::Draw()
{
    GameDraw2D* draw = GameDraw();
    if ((flags & kDrawOverlay) == 0 || draw == nullptr)
        return;
    draw->FillRect2D(kBlack, 0.0f, 0.0f, kFullWidth, kHeight);
    if (caption == nullptr || caption->width == 0)
        return;
    // Centred on 427: an image 400 wide runs from 227 to 627.
    const float left = kFullWidth / 2.0f - float(caption->width / 2);
    draw->DrawSprite2DRect(caption, kWhite, left, 0.0f, left + float(caption->width), float(caption->height));
}

void DeadString::OnKill()
{
    ReleaseCaption();
}

void DeadString::ReleaseCaption()
{
    if (GameDraw2D* draw = GameDraw(); draw != nullptr && caption != nullptr)
        draw->ReleaseTexture(caption);
    // Cleared so that a later Draw or second release finds no texture.
    caption = nullptr;
}
