// The motel cat: its two bodies and their names, the hold by the front paws that keeps its place, turn
// and knock-back aside, and the frame in which a running knock-back weakens.
#include <gtest/gtest.h>

#include <memory>

#include "game2/enemy/simple/PetCat.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"
#include "SimpleActorFixture.h"

namespace {

// Exercises a cat actor that switches between two bodies, hangs from a holder's node and marks the
// frames in which its knock-back weakens. The fixture gives the cat a list with both body models,
// a model with paw and neck nodes and one motion, then runs SetUpFromList, so a test starts from a
// cat already set up. Tests that read node places call Pose first, which carries the cat's
// position into the model and updates its matrices.
class PetCatTest : public SimpleActorFixture {
protected:
    PetCatTest()
    {
        RslWriter models;
        models.stringTable = false;
        models.Item("CATBODY.GM2", ModelBytes({Gm2Node("ROOT")}));
        models.Item("CATSLIM.GM2", ModelBytes({Gm2Node("ROOT")}));
        RslWriter list;
        list.Table("MODEL", models);
        listBytes = std::make_unique<AlignedImage>(list.Build(true));
        cat.kind = 43;
        cat.resourceTable = RslTable::Open(listBytes->data(), listBytes->size);
        // The paws 2 either side of the origin, 3 up and 1 forward: their middle is (0, 3, 1).
        cat.model = MakeModel({NodeAt("ROOT", 0, 0, 0, {NodeAt("WristL", -2, 3, 1), NodeAt("WristR", 2, 3, 1),
                                                        NodeAt("Neck", 0, 5, 2)})});
        cat.SetName("CATBODY.GM2");
        GiveMotions(cat, {30});
        cat.SetUpFromList();
    }
    ~PetCatTest() override
    {
        // The fixture frees the normal body but not the slim one, so the cat returns to body 0
        // before body 1 is released here. Release then clears the cat's pointers, because the cat
        // is destroyed before the fixture frees its models.
        cat.SelectBody(0);
        if (cat.bodies[1] != nullptr)
            Model::Release(cat.bodies[1]);
        cat.bodies[1] = nullptr;
        Release(cat);
    }
    // The cat's model placed and posed where the cat stands.
    void Pose()
    {
        cat.model->SetPosition(cat.position.x, cat.position.y, cat.position.z);
        cat.model->UpdateMatrices(nullptr, true);
    }

    std::unique_ptr<AlignedImage> listBytes;
    PetCat cat;
};

TEST_F(PetCatTest, TheSlimBodyIsDrawnUnderItsOwnNameAndUnloadGoesBackToTheNormalBodyFirst)
{
    EXPECT_EQ(cat.weight, 11000);
    EXPECT_EQ(cat.fitness, 50);
    EXPECT_NE(cat.flags & kActorImmovable, 0u);
    ASSERT_NE(cat.bodies[1], nullptr);
    // Kept before any switch, because cat.model changes with the body and could not serve as the
    // reference later.
    Model* normal = cat.model;
    EXPECT_EQ(cat.bodies[0], normal);

    cat.SelectBody(1);
    EXPECT_EQ(cat.model, cat.bodies[1]);
    EXPECT_STREQ(cat.name, "CATSLIM");
    EXPECT_EQ(cat.currentBody, 1);
    cat.SelectBody(0);
    EXPECT_EQ(cat.model, normal);
    EXPECT_STREQ(cat.name, "CATBODY");

    // Unload is called with the slim body drawn, the case in which releasing body 1 without
    // switching first would leave cat.model on a freed model.
    cat.SelectBody(1);
    cat.Unload();
    EXPECT_EQ(cat.bodies[1], nullptr) << "the slim body is released";
    EXPECT_EQ(cat.model, normal) << "after going back to the normal body";
    EXPECT_EQ(cat.currentBody, 0);
}

TEST_F(PetCatTest, AHeldCatHangsByItsPawsAndGetsItsPlaceTurnAndKnockBackBackOnRelease)
{
    cat.position = {10.0f, 0.0f, -4.0f};
    cat.SetRotation(0.3f, 1.2f, -0.2f);
    cat.knockback.kbSpeed = 2.5f;
    Pose();
    Model* holder = MakeModel({NodeAt("ROOT", 0, 0, 0, {NodeAt("HAND", 30, 12, 7)})});
    holder->UpdateMatrices(nullptr, true);
    cat.holderNode = holder->FindNodeByName("HAND");

    // Where the paws' middle is as the cat stands.
    auto world = [&](const char* node) {
        const Mtx34& m = cat.model->GetNodeMatrix(cat.model->FindNodeByName(node), true);
        return Vec3{m.m[0][3], m.m[1][3], m.m[2][3]};
    };
    // Read before SetHeld moves the cat, since the expected place is the hand less the middle as
    // it was while standing.
    const Vec3 l = world("WristL"), r = world("WristR");
    const Vec3 middle{(l.x + r.x) * 0.5f, (l.y + r.y) * 0.5f, (l.z + r.z) * 0.5f};

    cat.SetHeld(true);
    EXPECT_EQ(cat.held, 1);
    EXPECT_FLOAT_EQ(cat.knockback.kbSpeed, 0.0f) << "the knock-back stops";
    EXPECT_FLOAT_EQ(cat.rotation.x, 0.0f);
    EXPECT_FLOAT_EQ(cat.rotation.z, 0.0f);
    // From the zeroed position, moved by the hand at (30, 12, 7) less the paws' middle.
    EXPECT_NEAR(cat.position.x, 30.0f - middle.x, 1e-4f);
    EXPECT_NEAR(cat.position.y, 12.0f - middle.y, 1e-4f);
    EXPECT_NEAR(cat.position.z, 7.0f - middle.z, 1e-4f);

    cat.SetHeld(false);
    EXPECT_EQ(cat.held, 0);
    EXPECT_FLOAT_EQ(cat.position.x, 10.0f);
    EXPECT_FLOAT_EQ(cat.position.z, -4.0f);
    EXPECT_FLOAT_EQ(cat.rotation.x, 0.3f);
    EXPECT_FLOAT_EQ(cat.rotation.y, 1.2f);
    EXPECT_FLOAT_EQ(cat.rotation.z, -0.2f);
    EXPECT_FLOAT_EQ(cat.knockback.kbSpeed, 2.5f) << "the knock-back comes back";
}

TEST_F(PetCatTest, HurtIsSetOnlyInFramesWhereARunningKnockBackWeakens)
{
    struct Step {
        float push;
        uint8_t hurt;
    };
    // One cat runs through all steps, so a push is judged against the one before: 3 to 2 and 2 to
    // 1 set hurt, 2 to 2 does not, and 1 to 0 does not either, because the knock-back no longer
    // runs.
    const Step steps[] = {{3.0f, 0}, {2.0f, 1}, {2.0f, 0}, {1.0f, 1}, {0.0f, 0}, {0.0f, 0}};
    for (const Step& s : steps) {
        cat.knockback.kbSpeed = s.push;
        cat.Think();
        EXPECT_EQ(cat.hurt, s.hurt) << s.push;
    }
    Pose();
    const Vec3 neck = cat.GetNeckPosition();
    EXPECT_FLOAT_EQ(neck.y, 5.0f);
    EXPECT_FLOAT_EQ(neck.z, 2.0f);
}

} // namespace
