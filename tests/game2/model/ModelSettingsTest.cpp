// Whole-model settings with their reach, child models on another model's skeleton, and tree queries.
#include <gtest/gtest.h>

#include <cstring>

#include "Gm2Fixture.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/motion/MotionData.h"
#include "support/game2/FakeModelHooks.h"

namespace {

// Each test describes a small node tree with Gm2Writer, has Build turn it into a live Model,
// changes one setting and reads the fields of the nodes it should and should not have reached. The
// fixture keeps the images until the test ends, because a model is created from a pointer into its
// image. Members are destroyed in reverse order, so the images go before the deferred queue.
class ModelSettings : public ::testing::Test {
protected:
    // Appends the new image to the list and creates the model from it at once, without a loader.
    // Image and model stay paired through the list, so a test can build several models and release
    // them in whatever order it needs.
    Model* Build(const Gm2Writer& writer, int32_t slots = 0)
    {
        // Held through unique_ptr so that growing the vector moves pointers and not the images
        // earlier models were built from.
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Gm2Image& image = *images.back();
        return Model::CreateFromImage(image.data(), image.size(), slots, true, false, nullptr, 0);
    }
    // Gives the writer a single material "M" and takes over the roots, so a test states only the
    // tree it cares about.
    static Gm2Writer Tree(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = std::move(roots);
        return writer;
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
};

TEST_F(ModelSettings, AlphaReachesAttachedModelsAndColourSparesThem)
{
    Model* model = Build(Tree({Gm2Node("ROOT", {Gm2Node("HAND")}), Gm2Node("SECOND")}));
    Model* held = Build(Tree({Gm2Node("SWORD")}));
    Model* child = Build(Tree({Gm2Node("CAPE")}));
    ASSERT_TRUE(model && held && child);
    // held hangs from one node, while child is linked to the whole model; the two links are
    // reached differently by the settings below.
    ModelNode::AttachModel(model->FindNodeByName("HAND"), held);
    model->AddChildModel(child);

    model->SetAlpha(true, 255, 3);
    EXPECT_EQ(model->alphaEnable, 0) << "alpha 255 draws opaque whatever enable says";
    // 128 is below 255, so the enable flag stands and blending is switched on in the model and in
    // both linked models.
    model->SetAlpha(true, 128, 3);
    for (Model* m : {model, held, child}) {
        EXPECT_EQ(m->firstRoot->alphaEnable, 1);
        EXPECT_EQ(m->firstRoot->alpha, 128);
        EXPECT_EQ(m->firstRoot->blendMode, 3);
    }
    model->SetColor(0x11223344);
    // The packed colour is unpacked from its top byte down: 0x11223344 gives 0x11 first and 0x44
    // last, whatever the byte order of the host.
    const uint8_t tint[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(memcmp(model->FindNodeByName("HAND")->colour, tint, 4), 0);
    EXPECT_EQ(memcmp(model->FindNodeByName("SECOND")->colour, tint, 4), 0) << "the other roots too";
    EXPECT_EQ(held->firstRoot->colour[0], 0xFF) << "attached models keep their tint";
    EXPECT_EQ(child->firstRoot->colour[0], 0xFF) << "child models keep their tint";

    model->SetBrightness(128);
    model->SetShadowMeshFlag(true);
    EXPECT_EQ(held->firstRoot->brightness, 128);
    EXPECT_EQ(child->firstRoot->brightness, 128);
    EXPECT_TRUE(held->GetShadowMeshFlag());
    model->SetShadowStrength(0.5f);
    EXPECT_EQ(child->shadowStrength, 0.5f);
    EXPECT_EQ(held->shadowStrength, 1.0f) << "strength reaches child models only";

    // Detaching hands the model back and clears its link to the node, but does not release it; the
    // loop below does.
    EXPECT_EQ(ModelNode::DetachModel(model->FindNodeByName("HAND")), held);
    EXPECT_EQ(held->attachedTo, nullptr);
    // The child is released while still linked to its owner, so its release has to take it out of
    // the owner's list before the owner goes.
    for (Model* m : {child, held, model})
        Model::Release(m);
}

TEST_F(ModelSettings, VariantVisibilityTouchesOnlyVariantSubtrees)
{
    // FEATHER has no prefix of its own and can only be hidden through V_HAT. XV_NOT contains "V_"
    // after its first letter, so it shows that the match is made at the start of the name.
    Model* model = Build(Tree({Gm2Node("ROOT", {Gm2Node("V_HAT", {Gm2Node("FEATHER")}), Gm2Node("HEAD"),
                                                Gm2Node("XV_NOT")})}));
    ASSERT_NE(model, nullptr);
    model->SetVariantVisible(false);
    EXPECT_EQ(model->FindNodeByName("V_HAT")->visible, 0);
    EXPECT_EQ(model->FindNodeByName("FEATHER")->visible, 0);
    EXPECT_EQ(model->FindNodeByName("HEAD")->visible, 1);
    EXPECT_EQ(model->FindNodeByName("XV_NOT")->visible, 1);
    EXPECT_EQ(model->firstRoot->visible, 1);
    Model::Release(model);
}

TEST_F(ModelSettings, ChildModelsFollowTheOwnersSkeletonByName)
{
    // Only the owner's ARM is moved, to x 5. The child's ARM gets no translation, so a 5 in its
    // world matrix can only come from the owner.
    Gm2Writer::Node arm = Gm2Node("ARM");
    arm.translation[0] = 5.0f;
    Model* owner = Build(Tree({Gm2Node("ROOT", {arm})}));
    Gm2Writer::Node sleeve = Gm2Node("ARM");
    sleeve.meshes.resize(1);
    Model* child = Build(Tree({Gm2Node("ROOT", {sleeve, Gm2Node("LOOSE")})}));
    ASSERT_TRUE(owner && child);
    // Linking pairs nodes by name: the child's ARM gets the owner's ARM as boundNode, and LOOSE,
    // which has no counterpart, keeps null.
    owner->AddChildModel(child);
    ModelNode* childArm = child->FindNodeByName("ARM");
    EXPECT_EQ(childArm->boundNode, owner->FindNodeByName("ARM"));
    EXPECT_EQ(child->FindNodeByName("LOOSE")->boundNode, nullptr);

    owner->SetPosition(0.0f, 0.0f, 10.0f);
    // Only the owner is updated. The child's ARM still ends at x 5 from the owner's node and z 10
    // from the owner's position.
    owner->UpdateMatrices(nullptr, false);
    EXPECT_EQ(childArm->world.m[0][3], 5.0f);
    EXPECT_EQ(childArm->world.m[2][3], 10.0f) << "the owner's update carries its child models";

    // Removing undoes the whole link: the count, the child flag and the bound nodes, which would
    // otherwise still point into the owner after its release.
    owner->RemoveChildModel(child);
    EXPECT_EQ(owner->childCount, 0);
    EXPECT_EQ(child->isChild, 0);
    EXPECT_EQ(childArm->boundNode, nullptr);

    // A second pointer is registered by address, so clearing it leaves child itself usable for the
    // last release. It starts non-null to make the clearing visible.
    Model* reference = child;
    const int32_t slot = owner->AddReleaseCallback(&reference);
    EXPECT_EQ(slot, 0);
    Model::Release(owner);
    EXPECT_EQ(reference, nullptr) << "the release clears the owner's reference";
    Model::Release(child);
}

TEST_F(ModelSettings, TexturesAndMaterialsByName)
{
    Gm2Writer writer = RichModel();
    // SetBikeTextureParams finds its texture by name, so the second texture is renamed for it.
    writer.textures[1].name = "BIKE001";
    Model* model = Build(writer);
    ASSERT_NE(model, nullptr);
    // The lower-case name finds MATA, so the lookup ignores case.
    EXPECT_EQ(model->FindMaterial("mata"), &model->materials[0]);
    EXPECT_EQ(model->FindMaterial("NONE"), nullptr);
    GcTexture replacement{};
    EXPECT_TRUE(model->ReplaceTexture("texa", &replacement));
    EXPECT_EQ(model->textures[0].overrideEntry, &replacement);
    // A name over 31 characters is refused and nothing is replaced.
    EXPECT_FALSE(model->ReplaceTexture("a name far longer than thirty-one characters", &replacement));
    GcTexture lightMap{};
    EXPECT_TRUE(model->SetBikeTextureParams(&lightMap, 0.25f));
    EXPECT_EQ(model->textures[1].lightMapEntry, &lightMap);
    EXPECT_EQ(model->GetImageFloat(), 2.5f);
    model->DisableDepthWrite();
    // The flag is set in the node's record, not in the node itself.
    EXPECT_NE(model->firstRoot->record->flags & ModelNodeFlag::kNoDepthWrite, 0u);
    Model::Release(model);
}

TEST_F(ModelSettings, TreeCountsAndQueries)
{
    Gm2Writer::Node body = Gm2Node("BODY");
    // Two meshes, so the counts have to add up over a node's meshes and not stop at the first one.
    body.meshes.resize(2);
    body.meshes[0].payloads = {Primitives({{0x98, 10}, {0x90, 9}})};
    body.meshes[0].blocks = {uint32_t(body.meshes[0].payloads[0].size())};
    body.meshes[1].payloads = {Primitives({{0x90, 3}, {0x80, 8}, {0xA1, 5}})};
    // The block is declared 8 bytes longer than its primitives. The walk must end where the
    // primitives do and not read those bytes as more drawing commands.
    body.meshes[1].blocks = {uint32_t(body.meshes[1].payloads[0].size()) + 8};
    Gm2Writer::Node fixed = Gm2Node("ARM_R");
    // Format 8 gives a position scale of 1/256, or 2 to the power of minus 8, as checked below.
    // BODY keeps the default format and answers -1.
    fixed.positionFormat = 8;
    Model* model = Build(Tree({Gm2Node("ROOT", {body, Gm2Node("ARM_L"), fixed})}));
    ASSERT_NE(model, nullptr);
    ModelNode* node = model->FindNodeByName("BODY");
    EXPECT_EQ(ModelNode::CountPrimitives(node, false), 5) << "the walk stops at the padding";
    // Only the list of exactly 3 vertices counts; the list of 9 holds three triangles and is left
    // out.
    EXPECT_EQ(ModelNode::CountSingleTriangles(node, false), 1);
    // strip of 10: 8, list of 9: 3; list of 3: 1, quads of 8: 2, fan of 5: 3
    EXPECT_EQ(ModelNode::CountPolygons(node, false), 17);
    // A fresh walk over the second mesh twice would give 6 + 6 = 12, so a repeated 17 shows that
    // the stored count was used.
    node->meshes[0].record = node->meshes[1].record; // the cached count is not walked again
    EXPECT_EQ(ModelNode::CountPolygons(node, false), 17);
    EXPECT_EQ(ModelNode::CountNodes(model->firstRoot, true), 4);
    EXPECT_EQ(ModelNode::CountMeshes(model->firstRoot, true, true), 2);
    // Without going down the tree only ROOT is looked at, and it has no mesh.
    EXPECT_EQ(ModelNode::CountMeshes(model->firstRoot, false, true), 0);
    EXPECT_EQ(model->FindNodeByPrefix("ARM"), model->FindNodeByName("ARM_L")) << "first in walk order";
    EXPECT_EQ(model->FindNodeByName("ARM_R")->GetPositionScale(), 1.0f / 256.0f);
    EXPECT_EQ(node->GetPositionScale(), -1.0f);
    EXPECT_EQ(ModelNode::FindByName(model->firstRoot, "body"), node);
    char key[12];
    // Filled with 'x' first, so the zeros after "BODY" must have been written by the call, up to
    // the twelfth byte.
    memset(key, 'x', sizeof(key));
    node->GetNameKey(key);
    EXPECT_EQ(memcmp(key, "BODY\0\0\0\0\0\0\0\0", 12), 0);
    EXPECT_EQ(model->FindNodeByRecord(node->record), node);
    Model::Release(model);
}

TEST_F(ModelSettings, LightAndSoundQueries)
{
    Model* model = Build(Tree({Gm2Node("ROOT", {Gm2Node("CHR_LG02"), Gm2Node("DIR_LG00")})}));
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->HasCharacterLights());
    EXPECT_TRUE(model->HasLights());
    // There is no CHR_LG00, so number 0 has no light and the call fails with a null output
    // pointer. The number in the name is the index: CHR_LG02 answers to 2.
    EXPECT_FALSE(model->GetCharacterLightColor(0, nullptr));
    LightEntry& light = *model->FindNodeByName("CHR_LG02")->light;
    light.colour[0] = 200;
    light.colour[1] = 100;
    light.colour[2] = 10;
    light.intensity = 1.5f;
    uint32_t colour = 0;
    EXPECT_TRUE(model->GetCharacterLightColor(2, &colour));
    // Each channel is scaled by the intensity and capped at 255: 200 x 1.5 = 300 becomes 0xFF, 100
    // x 1.5 = 150 is 0x96 and 10 x 1.5 = 15 is 0x0F. The low byte stays 0.
    EXPECT_EQ(colour, 0xFF960F00u);
    model->SetSoundOverride(3, 77);
    // The same key again replaces the value in place, so the count stays 1.
    model->SetSoundOverride(3, 78);
    EXPECT_EQ(model->soundOverrideCount, 1);
    EXPECT_EQ(model->soundOverrides[3], 78);
    EXPECT_TRUE(model->GetMotionSoundFlag());
    model->ClearMotionSoundFlag();
    EXPECT_FALSE(model->GetMotionSoundFlag());
    Model::Release(model);
}

TEST_F(ModelSettings, MaterialAnimationsBindByName)
{
    Model* model = Build(RichModel());
    ASSERT_NE(model, nullptr);
    MotionKeyList* noLists[] = {nullptr};
    MotionChannelTable table{};
    table.lists = noLists;
    // Both records start zeroed, so the copied names are zero-padded although only their letters
    // are copied.
    MaterialAnimData other{}, b{};
    memcpy(other.name, "OTHER", 5);
    memcpy(b.name, "MATB", 4);
    other.channels = b.channels = &table;
    // OTHER comes first and matches no material. The binding has to go on to MATB, and one match
    // is enough for it to answer true.
    const void* records[] = {&other, &b};
    EXPECT_TRUE(model->BindMaterialAnimations({records, 2}));
    for (uint32_t m = 0; m < model->materialCount; ++m) {
        const ModelMaterial& material = model->materials[m];
        // Five bytes are compared so that the terminator counts too, and a longer name starting
        // with MATB would not pass.
        EXPECT_EQ(material.coloursAnimated, memcmp(material.record->name, "MATB", 5) == 0 ? 1 : 0) << m;
    }
    Model::Release(model);
}

} // namespace
