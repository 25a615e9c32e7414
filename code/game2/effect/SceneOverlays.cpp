/*
 * Draws full-screen colours, a scrolling image, a copy of the screen and a caption image over a
 * scene, each as its own task. Their updates only handle kill requests; what is shown is worked
 * out anew in each Draw. EfDemo2D and EffectFade read their animated values through pointers they
 * do not own, so those values must outlive the tasks. The textures belong to the tasks and are
 * released in OnKill.
 */
#include "game2/effect/SceneOverlays.h"

#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kOverlayHeight = 480.0f;
constexpr int32_t kOverlayCopyWidth = 640;
constexpr int32_t kOverlayCopyHeight = 480;
constexpr int32_t kOverlayCopyFilter = 100;

void FillOverlayScreen(uint32_t colour)
{
    GcFillRect2D(colour, 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D), kOverlayHeight);
}

// Binds the data of table entry n (null when absent) to texture; its size guards the texel data.
void BindOverlayEntry(RslTable* table, int32_t n, GcTexture* texture, uint32_t wrapMode)
{
    // A negative index or a null table gives null data and size 0, so callers can pass a failed
    // lookup straight in.
    void* data = table != nullptr && n >= 0 ? table->GetItemData(n) : nullptr;
    const uint32_t size = data != nullptr ? table->GetItemSize(n) : 0;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(data), texture, wrapMode, 1, 0, false, size);
}

} // namespace

uint32_t SceneOverlayColour(int32_t red, int32_t green, int32_t blue, const float* alpha)
{
    // The scene's animation may overshoot 0 to 1 a little; the byte stays in range.
    const float a = alpha != nullptr ? *alpha * 255.0f : 0.0f;
    const uint32_t byte = a <= 0.0f ? 0u : a >= 255.0f ? 255u : uint32_t(int32_t(a));
    return (uint32_t(red) & 0xFF) << 24 | (uint32_t(green) & 0xFF) << 16 | (uint32_t(blue) & 0xFF) << 8 | byte;
}

// --- EfDemo2D ---

Task* EfDemo2D::Create()
{
    return new EfDemo2D();
}

EfDemo2D* EfDemo2D::CreateWith(int32_t red, int32_t green, int32_t blue, const float* translation,
                               const float* scale, RslTable* table)
{
    EfDemo2D* overlay = new EfDemo2D();
    overlay->red = red;
    overlay->green = green;
    overlay->blue = blue;
    // Only the pointers are stored, so the scene can change the values between draws.
    overlay->translation = translation;
    overlay->scale = scale;
    overlay->resources = table;
    // Having a table decides how Draw works: with one the texture object exists and a sprite is
    // drawn, without one the screen is filled with plain colour.
    if (table != nullptr) {
        overlay->texture = new GcTexture();
        BindOverlayEntry(table, 0, overlay->texture, 1);
    }
    return overlay;
}

void EfDemo2D::Update()
{
    HandleKillRequest();
}

void EfDemo2D::Draw()
{
    GcSetDrawState(1, blendPreset, 0, 0, 0);
    const uint32_t colour = SceneOverlayColour(red, green, blue, scale);
    if (texture == nullptr) {
        FillOverlayScreen(colour);
        return;
    }
    const float u = translation != nullptr ? translation[0] : 0.0f;
    const float v = translation != nullptr ? translation[1] : 0.0f;
    // The window stays one image wide and high while the translation moves it. At u 0.25 it runs
    // to 1.25, past the image's edge, so the result there depends on the wrap mode bound at
    // creation.
    GcDrawSprite2DUV(texture, colour, 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D), kOverlayHeight, u, v,
                     u + 1.0f, v + 1.0f);
}

void EfDemo2D::OnKill()
{
    ReleaseTextureAndFree(texture);
    // A null pointer sends any later Draw to the plain fill instead of the freed texture.
    texture = nullptr;
}

// --- EffectFade ---

Task* EffectFade::Create()
{
    return new EffectFade();
}

EffectFade* EffectFade::CreateWith(int32_t red, int32_t green, int32_t blue, const float* scale)
{
    EffectFade* fade = new EffectFade();
    fade->red = red;
    fade->green = green;
    fade->blue = blue;
    fade->scale = scale;
    return fade;
}

void EffectFade::Update()
{
    HandleKillRequest();
}

void EffectFade::Draw()
{
    GcSetDrawState(1, 3, 0, 0, 0);
    // Here scale is the opacity, read afresh for each draw.
    FillOverlayScreen(SceneOverlayColour(red, green, blue, scale));
}

// --- Mono ---

Mono* Mono::Create()
{
    Mono* mono = new Mono();
    GcTexture::CreateTarget(&mono->screenCopy, kOverlayCopyWidth, kOverlayCopyHeight, kCopyFormat);
    return mono;
}

void Mono::Update()
{
    HandleKillRequest();
}

void Mono::Draw()
{
    // The copy has to come before the sprite that uses it. It holds what has been drawn so far, so
    // this task's place in the draw order decides what it contains.
    GcTexture::CopyFromScreen(&screenCopy, 0, 0, false, screenCopy.width, screenCopy.height, kOverlayCopyFilter);
    copyFilled = 1;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcDrawSprite2D(&screenCopy, 0xFFFFFF00u | (uint32_t(alpha) & 0xFF), 0.0f, 0.0f, -1.0f, -1.0f);
}

void Mono::OnKill()
{
    GcTexture::Release(&screenCopy);
}

// --- Subtitles ---

std::string Subtitles::ImageName(int32_t kind, int32_t language)
{
    if (kind != 0 && kind != 1)
        return std::string();
    const char* code;
    switch (language) {
    case 0: code = "JP"; break;
    case 2: code = "GE"; break;
    case 3: code = "FR"; break;
    case 4: code = kind == 1 ? "SP_EU" : "SP"; break;
    case 5: code = "IT"; break;
    case 6: code = "CS"; break;
    case 7: code = "CT"; break;
    default: code = "EN"; break;
    }
    return std::string(kind == 0 ? "2x_EA0100_" : "2x_EA7500_") + code + ".BIN";
}

Subtitles* Subtitles::Create(const float position[3], int32_t kind, RslTable* table)
{
    Subtitles* subtitles = new Subtitles();
    // The position is copied, so the caller's array need not outlive this call.
    subtitles->x = position[0];
    subtitles->y = position[1];
    subtitles->third = position[2];
    // The language is read once; changing it later does not replace the image of an existing
    // caption.
    const std::string name = ImageName(kind, GameSystem.gameLanguage);
    const int32_t n = table != nullptr && !name.empty() ? table->IndexOfItem(name.c_str()) : -1;
    BindOverlayEntry(table, n, &subtitles->title, 0);
    return subtitles;
}

void Subtitles::Update()
{
    HandleKillRequest();
}

void Subtitles::Draw()
{
    const Demo* demo = Demo::Current();
    // Captions are checked at each draw, so turning them off hides the image while the task lives
    // on.
    if (demo == nullptr || demo->CaptionsEnabled() == 0)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcDrawSprite2D(&title, 0xFFFFFFFFu, x, y, -1.0f, -1.0f);
}

void Subtitles::OnKill()
{
    GcTexture::Release(&title);
}
