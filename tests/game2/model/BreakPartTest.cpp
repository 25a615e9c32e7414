// The cover flap controller: which models get which node list, the forward and side bends measured
// between spine and head, the flaps between by averages, and the turn of each flap about its own X axis.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelDrawFixture.h"
#include "game2/model/BreakPart.h"

namespace {

class BreakPartTest : public ModelDrawFixture {
protected:
    // A model with every node either list names, posed at the identity.
    Model* Coat(const char* typeName, int32_t typeCode)
    {
        Gm2Writer writer = MeshModel({MaterialOf({TexturedLayer(0)})});
        // Stored names are upper case; the lookup upper-cases the names it is asked for.
        for (const char* name : {"SPINEB", "HEAD", "COVERMA", "COVERM2A", "COVERLA", "COVERRA", "COVERL2A", "COVERR2A",
                                 "COVERL3A", "COVERR3A"})
            writer.roots[0].children.push_back(Gm2Node(name));
        Model* model = Build(writer);
        model->typeName = typeName;
        model->typeCode = typeCode;
        return model;
    }
    // Sets the node's world matrix from rows 0 to 2 of the game's convention.
    static void World(Model* model, const char* name, Vec4 r0, Vec4 r1, Vec4 r2)
    {
        Mtx34& w = model->FindNodeByName(name)->world;
        const Vec4 rows[3] = {r0, r1, r2};
        for (int r = 0; r < 3; ++r) {
            w.m[0][r] = rows[r].x;
            w.m[1][r] = rows[r].y;
            w.m[2][r] = rows[r].z;
            w.m[r][3] = 0.0f;
        }
    }
    // A controller set up on model and stepped once with the spine upright and the head's rows 0 to 2.
    static BreakPart Bent(Model* model, Vec4 h0, Vec4 h1, Vec4 h2)
    {
        BreakPart part;
        part.Setup(*model);
        World(model, "spineB", {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0});
        World(model, "head", h0, h1, h2);
        part.Step(*model);
        return part;
    }
    // The angle a of a flap pitched by -a about its X axis: its pose's row 1 is (0, cos a, -sin a).
    static float Turned(Model* model, const char* name)
    {
        Matrix44 pose;
        model->GetNodeMatrix44(pose, model->FindNodeByName(name), false);
        return std::atan2(-pose.m[1][2], pose.m[1][1]);
    }
};

TEST_F(BreakPartTest, TheTypeCodeOrTheNameChoosesTheNodeList)
{
    const struct {
        const char* name;
        int32_t code;
        int32_t mode, nodes;
    } cases[] = {{"SLV10", 32, 2, 7}, {"SLV10", 5, 1, 9}, {"SLV15", -1, 1, 9}, {"SLV1", -1, 0, 0}, {"KEL", 3, 0, 0}};
    for (const auto& c : cases) {
        Model* model = Coat(c.name, c.code);
        BreakPart part;
        part.Setup(*model);
        EXPECT_EQ(part.mode, c.mode) << c.name << " " << c.code;
        EXPECT_EQ(part.nodeCount, c.nodes) << c.name;
        for (int32_t i = 0; i < part.nodeCount; ++i)
            EXPECT_NE(part.nodes[i], nullptr) << i;
        if (c.mode == 2) {
            EXPECT_EQ(part.nodes[2], model->FindNodeByName("coverM2A"));
        }
        if (c.mode == 1) {
            EXPECT_EQ(part.nodes[8], model->FindNodeByName("coverR3A"));
        }
    }
}

TEST_F(BreakPartTest, AForwardBendOpensTheMiddleFlapAndAveragesTheOnesBetween)
{
    // The head's X row 0.6 along the spine's Y: f = 0.5 x 0.6 = 0.3, half the range.
    Model* model = Coat("SLV10", 0);
    const BreakPart part = Bent(model, {0, 0.6f, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0});
    EXPECT_NEAR(part.angles[2], 0.5672320f, 1e-6f);
    EXPECT_EQ(part.angles[3], 0.0f);
    EXPECT_EQ(part.angles[4], 0.0f);
    EXPECT_NEAR(part.angles[5], 0.2836160f, 1e-6f);
    EXPECT_NEAR(part.angles[6], 0.2836160f, 1e-6f);
    EXPECT_NEAR(part.angles[7], 0.4254240f, 1e-6f);
    EXPECT_NEAR(part.angles[8], 0.4254240f, 1e-6f);
    EXPECT_NEAR(Turned(model, "coverMA"), 0.5672320f, 1e-5f) << "the flap is pitched by minus its angle";
    EXPECT_NEAR(Turned(model, "coverL3A"), 0.4254240f, 1e-5f);
    EXPECT_EQ(Turned(model, "coverLA"), 0.0f) << "a flap at angle 0 stays as posed";
}

TEST_F(BreakPartTest, ASideBendOpensOneSideAndAnUprightPoseNothing)
{
    // g = (row 1 + row 2) . spine X = -0.9: past the range, the full 27 degrees to the left.
    const BreakPart part = Bent(Coat("ANY", 32), {0, 0, 0, 0}, {-0.9f, 0, 0, 0}, {0, 0, 0, 0});
    EXPECT_EQ(part.angles[2], 0.0f);
    EXPECT_NEAR(part.angles[3], 0.4712389f, 1e-7f);
    EXPECT_EQ(part.angles[4], 0.0f);
    EXPECT_NEAR(part.angles[5], 0.4712389f / 2.0f, 1e-7f);
    EXPECT_EQ(part.angles[7], 0.0f) << "the seven-node list has no inner flaps";

    Model* upright = Coat("SLV15", 0);
    const BreakPart still = Bent(upright, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0});
    for (float angle : still.angles)
        EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(Turned(upright, "coverMA"), 0.0f);
}

} // namespace
