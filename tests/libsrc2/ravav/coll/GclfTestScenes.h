#pragma once
// Collision files for the model and mesh tests, and a model that owns its file image.
#include <cstring>
#include <memory>

#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/GclfWriter.h"

namespace gclftest {

// A 20 x 20 floor at y = 0 (normal +y; group "FLOOR") and, in front of it, a wall at x = 5 facing the
// origin (normal -x; group "WALL"), as a two-node plane tree: the floor's node at the root, the wall's
// as its front child.
inline GclfWriter::Mesh FloorAndWall()
{
    GclfWriter::Mesh mesh;
    mesh.triangles = {
        {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, 0},
        {{10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, 0},
        {{5, 0, -10}, {5, 10, -10}, {5, 0, 10}, 1},
        {{5, 10, -10}, {5, 10, 10}, {5, 0, 10}, 1},
    };
    mesh.tree.resize(2);
    mesh.tree[0].triangles = {0, 1};
    mesh.tree[0].front = 1;
    mesh.tree[1].triangles = {2, 3};
    return mesh;
}

// Groups "FLOOR" and "WALL"; a sphere "BALL" (radius 1 at (0, 5, 0)) with two children, a box "CRATE"
// (half extents 1, 2, 3 at (10, 0, 0) below it, turned a quarter about y) and a capsule "POLE" (half
// length 2, radius 0.5, at (0, 0, 10) below it); then the mesh "GROUND" with the floor and the wall.
inline GclfWriter Scene()
{
    GclfWriter w;
    w.groups = {{"FLOOR", true}, {"WALL", true}};
    GclfWriter::Node ball;
    ball.name = "BALL";
    ball.type = kGclfSphere;
    ball.translation = {0, 5, 0};
    ball.radius = 1;
    ball.group = 0;
    GclfWriter::Node crate;
    crate.name = "CRATE";
    crate.type = kGclfBox;
    crate.translation = {10, 0, 0};
    crate.rotation = {0, 1.5707964f, 0};
    crate.halfExtents = {1, 2, 3};
    GclfWriter::Node pole;
    pole.name = "POLE";
    pole.type = kGclfCapsule;
    pole.translation = {0, 0, 10};
    pole.halfLength = 2;
    pole.radius = 0.5f;
    pole.group = 1;
    ball.children = {crate, pole};
    GclfWriter::Node ground;
    ground.name = "GROUND";
    ground.type = kGclfMesh;
    ground.mesh = FloorAndWall();
    w.nodes = {ball, ground};
    return w;
}

// A file image in 4-byte aligned memory that outlives the models loaded from it.
struct Image {
    explicit Image(const Bytes& bytes) : size(uint32_t(bytes.size())), words(new uint32_t[bytes.size() / 4 + 1]())
    {
        memcpy(words.get(), bytes.data(), bytes.size());
    }
    uint8_t* data() const { return reinterpret_cast<uint8_t*>(words.get()); }
    bool Same(const Bytes& bytes) const { return bytes.size() == size && memcmp(data(), bytes.data(), size) == 0; }

    uint32_t size;
    std::unique_ptr<uint32_t[]> words;
};

} // namespace gclftest
