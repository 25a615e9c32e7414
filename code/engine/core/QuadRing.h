#pragma once
// Textured, coloured 2D rectangles (quads) collected on one thread and drawn on the render thread in as few
// draws as possible. Quads are written into a ring of fixed-size slots; consecutive quads with the same
// texture form a run, and each run becomes one draw. A flush turns the runs into draw commands in the open
// render command block (or draws them at once, for an owner on the render thread), while the owner goes
// on filling the ring. Positions are in pixels of the target.
//
// Runs carry only counts: positions follow from their order, since a run never crosses the end of the
// storage (reaching the end starts a new run at slot 0). inFlight + pending is the number of occupied
// slots; a full ring grows by half instead of waiting for the render thread, so the owner never blocks.
// Storage that a grow or the ring's end gives up is freed behind the draws that still read it
// (engine/render/InFlightStorage.h), so the owner may drop the ring while its flushed quads wait.
//
// The owner thread owns everything but inFlight, which the renderer lowers after each draw and the owner
// raises at flush; a stale value read by the owner only makes the ring grow earlier.
#include <atomic>
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/render/InFlightStorage.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderObject.h"

// Corners in the order top-left, bottom-left, bottom-right, top-right.
struct Quad {
    QuadVertex corners[4];
};

static_assert(sizeof(Quad) == 80, "four 20-byte vertices");

using QuadArray = FixedArray<Quad, 16>;

struct QuadRun {
    GpuTexture* texture;
    uint32_t count;
};

static_assert(sizeof(QuadRun) == 8);

// Integer corners; right and bottom are the far edges.
struct QuadRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// What the ring reads of a texture: the object the draws use, its size and the reciprocals of its size.
struct QuadTextureHolder {
    GpuTexture* texture;
    int32_t width;
    int32_t height;
    float reciprocalWidth;
    float reciprocalHeight;
};

class QuadRing : public RenderObject {
public:
    static constexpr uint32_t kInitialQuads = 32;
    static constexpr uint32_t kInitialRuns = 4;
    static constexpr uint32_t kVertexStride = sizeof(QuadVertex);

    // A ring of 32 quads drawing through renderer.
    static RefPtr<QuadRing> Create(QuadRenderer* renderer, const String& name);

    // The slot for the next quad, drawn with texture: joins the last run when it has the same texture and
    // the ring did not wrap; grows a full ring by half first. A null texture never joins the empty run
    // that heads the run list, so its quads are drawn too.
    Quad* AllocQuad(GpuTexture* texture);
    // A quad over dst with texture coordinates from src's corners times the holder's reciprocal size.
    void AddRect(const QuadTextureHolder& holder, const QuadRect& dst, const QuadRect& src, uint32_t colour);
    // A quad at (x, y) of the holder's texture size, with texture coordinates 0 to 1.
    void AddSprite(const QuadTextureHolder& holder, float x, float y, uint32_t colour);
    // Writes a quad from a rectangle, the (u, v) of its top-left and of its bottom-right corner and one
    // colour for all four corners.
    static void FillQuad(Quad* slot, float left, float top, float right, float bottom, float u0, float v0, float u1,
                         float v1, uint32_t colour);
    // Hands every run to the renderer: with immediate, drawn at once (the caller is on the render thread);
    // otherwise as draw commands in the open render command block, which is then submitted (also when
    // there was no run). Quads whose command cannot be placed are dropped.
    void Flush(bool immediate);
    // Replaces the storage by one extraQuads larger, moving the unflushed quads to its start.
    void Grow(uint32_t extraQuads);

    QuadRenderer* Renderer() const { return renderer.Get(); }
    uint32_t Capacity() const { return slots.count; }
    const Quad* Slots() const { return slots.items; }
    // Element 0 is the empty run {null, 0}; real runs follow.
    const Array<QuadRun>& Runs() const { return runs; }
    uint32_t ReadIndex() const { return readIndex; }
    uint32_t WriteIndex() const { return writeIndex; }
    uint32_t Pending() const { return pending; }
    uint32_t InFlight() const { return inFlight.Vertices().load(); }
    // Replaced storages kept because their free could not be queued behind the draws reading them.
    uint32_t KeptStorageCount() const { return inFlight.KeptCount(); }

private:
    QuadRing(QuadRenderer* renderer, const String& name);

    // Drops the runs, hands the quad storage to the render thread's order of frees, then releases the
    // renderer and the name.
    ~QuadRing() override;

    // Quads flushed and not drawn yet (its vertex counter counts quads), and the storage they may read.
    InFlightStorage inFlight;
    RefPtr<QuadRenderer> renderer;
    QuadArray slots;
    Array<QuadRun> runs;
    uint32_t readIndex = 0;
    uint32_t writeIndex = 0;
    uint32_t pending = 0;
};
