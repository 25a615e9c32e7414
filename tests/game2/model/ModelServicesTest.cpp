// The services beside the model set-up: break-part data with the collider list, the model switches, the
// user name, the player's mode requests, the stand-height probe and the bone effect wrappers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Gm2Fixture.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/ColliderList.h"
#include "game2/model/Model.h"
#include "game2/model/ModelServices.h"
#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "support/DxWriter.h"
#include "support/game2/FakeModelHooks.h"
#include "support/game2/FakeStageSegmentQuery.h"
#include "support/GdPackWriter.h"

namespace {

TEST(BreakPartData, LoadMakesTheColliderListAndHoldsOneReference)
{
    GdPackWriter pack;
    pack.Add("breakPartData_quietElm.gd", Bytes(72, 0));
    DxWriter dx;
    dx.root.children = {DxWriter::File("gd_pack.pc", pack.Build())};
    Bytes image = dx.Build();
    DxArchive archive;
    ASSERT_EQ(archive.Attach(image.data(), uint32_t(image.size())), 0);
    // The pack must exist before Load, which opens the break-part table from it, and is destroyed
    // only after Release has dropped the reference.
    GdPack::Create(archive);

    BreakPartData::Load();
    // Puts something in the first list, so that a count of 0 after the second Load shows that the
    // list was replaced.
    DynColliderDesc collider{};
    collider.kind = 1;
    ColliderList::Add(collider);
    BreakPartData::Load();
    EXPECT_EQ(ColliderList::Capacity(), 5);
    EXPECT_EQ(ColliderList::Count(), 0) << "a new list replaces the old one";
    // The slot pointer is kept because Release clears it in the reference, and the slot's count is
    // still read afterwards.
    GameDataSlot* slot = BreakPartDataRef().slot;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->references, 1) << "the earlier reference is dropped before the table is opened again";

    BreakPartData::Release();
    EXPECT_EQ(BreakPartDataRef().slot, nullptr);
    EXPECT_EQ(slot->references, 0);
    EXPECT_EQ(ColliderList::Capacity(), 0);
    GdPack::Destroy();
}

TEST(ColliderList, HoldsFiveCollidersAtMost)
{
    // Relies on no list being left by an earlier test. The list is shared, which is also why this
    // test frees it at the end.
    ColliderList::Add(DynColliderDesc{});
    EXPECT_EQ(ColliderList::Count(), 0) << "no list, nothing added";
    ColliderList::Create();
    // The radius records the order of adding. The sixth collider, radius 5, is dropped, and the
    // fifth keeps its place at index 4.
    for (int32_t i = 0; i < 6; ++i) {
        DynColliderDesc collider{};
        collider.kind = 1;
        collider.radius = float(i);
        ColliderList::Add(collider);
    }
    EXPECT_EQ(ColliderList::Count(), 5);
    EXPECT_EQ(ColliderList::Get(4)->radius, 4.0f);
    EXPECT_EQ(ColliderList::Get(5), nullptr);
    ColliderList::Clear();
    EXPECT_EQ(ColliderList::Count(), 0);
    EXPECT_EQ(ColliderList::Capacity(), 5);
    ColliderList::Free();
}

TEST(ModelSwitches, DefaultsComeBackAfterAClear)
{
    // The switches are shared state, so a clear comes first: SetDefaults does nothing once the
    // defaults have been set, until the next clear.
    ModelSwitches::Clear();
    ModelSwitches::SetDefaults();
    EXPECT_EQ(ModelSwitches::switches[2], 1);
    ModelSwitches::switches[0] = 0;
    ModelSwitches::SetDefaults();
    EXPECT_EQ(ModelSwitches::switches[0], 0) << "already set: left alone";
    ModelSwitches::Clear();
    ModelSwitches::SetDefaults();
    EXPECT_EQ(ModelSwitches::switches[0], 1);
}

TEST(UserName, TheDefaultNameReplacesNoName)
{
    EXPECT_STREQ(UserNameText, "NoName");
    DefaultUserName = "A PLAYER NAME LONGER THAN THE THIRTY-TWO BYTE TEXT";
    SetDefaultUserName();
    // 31 characters and the terminator fill the 32 bytes, so a longer name is cut and still ends
    // properly.
    EXPECT_EQ(strlen(UserNameText), 31u);
    EXPECT_EQ(strncmp(UserNameText, DefaultUserName, 31), 0);
    // Both globals are put back, as the first check of this test expects "NoName".
    DefaultUserName = nullptr;
    strcpy(UserNameText, "NoName");
}

