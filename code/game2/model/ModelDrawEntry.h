#pragma once
// A mesh draw filed for later: the deferred lists copy what the mesh draw needs of the node when the mesh
// is queued, so the mesh is drawn later with the node state it had then.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct ModelMesh;

namespace ModelDrawEntryFlag {
constexpr uint8_t kAlphaEnabled = 1u << 0;
constexpr uint8_t kShadow = 1u << 1;     // an entry of the shadow-mesh queue
constexpr uint8_t kShadowNode = 1u << 2; // the node record's shadow-mesh flag
constexpr uint8_t kBillboard = 1u << 4;
constexpr uint8_t kCameraHeading = 1u << 5;
constexpr uint8_t kSecondList = 1u << 6;
constexpr uint8_t kDrop = 1u << 7; // the shadow projection failed: the entry draws nothing
} // namespace ModelDrawEntryFlag

struct ModelDrawEntry {
    // The matrix source's world matrix at queue time (for a shadow entry, flattened by the shadow
    // projection); the identity for a skinned mesh.
    Mtx34 matrix;
    ModelMesh* mesh;
    uint8_t flags;
    uint8_t alpha;
    uint8_t drawMode;
    uint8_t turn; // bit 0: turns about its own Z axis toward the camera
    uint8_t colour[4];
    int32_t sortKey;
    ModelDrawEntry* next;
    ModelDrawEntry* previous;
};
