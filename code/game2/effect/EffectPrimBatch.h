#pragma once
// A batch draws a list of effect primitives as one primitive of the graphics emulation: one texture (or
// none, or two), one primitive type, one projection, one depth setting, whatever the number of primitives.
// An effect links its primitives into a batch once (the batch does not own them), calls the batch's Update
// in its own update and its Draw in its own draw, and Reset in its on-kill. The primitives must suit the
// batch: quads in quad batches, lines in line batches, single vertices in point, triangle and strip batches;
// 3D primitives in 3D batches; two-coordinate-set primitives only in batches with two textures.
// Main thread only.
#include <cstdint>

class EffectPrim;
class GcTexture;

struct EffectPrimBatch {
    static constexpr uint32_t kSetUp = 0x01;
    static constexpr uint32_t kDrawn = 0x02;
    static constexpr uint32_t kActive = 0x04;
    // Not updated; still drawn.
    static constexpr uint32_t kFrozen = 0x08;
    static constexpr uint32_t kDepthTest = 0x10;
    static constexpr uint32_t kDepthWrite = 0x20;

    // Types 2 (line strip) and 5 (triangle fan) never draw.
    enum Type : int32_t { kPoints = 0, kLines, kLineStrip, kTriangles, kTriangleStrip, kTriangleFan, kQuads };

    EffectPrim* head = nullptr;
    EffectPrim* tail = nullptr;
    int32_t projection = 0; // 0 3D, 1 2D
    int32_t type = kPoints;
    int32_t count = 0;      // linked primitives
    GcTexture* texture = nullptr;
    GcTexture* texture2 = nullptr;
    uint32_t flags = kDrawn | kActive;

    // Type, texture, 3D and the depth bits, once: false when already set up.
    bool Setup(int32_t primitiveType, GcTexture* map0, bool depthTest, bool depthWrite);
    // Appends a primitive; false for null.
    bool Add(EffectPrim* primitive);
    // Updates each linked primitive while set up, active and not frozen; whether it did.
    bool Update();
    // One graphics-emulation primitive of every linked primitive that is alive, enabled and visible; false,
    // opening nothing, when not set up, drawn and active, or when nothing would be written.
    bool Draw();
    // Clears the set-up bit; false when it was clear.
    bool Reset();

    // Vertices one primitive of the type gives.
    static int32_t VerticesPerPrimitive(int32_t primitiveType);
};
