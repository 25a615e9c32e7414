#pragma once
// The pieces the beams share: the flickering flares at both ends, the four textured strips of segment
// quads that grow one segment per update, the charge particles that stream into the start, the beam's
// segment-versus-sphere test and its ray against the stage. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class GcCollObject;

// Layers A and B at the start with their own textures (clamped), C and D at the end drawing with A's and
// B's. Every quad is active and camera-facing.
struct BeamFlares {
    static constexpr int32_t kPerLayer = 3;

    // A's and B's textures bound, then the batches of A, B, C (A's texture) and D (B's texture), then the
    // quads linked. False, leaving the rest undone, as soon as a batch was set up already.
    bool SetUp(const EffectImage& imageA, const EffectImage& imageB);
    // Every quad at at, a square of half size half, colour (255, 255, 255, 1) fading to alpha 255 over 10
    // frames.
    void Reset(const Vec3& at, float half);
    // Quad i of A, B, C and D for i of 0 to 2, drawing from the game generator in exactly this order: A's
    // size, B's size and Z angle, C's size, D's size and Z angle. Sizes are half sizes (2 + 0.02 k) x scale
    // for k of 0 to 100, times endScale at the end; angles 0 to 360 degrees.
    void Flicker(const Vec3& start, const Vec3& end, float scale, float endScale);
    // The six quads of C and D at end.
    void PlaceEnd(const Vec3& end);
    void FadeOut(uint16_t frames);
    void ReleaseTextures();

    EffectQuadLayer<kPerLayer> a;
    EffectQuadLayer<kPerLayer> b;
    EffectQuadLayer<kPerLayer> c;
    EffectQuadLayer<kPerLayer> d;
};

// Four strips of 60 segment quads (quads 0-59 strip 0, 60-119 strip 1, ...) with one repeating texture
// that scrolls along the beam. A segment shows once its quad's shown bit is set; the beam shows at most one
// more per strip and update.
struct BeamSegments {
    static constexpr int32_t kStrips = 4;
    static constexpr int32_t kPerStrip = 60;

    // Texture bound (repeat), batch set up, every quad linked and active; false when the batch was set up
    // already.
    bool SetUp(const EffectImage& image);
    // Every quad hidden with colour (255, 255, 255, 1) and a 10-frame fade to alpha 255 that runs while
    // hidden.
    void Reset();
    // scroll -= 0.125, kept in [0, 1).
    void Scroll();
    // One update's laying. Strip n's quad k spans, from the start point, near[n] + k x step and far[n] +
    // k x step to the same plus step, corners in the order near, far, far + step, near + step (near and far
    // are the two cross-section points); corners and position are written only when lay is set. The first
    // hidden quad of a strip ends that strip's walk: shown when show is set. Shown quads before it take the
    // scroll as texture coordinates. Whether strip 0 showed a quad.
    bool Lay(const Vec3& start, const Vec3 near[kStrips], const Vec3 far[kStrips], const Vec3& step, bool lay,
             bool show);
    EffectQuad& Quad(int32_t strip, int32_t k) { return layer.quads[strip * kPerStrip + k]; }
    static bool Shown(const EffectQuad& quad) { return (quad.flags & EffectPrim::kVisible) != 0; }
    // Quad k hidden in every strip.
    void HideSegment(int32_t k);

    EffectQuadLayer<kStrips * kPerStrip> layer;
    float scroll = 0.0f;
};

// The charge particles: 60 camera-facing quads, free while inactive, each with its own velocity.
struct BeamParticles {
    static constexpr int32_t kCount = 60;
    static constexpr int32_t kMostPerUpdate = 2;

    // Texture bound (repeat), batch set up, every quad linked camera-facing and inactive; false when the
    // batch was set up already.
    bool SetUp(const EffectImage& image);
    // Up to two free quads, in order, put on a sphere of radius 10 x width about centre (two angles drawn
    // from the game generator per particle: about X, then about Y) and sent toward it at 0.5 x width per
    // update.
    void Spawn(const Vec3& centre, float width);
    // Every active particle moves by carried plus its velocity; one closer to start than width is freed.
    void Move(const Vec3& start, const Vec3& carried, float width);

    EffectQuadLayer<kCount> layer;
    Vec3 velocity[kCount] = {};
};

// Whether the segment from start to end touches the sphere: false for a segment of length 0, for a sphere
// behind a start point outside it, and for one the line misses or meets only past end. A start point inside
// the sphere always touches it.
bool BeamSegmentTouchesSphere(const Vec3& start, const Vec3& end, const Vec3& centre, float radius);

// The ray from start along direction against the stage, only while a stage manager with a loaded stage
// collision and the collision world exist: the recorded hit nearest to start (squared distance below
// 100,000,000), its point and object. False when there is none.
bool BeamNearestStageHit(const Vec3& start, const Vec3& direction, Vec3* point, GcCollObject** object);

// The point moved toward `toward` by distance (unchanged when the two coincide).
Vec3 BeamMovedToward(const Vec3& point, const Vec3& toward, float distance);
