#pragma once
// The records of a "GCLF" collision file as they read once the file is converted in place: every offset
// field then holds the address of its record (0 for none) and every word is in host order. The file stays
// its owner's; collision models and their meshes point into it.
#include <cstdint>

#include "libsrc2/ravav/geom/GeomTypes.h"

static_assert(sizeof(void*) == 4, "converted files keep addresses in their 32-bit offset fields");

// The magic as a host word; its bytes read "GCLF". Collision models also tag their objects with it.
constexpr uint32_t kGclfMagic = 0x464C4347;
constexpr uint32_t kGclfVersion = 0x01000000;
// Bit 0 of the header's byte at offset 8: the file was converted.
constexpr uint8_t kGclfConverted = 1;

enum GclfNodeType : int32_t {
    kGclfSphere = 0,
    kGclfBox = 1,
    kGclfCapsule = 2,
    kGclfMesh = 3,
};

// Node and group flags.
constexpr uint32_t kGclfEnabled = 1u << 31;
// Runtime nodes only: the node's matrices must be rebuilt.
constexpr uint32_t kGclfDirty = 1u << 30;
// Group records only: the record's flags word was converted.
constexpr uint32_t kGclfGroupConverted = 1u << 0;

// A mesh triangle's material: game code switches all triangles of a group on and off through its flag
// (bit 31), by the group's packed name. Shapes other than meshes only keep the address.
struct GcCollGroup {
    uint32_t name[2]; // packed, up to 8 upper-case characters
    uint32_t flags;
    uint8_t unread[20];
};

struct GclfTriangle;

// A node of a mesh's plane tree: the triangles lying in its plane, and the subtrees in front of the plane
// (the side its normal points to) and behind it.
struct GclfTreeNode {
    GclfTreeNode* front;
    GclfTreeNode* back;
    GclfTriangle* first;
    uint16_t unread[2];
    Plane plane;
};

struct GclfTriangle {
    GclfTriangle* next; // of the same tree node
    // |(B - A) x (C - A)|, twice the area; rewritten by every model build because the tests scale the
    // tree node's unit normal by it instead of forming the cross product per triangle.
    float scale;
    GcCollGroup* group;
    Triangle vertices;
};

struct GclfSphereData {
    GcCollGroup* group;
    float radius;
};

struct GclfBoxData {
    GcCollGroup* group;
    float halfExtents[3];
};

struct GclfCapsuleData {
    GcCollGroup* group;
    float halfLength;
    float radius;
};

struct GclfMeshData {
    GclfTreeNode* root;
    GclfTriangle* triangles; // triangleCount consecutive records
    uint32_t unread;
    uint32_t triangleCount;
    Vec3 boxCentre; // of the bounding box, in the mesh's own frame
    Vec3 boxHalfExtents;
};

struct GclfNode {
    uint32_t name[2]; // packed; never swapped
    uint32_t flags;   // kGclfEnabled
    int32_t type;     // GclfNodeType; other values make no object
    GclfNode* related0; // converted, never followed
    GclfNode* firstChild;
    GclfNode* related1; // converted, never followed
    GclfNode* next;     // sibling
    Vec3 translation;
    Vec3 rotation; // radians about x, y, z
    void* shape;   // the Gclf*Data of the type
};

struct GclfHeader {
    uint32_t magic;
    uint32_t version;
    uint8_t flags[4]; // flags[0] & kGclfConverted
    uint16_t count;   // unread
    uint16_t groupCount;
    GclfNode* firstNode;
    GcCollGroup* groups; // groupCount consecutive records
    uint32_t unread;
};

static_assert(sizeof(GcCollGroup) == 32 && sizeof(GclfTreeNode) == 32 && sizeof(GclfTriangle) == 48);
static_assert(sizeof(GclfSphereData) == 8 && sizeof(GclfBoxData) == 16 && sizeof(GclfCapsuleData) == 12);
static_assert(sizeof(GclfMeshData) == 40 && sizeof(GclfNode) == 60 && sizeof(GclfHeader) == 28);

// Nesting limits of a file we accept. Each level of model nodes takes one entry of the game library's
// 40-entry matrix stack while a model is built or updated; plane trees are walked recursively by every
// mesh test.
constexpr int32_t kGclfMaxNodeDepth = 32;
constexpr int32_t kGclfMaxTreeDepth = 1024;

// The 64-bit key of a packed name: character i in bits 8i to 8i + 7, as the name's bytes read in memory.
inline uint64_t GclfNameKey(const uint32_t name[2])
{
    return uint64_t(name[0]) | uint64_t(name[1]) << 32;
}
