#pragma once
// Stage collision for tests of the line tests and their users: a file of one mesh node of triangles in
// group "STG" or a material of the test's naming (each pair of triangles, one flat face, a node of the plane tree, every further node the
// front child of the one before), a model of it placed in the game's collision world with a group mask,
// which leaves the world with the test, and a wall that stops lines from both sides.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/ByteImage.h"
#include "support/ravav/GclfWriter.h"

struct StageCollisionFile {
    explicit StageCollisionFile(const std::vector<GclfWriter::MeshTriangle>& triangles, const char* material = "STG")
        : image([&] {
              GclfWriter w;
              w.groups = {{material, true}};
              GclfWriter::Node mesh;
              mesh.name = "MESH";
              mesh.type = kGclfMesh;
              mesh.mesh.triangles = triangles;
              mesh.mesh.tree.resize(triangles.size() / 2);
              for (int i = 0; i < int(triangles.size()); ++i)
                  mesh.mesh.tree[size_t(i / 2)].triangles.push_back(i);
              for (size_t n = 1; n < mesh.mesh.tree.size(); ++n)
                  mesh.mesh.tree[n - 1].front = int(n);
              w.nodes = {mesh};
              return w.Build();
          }())
    {
    }
    AlignedImage image;
};

// The group mask 32 is the stage's character collision, which the line tests see.
struct StageCollisionModel {
    StageCollisionModel(const StageCollisionFile& file, uint32_t groupMask)
    {
        EXPECT_TRUE(model.Load(file.image.data(), file.image.size));
        model.Attach(StartGcCollWorld());
        model.SetGroupMask(groupMask);
    }
    GcCollModel model;
};

// A vertical wall at x over z0..z1 and heights -20 to 20 in the stage's character collision, which stops
// the line tests from either side: one model per face, since a face stops only segments that come from
// its front. Its collision material is "STG" unless named.
class StageWall {
public:
    StageWall(float x, float z0, float z1, const char* material = "STG")
        : towardMinus({{{x, -20, z0}, {x, 20, z0}, {x, -20, z1}}, {{x, 20, z0}, {x, 20, z1}, {x, -20, z1}}}, material),
          towardPlus({{{x, -20, z0}, {x, -20, z1}, {x, 20, z0}}, {{x, 20, z0}, {x, -20, z1}, {x, 20, z1}}}, material),
          minusModel(towardMinus, 32), plusModel(towardPlus, 32)
    {
    }

private:
    StageCollisionFile towardMinus, towardPlus;
    StageCollisionModel minusModel, plusModel;
};

// Any surface of triangles in the stage's character collision (or the groups of groupMask), both ways
// round, so that it stops the line tests from either side.
class TwoSidedSurface {
public:
    explicit TwoSidedSurface(const std::vector<GclfWriter::MeshTriangle>& triangles, uint32_t groupMask = 32)
        : front(triangles), back(Reversed(triangles)), frontModel(front, groupMask), backModel(back, groupMask)
    {
    }

private:
    static std::vector<GclfWriter::MeshTriangle> Reversed(std::vector<GclfWriter::MeshTriangle> triangles)
    {
        for (GclfWriter::MeshTriangle& t : triangles)
            std::swap(t.b, t.c);
        return triangles;
    }
    StageCollisionFile front, back;
    StageCollisionModel frontModel, backModel;
};
