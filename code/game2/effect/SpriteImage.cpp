/*
 * Loads and draws one sprite from the current event package, and draws pairs of arrow marks out of
 * filled squares. Load walks from the installed package source to the package's resources, its
 * sprite table and the entry; a gap anywhere on that path still ends in a bound, empty texture.
 * The arrows need no resources: a direction picks two kinds, and each kind turns the same cell
 * pattern another way.
 */
#include "game2/effect/SpriteImage.h"

#include "engine/core/ServiceCensus.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

EventPackageSource* g_eventPackages = nullptr;
const CensusEntry g_eventPackageCensus("EventPackageSource", [] { return g_eventPackages != nullptr; });

constexpr uint32_t kArrowColour = 0x8800D180u;
constexpr float kArrowCell = 10.0f;
constexpr float kArrowHalfSquare = 3.0f;
// Rows of 3, 5 and 3 cells.
constexpr uint32_t kArrowRows[3] = {0x07, 0x1F, 0x07};

// Bits 0 to 2 are set in all three rows and bits 3 and 4 in the middle one alone, which forms the
// point. Kind 0 points to smaller y, 1 to larger y, 2 to smaller x and any other to larger x.
void DrawArrow(int32_t kind, float centreX, float centreY)
{
    for (int32_t r = -1; r <= 1; ++r) {
        const uint32_t mask = kArrowRows[r + 1];
        for (int32_t b = 0; b < 5; ++b) {
            if ((mask & (1u << b)) == 0)
                continue;
            const float along = kArrowCell * float(r);
            float across = 0.0f;
            switch (kind) {
            case 0: case 2: across = kArrowCell * float(2 - b); break;
            default: across = kArrowCell * float(b - 2); break;
            }
            const bool rowsAlongX = kind == 0 || kind == 1;
            // For kind 3 the middle row's bit 4 lies 20 right of the centre, so its square spans
            // 17 to 23.
            const float cx = centreX + (rowsAlongX ? along : across);
            const float cy = centreY + (rowsAlongX ? across : along);
            GcFillRect2D(kArrowColour, cx - kArrowHalfSquare, cy - kArrowHalfSquare, cx + kArrowHalfSquare,
                         cy + kArrowHalfSquare);
        }
    }
}

} // namespace

EventPackageSource* GetEventPackageSource()
{
    return g_eventPackages;
}

void SetEventPackageSource(EventPackageSource* source)
{
    g_eventPackages = source;
}

SpriteImage::~SpriteImage()
{
    Release();
}

void SpriteImage::Load(int32_t newIndex)
{
    EventPackageSource* packages = GetEventPackageSource();
    RslTable* resources = packages != nullptr ? packages->CurrentPackageResources() : nullptr;
    RslTable* sprites = resources != nullptr ? resources->FindTable("SPRITE") : nullptr;
    void* image = nullptr;
    uint32_t size = 0;
    // The sign is tested before the unsigned compare. The index member is not written here;
    // SetIndex does that.
    if (sprites != nullptr && newIndex >= 0 && uint32_t(newIndex) < sprites->entryCount) {
        // Entries of 16 or 32 bytes by the table's version; no data (offset or size 0) reads as null.
        image = sprites->GetItemData(newIndex);
        size = image != nullptr ? sprites->GetItemSize(newIndex) : 0;
    }
    GcTexture bound;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &bound, 0, 1, 0, false, size);
    // A later load overwrites the texture object already held instead of allocating another.
    if (texture == nullptr)
        texture = new GcTexture();
    *texture = bound;
}

void SpriteImage::Draw()
{
    if (texture == nullptr)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcDrawSprite2D(texture, 0xFFFFFFFFu, x, y, -1.0f, -1.0f);
}

void SpriteImage::Release()
{
    delete texture;
    texture = nullptr;
    index = -1;
    x = 0.0f;
    y = 0.0f;
}

void SpriteImage::Reset()
{
    texture = nullptr;
    index = -1;
    x = 0.0f;
    y = 0.0f;
    flag = 0;
}

void ArrowMarkKinds(int32_t direction, int32_t kinds[2])
{
    static constexpr int32_t kPairs[4][2] = {{1, 0}, {0, 1}, {3, 3}, {2, 2}};
    const bool known = direction >= 0 && direction < 4;
    kinds[0] = known ? kPairs[direction][0] : 0;
    kinds[1] = known ? kPairs[direction][1] : 0;
}

void DrawArrowMarkPair(const ArrowMarkRecord& record)
{
    int32_t kinds[2];
    ArrowMarkKinds(record.direction, kinds);
    GcSetDrawState(1, 3, 1, 0, 1);
    const float y0 = record.y + 32.0f;
    DrawArrow(kinds[0], record.x + 94.0f, y0);
    DrawArrow(kinds[1], record.x + 154.0f, y0);
}
