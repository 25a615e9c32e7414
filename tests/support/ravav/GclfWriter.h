#pragma once
// Builds "GCLF" collision files in the console's big-endian form: header, group table, then every node in
// depth-first order, each followed by its shape data (for a mesh: the mesh data, the plane tree and the
// triangle array). The header may instead be written in host order, as a header already converted reads.
// Triangle scales are written as 0: the model build must compute them.
#include <string>
#include <vector>

#include "support/ByteImage.h"
#include "libsrc2/ravav/coll/GclfData.h"

class GclfWriter {
public:
    struct Group {
        std::string name;
        bool on = true; // the group flag, bit 31
    };
    struct MeshTriangle {
        Vec3 a, b, c;
        int group = 0; // index into groups
    };
    // A node of the plane tree. Without a plane of its own it takes the plane its first triangle faces.
    struct TreeNode {
        std::vector<int> triangles; // indices into the mesh's triangles, chained in this order
        int front = -1;             // indices into the mesh's tree; -1 for none
        int back = -1;
        bool hasPlane = false;
        Plane plane{};
    };
    struct Mesh {
        std::vector<MeshTriangle> triangles; // the triangle array, in this order
        std::vector<TreeNode> tree;          // [0] is the root; empty for a mesh without tree
        // The bounding box in the mesh's frame; taken around the triangles when both are zero.
        Vec3 boxCentre{};
        Vec3 boxHalfExtents{};
    };
    struct Node {
        std::string name;
        uint32_t flags = kGclfEnabled;
        int32_t type = kGclfSphere;
        Vec3 translation{};
        Vec3 rotation{};
        int group = -1; // sphere, box and capsule: index into groups, -1 for none
        float radius = 0;
        float halfLength = 0;
        Vec3 halfExtents{};
        Mesh mesh;
        std::vector<Node> children;
    };
    // Offsets from the file's first byte of what was written, for tests that patch the file.
    struct Layout {
        std::vector<uint32_t> nodes;      // depth first, in file order
        std::vector<uint32_t> shapes;     // each node's shape data, same order
        std::vector<uint32_t> treeNodes;  // every mesh's tree nodes, in tree order
        std::vector<uint32_t> triangles;  // every mesh's triangle records
    };

    // The plane a triangle faces: the normal of (C - A) x (B - A), through A.
    static Plane FacingPlane(const MeshTriangle& t);

    Bytes Build(bool hostOrderHeader = false, Layout* layout = nullptr) const;

    uint32_t version = kGclfVersion;
    std::vector<Group> groups;
    std::vector<Node> nodes; // the top-level chain
};

// The field positions tests patch.
namespace gclf {
constexpr size_t kHeaderFlags = 8, kHeaderFirstNode = 16, kHeaderGroups = 20;
constexpr size_t kNodeChild = 20, kNodeNext = 28, kNodeTranslation = 32, kNodeShape = 56;
constexpr size_t kTreeFront = 0, kTreeBack = 4, kTreeFirst = 8, kTreePlane = 16;
constexpr size_t kTriangleNext = 0, kTriangleGroup = 8, kTriangleVertices = 12;
} // namespace gclf
