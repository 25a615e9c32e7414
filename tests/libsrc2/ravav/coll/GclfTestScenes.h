#pragma once
// Collision files for the model and mesh tests.
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/ravav/GclfWriter.h"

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

// The file images the models are loaded from.
using Image = AlignedImage;

} // namespace gclftest
