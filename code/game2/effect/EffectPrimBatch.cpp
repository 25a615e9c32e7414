/*
 * Turns a linked list of effect primitives into a single draw. Setup fixes the type, first texture
 * and depth bits, Add links primitives at the tail, and Update steps them. Draw walks the list
 * twice, first to count the vertices it must announce, then to let the primitives write them.
 * Reset only makes Setup possible again; the links and the count stay.
 */
#include "game2/effect/EffectPrimBatch.h"

#include "console/gx/GxPrimitive.h"
#include "game2/effect/EffectPrim.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

// Indexed by Type. The zeros at 2 and 5 keep Draw's total at 0, so those types are turned away
// before anything is opened.
constexpr int32_t kVertices[7] = {1, 2, 0, 1, 1, 0, 4};
// The most vertices one primitive of the emulation takes.
constexpr int32_t kMostVertices = 0xFFFF;

bool Counts(const EffectPrim& primitive)
{
    constexpr uint32_t kWrites = EffectPrim::kAlive | EffectPrim::kEnabled | EffectPrim::kVisible;
    // Comparing with the whole mask demands all three bits; a plain non-zero test would also pass
    // a hidden primitive.
    return (primitive.flags & kWrites) == kWrites;
}

} // namespace

int32_t EffectPrimBatch::VerticesPerPrimitive(int32_t primitiveType)
{
    return primitiveType >= 0 && primitiveType <= 6 ? kVertices[primitiveType] : 0;
}

bool EffectPrimBatch::Setup(int32_t primitiveType, GcTexture* map0, bool depthTest, bool depthWrite)
{
    if ((flags & kSetUp) != 0)
        return false;
    type = primitiveType;
    texture = map0;
    // Back to 3D on each successful set-up, so a 2D batch sets projection after this call.
    projection = 0;
    flags = (flags & ~(kDepthTest | kDepthWrite)) | (depthTest ? kDepthTest : 0u) | (depthWrite ? kDepthWrite : 0u);
    flags |= kSetUp;
    return true;
}

bool EffectPrimBatch::Add(EffectPrim* primitive)
{
    if (primitive == nullptr)
        return false;
    if (tail != nullptr)
        tail->next = primitive;
    else
        head = primitive;
    primitive->prev = tail;
    tail = primitive;
    ++count;
    return true;
}

bool EffectPrimBatch::Update()
{
    if ((flags & kSetUp) == 0 || (flags & kActive) == 0 || (flags & kFrozen) != 0)
        return false;
    EffectPrim* primitive = head;
    // next is read after the primitive's own Update, which must therefore leave the object and its
    // link intact.
    for (int32_t i = 0; i < count && primitive != nullptr; ++i, primitive = primitive->next)
        primitive->Update();
    return true;
}

bool EffectPrimBatch::Draw()
{
    if ((flags & kSetUp) == 0 || (flags & kDrawn) == 0 || (flags & kActive) == 0 || head == nullptr)
        return false;
    // A primitive is counted only when its Emit will write: the announced vertices and the written ones
    // must agree, or the emulation's stream would come apart.
    const int32_t perPrimitive = VerticesPerPrimitive(type);
    int32_t total = 0;
    EffectPrim* primitive = head;
    for (int32_t i = 0; i < count && primitive != nullptr; ++i, primitive = primitive->next)
        if (Counts(*primitive))
            total += perPrimitive;
    // The total is passed on as 16 bits: 16383 quads give 65532 vertices and draw, while 16384
    // give 65536, which the cast would turn into 0.
    if (total == 0 || total > kMostVertices)
        return false;
    GcSetTextureDraw(projection, texture, type, uint16_t(total), (flags & kDepthTest) != 0,
                     (flags & kDepthWrite) != 0, texture2, false);
    const bool textured = texture != nullptr;
    primitive = head;
    for (int32_t i = 0; i < count && primitive != nullptr; ++i, primitive = primitive->next)
        if (Counts(*primitive))
            primitive->Emit(textured);
    GxEnd();
    return true;
}

bool EffectPrimBatch::Reset()
{
    if ((flags & kSetUp) == 0)
        return false;
    flags &= ~kSetUp;
    return true;
}
