#include "game2/jobmission/berry/BerryWorld.h"

#include "game2/effect/Explosion.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

class PlayBerryWorld final : public BerryWorld {
public:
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
        const float width = MeasureSysText(text, 0, 1.0f, 0);
        DrawSysTextRightAligned(text, (ScreenWidth() + width) / 2.0f, y, 1.0f);
    }
    float ScreenWidth() override { return float(GcCurrentAspect().screenWidth2D); }
    void SetFog(bool on) override { GcEnableFog(on); }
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
    g_BerryWorld = world != nullptr ? world : &g_PlayBerryWorld;
}
