/*
 * Sets up the batch that draws quads with the frame copy as second texture, and works out where
 * such a quad's corners lie in the world and on that copy.
 */
#include "game2/chrfx/FrameCopyLayer.h"

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

bool SetUpFrameCopyBatch(const char* archivePath, EffectPrimBatch& batch, GcTexture& texture)
{
    BindEffectArchiveImage(archivePath, &texture);
    if (!batch.Setup(EffectPrimBatch::kQuads, &texture, false, false))
        return false;
    batch.texture2 = FilmFilter::ScreenCopy();
    return true;
}

Vec3 FacingCornerPosition(const Vec3& position, const Vec3& corner, float zDegrees)
{
    Mtx34 facing, turn, m;
    Mtx34SetIdentity(&facing);
    Mtx34Inverse(&GcRender.view, &facing);
    // Only the camera's rotation is wanted here; the quad's own position is added at the end.
    facing.m[0][3] = facing.m[1][3] = facing.m[2][3] = 0.0f;
    if (zDegrees != 0.0f) {
        Mtx34MakeAxisRotation(&turn, 'Z', zDegrees * kRadiansPerDegree);
        Mtx34Concat(&facing, &turn, &m);
    } else {
        m = facing;
    }
    Vec3 p;
    Mtx34MultVec(&m, &corner, &p);
    return {p.x + position.x, p.y + position.y, p.z + position.z};
}

EffectUv FrameCopyCoordinate(const Vec3& point, float* depth)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    GcWorldToScreen(point, &x, &y, &z);
    if (depth != nullptr)
        *depth = z;
    // The middle of the virtual screen, (427, 240), gives (0.5, 0.5); points off the screen fall
    // outside 0 to 1.
    return {x / kFrameCopyWidth, y / kFrameCopyHeight};
}