TEST(PlayerModeRequest, EarlierModesWinAndOnlyModeThreeCarriesAValue)
{
    // A request is taken when no mode is pending (0) or when its number is lower than the pending
    // one: 1 replaces 3, but 3 does not replace 2. Taking mode 1 or 2 clears value and flag;
    // taking mode 3 stores the requested 9 and leaves the flag at 1. A refused request leaves the
    // seeded 5 and 1 untouched.
    const struct {
        int32_t startMode;
        uint8_t state;
        bool force;
        int32_t mode;
        int32_t mode_after;
        int32_t value_after;
        uint8_t pending_after;
    } cases[] = {
        {0, 0, false, 1, 0, 5, 1},  // neither state field nor force: nothing
        {0, 0, true, 1, 1, 0, 0},   {0, 1, false, 2, 2, 0, 0}, {1, 1, false, 2, 1, 5, 1},
        {0, 1, false, 3, 3, 9, 1},  {2, 1, false, 3, 2, 5, 1}, {3, 1, false, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        PlayerModeState player{c.state, 0, c.startMode, 5, 1};
        PlayerModeRequest(player, 9, c.mode, c.force);
        EXPECT_EQ(player.requestMode, c.mode_after) << c.startMode << " <- " << c.mode;
        EXPECT_EQ(player.pendingValue, c.value_after) << c.startMode << " <- " << c.mode;
        EXPECT_EQ(player.pendingFlag, c.pending_after) << c.startMode << " <- " << c.mode;
    }
}

class ModelServicesTest : public ::testing::Test {
protected:
    // Called by the tests instead of SetUp, so that a test can install its hooks before the model
    // is made. Call it once per test: a second call would overwrite the model pointer without
    // releasing the first model.
    Model* Build()
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = {Gm2Node("ROOT")};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 0, true, false, nullptr, 0);
        return model;
    }
    void TearDown() override { Model::Release(model); }

    DeferredCallQueue deferred;
    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
};

TEST_F(ModelServicesTest, TheStandHeightProbeAsksTheStageBelowTheModel)
{
    Build();
    GcHitRecord record{};
    EXPECT_FALSE(model->StandHeightProbe(record)) << "no stage query: no hit";
    // Creating the fake is enough for the probe to find it; nothing is handed to the model.
    FakeStageSegmentQuery stage;
    stage.hit = true;
    stage.record.distance = 2.5f;
    model->SetPosition(1.0f, 10.0f, -4.0f);
    EXPECT_TRUE(model->StandHeightProbe(record));
    EXPECT_EQ(record.distance, 2.5f);
    ASSERT_EQ(stage.segments.size(), 1u);
    // The stage's coordinates are the model's negated: (1, 10, -4) becomes (-1, -10, 4). The
    // segment runs from three units on one side of that y to three on the other, -7 to -13.
    const FakeStageSegmentQuery::Segment& s = stage.segments[0];
    EXPECT_EQ(s.from.x, -1.0f);
    EXPECT_EQ(s.from.y, -7.0f);
    EXPECT_EQ(s.from.z, 4.0f);
    EXPECT_EQ(s.to.y, -13.0f);
}

TEST_F(ModelServicesTest, BoneEffectWrappersReachTheManagerOnlyWhenThereIsOne)
{
    FakeModelHooks hooks;
    Build();
    // Drops what building the model logged, so that the empty log below speaks for the wrappers
    // alone.
    hooks.Take();
    model->DrawBoneEffects();
    model->EnableChains();
    EXPECT_EQ(model->CountBonePieces(), 0);
    EXPECT_EQ(hooks.Take(), "");

    // The address of an int stands in for the manager. It serves only as a non-null handle and
    // must not be dereferenced.
    int manager = 0;
    hooks.boneEffects = reinterpret_cast<BoneEffectManager*>(&manager);
    // The model picks up the manager during this call, so the hook has to offer it beforehand.
    model->SetModelType("JBJ15");
    ModelNode* root = model->firstRoot;
    hooks.pieces = {root, root};
    hooks.Take();
    model->UpdateBoneEffects();
    model->DrawBoneEffects();
    model->RequestBoneReset();
    model->EnableChainsOfGroup(14);
    model->EnableChains();
    model->DisableChainsOfGroup(36);
    model->DisableChains();
    // The calls without a group are logged as group -1, meaning all chains.
    EXPECT_EQ(hooks.Take(), "bones-update bones-draw bones-reset chains-on:14 chains-on:-1 chains-off:36 chains-off:-1");
    ModelNode* pieces[2] = {};
    EXPECT_EQ(model->FindBonePieces(pieces), 2);
    EXPECT_EQ(pieces[1], root);
    EXPECT_EQ(model->CountBonePieces(), 2);
    // Destroying also clears the model's pointer, so the DisableChains below reaches nothing
    // although the hooks still offer a manager. It also leaves the model without one before hooks
    // goes out of scope, ahead of the release in TearDown.
    model->DestroyBoneEffectManager();
    EXPECT_EQ(model->boneEffects, nullptr);
    EXPECT_EQ(hooks.Take(), "bones-destroy");
    model->DisableChains();
    EXPECT_EQ(hooks.Take(), "");
}

} // namespace
