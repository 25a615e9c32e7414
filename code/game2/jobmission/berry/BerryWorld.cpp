/*
 * Connects the mini-game's play to the real effects, text and drawing functions through one
 * backend object. Play code reaches it through GetBerryWorld at each use, so a backend put in by
 * SetBerryWorld takes effect from the next call. Most methods pass straight through; the others
 * guard against a null texture or text, cut long texts or work out a position.
 */
#include "game2/jobmission/berry/BerryWorld.h"

#include <algorithm>
#include <cstring>

#include "console/gx/GxCopy.h"
#include "game2/effect/Explosion.h"
#include "game2/model/ModelDrawList.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kMaxTextUnits = 48;

// The text cut after its 48th character or picture.
void CutText(const char* text, char (&out)[kMaxTextUnits * 4 + 1])
{
    // The buffer allows four bytes for each of 48 units plus the terminator, 193 in all; a picture
    // code, \"~\" and three digits, fills exactly four. The end moves only past units that were
    // read whole, and the byte limit protects the buffer should a unit be longer.
    SysTextUnit unit;
    const char* end = text;
    int32_t units = 0;
    for (const char* p = text; units < kMaxTextUnits && (p = NextSysTextUnit(p, unit)) != nullptr; ++units)
        end = p;
    const size_t length = std::min(size_t(end - text), sizeof out - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

class PlayBerryWorld final : public BerryWorld {
public:
    // The colour is kExplosionRgba with its bytes reversed: 0xFFF064FF, red first, becomes
    // 0xFF64F0FF, alpha first. Change both together.
    void Explode(const Vec3& at, float size) override
    {
        // The explosion's colour words keep red in the low byte.
        constexpr uint32_t kColour = 0xFF64F0FFu;
        Explosion::Spawn(at, 0, size, kColour, 12, 15, 1.0f, 0);
    }
    bool InView(const Vec3& point) override { return GcClipCode(point.x, point.y, point.z) == 0; }
    void DrawFlatSquare(GcTexture* texture, const Vec3& centre, float size, float angle, uint32_t rgba) override
    {
        if (texture != nullptr)
            GcDrawQuad3D(texture, rgba, centre.x, centre.y, centre.z, size, angle);
    }
    void DrawSprite(GcTexture* texture, float x, float y) override
    {
        if (texture != nullptr)
            GcDrawSprite2D(texture, 0xFFFFFFFFu, x, y, -1.0f, -1.0f);
    }
    void FillRect(uint32_t rgba, float x0, float y0, float x1, float y1) override { GcFillRect2D(rgba, x0, y0, x1, y1); }
    void DrawCaption(const char* text, float y) override
    {
        if (text == nullptr)
            return;
        // The text is placed by its right edge, so centring needs half the screen plus half the
        // text: on a screen 640 wide, a text of 100 ends at 370 and starts at 270.
        const float width = MeasureSysText(text, 0, 1.0f, 0);
        DrawSysTextRightAligned(text, (ScreenWidth() + width) / 2.0f, y, 1.0f);
    }
    // Read from the current aspect at every call, so layouts built on it follow a change of screen
    // shape.
    float ScreenWidth() override { return float(GcCurrentAspect().screenWidth2D); }
    void SetFog(bool on) override { GcEnableFog(on); }
    float DrawText(const char* text, int32_t font, float x, float y, uint32_t rgba, float scale) override
    {
        if (text == nullptr)
            return 0.0f;
        char cut[kMaxTextUnits * 4 + 1];
        // Drawing and MeasureText cut the text in the same way, so a width measured beforehand
        // matches what is drawn.
        CutText(text, cut);
        // Without the message system nothing is drawn, but the width is still returned and the
        // caller's layout stays the same.
        if (GSysMes* sysMes = DaRidiziVude::sysMes)
            sysMes->DrawTextNow(cut, font, x, y, scale, rgba, 0.0f, -1.0e9f, 1.0e9f);
        return MeasureSysText(cut, font, scale, 0);
    }
    float MeasureText(const char* text, int32_t font, float scale) override
    {
        if (text == nullptr)
            return 0.0f;
        char cut[kMaxTextUnits * 4 + 1];
        CutText(text, cut);
        return MeasureSysText(cut, font, scale, 0);
    }
    void DrawSpriteUV(GcTexture* texture, uint32_t rgba, float x0, float y0, float x1, float y1, float u0, float v0,
                      float u1, float v1) override
    {
        if (texture != nullptr)
            GcDrawSprite2DUV(texture, rgba, x0, y0, x1, y1, u0, v0, u1, v1);
    }
    void DrawFrame(uint32_t rgba, float x0, float y0, float x1, float y1) override
    {
        GcDrawRectFrame2D(rgba, x0, y0, x1, y1);
    }
    int32_t Language() override { return GameSystem.gameLanguage; }
    // Gives the four projection values as one set, in the form SetPerspective takes, so a caller
    // can keep them and put them back later.
    BerryPerspective Perspective() override
    {
        return {GcRender.fieldOfView, GcRender.aspect, GcRender.nearZ, GcRender.farZ};
    }
    void SetPerspective(const BerryPerspective& p) override { GcSetPerspective(p.fieldOfView, p.aspect, p.nearZ, p.farZ); }
    void SetCamera(const Vec3& eye, const Vec3& target, const Vec3& up) override { GcSetCamera(&eye, &target, &up); }
    void FlushModelLists() override { ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false); }
    void SetClearColour(float r, float g, float b) override
    {
        // The clear always clears depth to far (1.0).
        GxSetCopyClearFloat(r, g, b, 1.0f);
    }
};

PlayBerryWorld g_PlayBerryWorld;
BerryWorld* g_BerryWorld = &g_PlayBerryWorld;

} // namespace

BerryWorld& GetBerryWorld()
{
    return *g_BerryWorld;
}

void SetBerryWorld(BerryWorld* world)
{
    // Only the pointer is kept: the caller owns the object and must leave it alive until another
    // is set. The pointer is never null, which lets GetBerryWorld dereference it unchecked.
    g_BerryWorld = world != nullptr ? world : &g_PlayBerryWorld;
}
