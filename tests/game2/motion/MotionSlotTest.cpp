// Models playing motions in their slots: binding by name, cross-fades and layers, the step with its wraps,
// and the tracks that pose nothing (root motion, frame information, motion sounds, camera shakes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/DeferredCallQueue.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/MotionShakeTables.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/SeTiming.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeBgLoaderWork.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeGameSoundPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMotionSoundLink.h"
#include "support/game2/LoadedMotion.h"
#include "support/StmdWriter.h"

namespace {

// Two keys, from at 0 to to at length (a linear ramp), then held.
Ga2Writer::List Ramp(uint16_t channel, float from, float to, float length)
{
    // Each key is a value and the time it lasts: the first runs towards the second over length,
    // then the second is held for length more. Ramp(0, 0, 100, 100) gives 50 at time 50 and 100
    // from time 100 on, and the list as a whole lasts 200.
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2, {from, length, to, length})}};
}

Ga2Writer::Track Looping(Ga2Writer::Track track, uint32_t end)
{
    track.table.flags = 1;
    track.table.endTime = end;
    return track;
}

// Model nodes and motion tracks must come in ascending order of their packed keys.
template <typename T>
std::vector<T> ByKey(std::vector<T> items)
{
    std::sort(items.begin(), items.end(),
              [](const T& a, const T& b) { return PackNodeName(a.name.c_str()) < PackNodeName(b.name.c_str()); });
    return items;
}

// Builds models and motions for the tests and owns them. Time is counted in hundredths of a frame:
// a step at speed 1 adds 100, so a length of 6000 is 60 frames.
class MotionSlots : public ::testing::Test {
protected:
    // The root-motion velocity turns through the game's sine table.
    static void SetUpTestSuite() { BuildSinTable(); }

    // Roots A (with child C) and B.
    Model* Build(Gm2Writer writer = Simple(), int32_t slotCount = 4)
    {
        // The image stays in the fixture until the model is released, since the model is created
        // from its memory. The unique_ptr keeps the Gm2Image at one address when the vector grows.
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Gm2Image& image = *images.back();
        Model* model = Model::CreateFromImage(image.data(), image.size(), slotCount, true, false, nullptr, 0);
        models.push_back(model);
        return model;
    }
    static Gm2Writer Simple()
    {
        Gm2Writer w;
        Gm2Writer::Node a = Gm2Node("A", {Gm2Node("C")});
        a.translation[1] = 7.0f;
        w.roots = {a, Gm2Node("B")};
        return w;
    }
    Motion* Load(const Ga2Writer& writer, const char* name = nullptr)
    {
        motions.push_back(std::make_unique<LoadedMotion>(writer, name));
        return motions.back()->motion;
    }
    // A motion moving the named root's x from 0 to 100 over one frame.
    Motion* MoveX(const char* root = "A", uint32_t length = 6000)
    {
        Ga2Writer w;
        w.length = length;
        w.roots = {KeyedTrack(root, {Ramp(0, 0, 100, 100)}, length)};
        return Load(w);
    }
    ~MotionSlots() override
    {
        // Models go first: this body runs before the members are destroyed, and those then go in
        // reverse order of declaration. Motions and images therefore outlive the models that use
        // them, and the deferred queue goes last.
        for (Model* model : models)
            Model::Release(model);
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<std::unique_ptr<LoadedMotion>> motions;
    std::vector<Model*> models;
};

// Returns a reference into the live node, so a caller that keeps it sees the results of later
// steps. The node must exist, because the lookup result is used unchecked.
const NodeMotionPose& Pose(Model* model, const char* node, int32_t slot, int32_t subSlot)
{
    return model->FindNodeByName(node)->slots[slot].pose[subSlot];
}

TEST_F(MotionSlots, BindsTracksToNodesByNameInKeyOrder)
{
    Model* model = Build();
    ASSERT_NE(model, nullptr);
    Ga2Writer w;
    // Stored B before A: the merge walk passes A looking for B and binds only B.
    w.roots = {KeyedTrack("B", {Ramp(0, 0, 100, 100)}, 6000), KeyedTrack("A", {Ramp(0, 0, 100, 100)}, 6000)};
    Motion* motion = Load(w);
    // PlayMotion only binds here. Playing starts with SetMotionFrame, which is why the first
    // UpdateMotion below returns false.
    ASSERT_TRUE(model->PlayMotion(0.2f, motion, 0, true));
    const int32_t c = model->slots[0].currentSubSlot;
    EXPECT_EQ(c, 1) << "binding toggles the sub-slot";
    EXPECT_EQ(model->bindState, 2);
    EXPECT_EQ(model->slots[0].layerWeight, 1.0f);
    EXPECT_EQ(Pose(model, "B", 0, c).active, 1);
    EXPECT_EQ(Pose(model, "A", 0, c).active, 0);
    EXPECT_EQ(model->FindNodeByName("A")->activeSlotCount, 0);
    EXPECT_EQ(model->FindNodeByName("B")->activeSlotCount, 1);

    EXPECT_FALSE(model->UpdateMotion(-1.0f, nullptr)) << "bound but not playing";
    ASSERT_TRUE(model->SetMotionFrame(0, 50.0f, false));
    EXPECT_FLOAT_EQ(Pose(model, "B", 0, c).translation[0], 50.0f);
    model->UpdateMatrices(nullptr, true);
    EXPECT_FLOAT_EQ(model->FindNodeByName("B")->world.m[0][3], 50.0f) << "the node update reads the pose";

    EXPECT_TRUE(model->StopMotion(0, -1));
    EXPECT_EQ(Pose(model, "B", 0, c).active, 0);
    EXPECT_EQ(model->FindNodeByName("B")->activeSlotCount, 0);
    EXPECT_EQ(model->slots[0].motion[c], nullptr);
    EXPECT_FALSE(model->SetMotionFrame(0, 0.0f, false)) << "no active sub-slot";
    // The model has 4 slots, so 0 to 3 are valid and 4 is the first index to be refused.
    EXPECT_FALSE(model->BindMotion(motion, motion->Data()->firstRoot, 4, 0.2f, false)) << "slot out of range";
}

TEST_F(MotionSlots, AQueuedBindingCompletesOnTheLoader)
{
    FakeBgLoaderWork work;
    // The fake work hands a bind request to this callback, which makes the same BindMotion call as
    // a direct binding. Until RunPass gets there, bindState stays 1 and the sub-slot stays empty.
    work.onBind = [](const MotionBindRequest& r) {
        r.model->BindMotion(r.motion, r.node, r.slot, r.blendTime, r.flag != 0);
    };
    BgLoader loader(&work, [] {});
    Model* model = Build();
    Motion* motion = MoveX("B");
    ASSERT_TRUE(model->BindMotionOrQueue(motion, motion->Data()->firstRoot, 1, 0.2f, false, true));
    EXPECT_EQ(model->bindState, 1);
    EXPECT_EQ(model->slots[1].motion[1], nullptr);
    loader.RunPass();
    EXPECT_EQ(model->bindState, 2);
    EXPECT_EQ(model->slots[1].motion[1], motion);
    EXPECT_EQ(model->slots[1].layerWeight, 1.0f);
    EXPECT_EQ(Pose(model, "B", 1, 1).active, 1);
}

TEST_F(MotionSlots, ChannelsDriveNodeTransformsVisibilityLightsAndShapes)
{
    Gm2Writer w;
    Gm2Writer::Node shaped = Gm2Node("SHAPE");
    shaped.positions = {0, 0, 0, 1, 1, 1};
    shaped.morphs = {{{1, 2, 3, 4, 5, 6}}, {{0, 0, 0, -1, -1, -1}}};
    w.roots = ByKey(std::vector<Gm2Writer::Node>{Gm2Node("DIR_LG00"), Gm2Node("ROOT"), shaped});
    Model* model = Build(w);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->FindNodeByName("DIR_LG00")->light, nullptr);

    Ga2Writer m;
    // Channels 0 to 2 are translation, 3 to 5 rotation, 6 to 8 scale and 9 visibility. Equal start
    // and end values make each channel constant, so the expected results do not depend on time.
    Ga2Writer::Track root = KeyedTrack("ROOT", {Ramp(0, 1, 1, 100), Ramp(1, 2, 2, 100), Ramp(2, 3, 3, 100),
                                               Ramp(3, 7, 7, 100), Ramp(6, 0.5f, 0.5f, 100), Ramp(9, 0, 0, 100),
                                               Ramp(512, 0.5f, 0.5f, 100)},
                                      100);
    root.table.vectorFlags = 1; // translation as one vector
    // On the light, 512 sets a colour component, 521 the brightness, 525 the distance function and
    // 516 the y rotation. For shapes the offset from 1024 picks the target, so 1025 drives
    // targets[1].
    m.roots = ByKey(std::vector<Ga2Writer::Track>{
        root,
        KeyedTrack("DIR_LG00", {Ramp(512, 1.0f, 1.0f, 100), Ramp(521, 3, 3, 100), Ramp(525, 2.9f, 2.9f, 100),
                                Ramp(516, 1, 1, 100)},
                   100),
        KeyedTrack("SHAPE", {Ramp(1025, 0.25f, 0.25f, 100), Ramp(1024 + 200, 1, 1, 100)}, 100)});
    Motion* motion = Load(m);
    ASSERT_TRUE(model->PlayMotion(1.0f, motion, 2, true));
    ASSERT_TRUE(model->SetMotionFrame(2, 0.0f, false));
    const int32_t c = model->slots[2].currentSubSlot;
    const NodeMotionPose& rootPose = Pose(model, "ROOT", 2, c);
    EXPECT_FLOAT_EQ(rootPose.translation[0], 1);
    EXPECT_FLOAT_EQ(rootPose.translation[2], 3);
    // 7 radians are more than a full turn, so about 7 - 6.2832 = 0.7168 is stored.
    EXPECT_FLOAT_EQ(rootPose.rotation[0], 7 - 2 * kPi) << "rotations are written as reduced angles";
    EXPECT_FLOAT_EQ(rootPose.scale[0], 0.5f);
    EXPECT_FLOAT_EQ(rootPose.scale[1], 1.0f) << "unkeyed channels keep the rest pose";
    EXPECT_EQ(model->FindNodeByName("ROOT")->visible, 0);
    EXPECT_EQ(model->slots[2].channelSet[c].vectorCount, 1u);
    const LightEntry& light = *model->FindNodeByName("DIR_LG00")->light;
    // A colour of 1.0 is stored as 128, not 255. The distance function below is cut to a whole
    // number, 2.9 to 2.
    EXPECT_EQ(light.colour[0], 128);
    EXPECT_FLOAT_EQ(light.brightness, 3);
    EXPECT_EQ(light.distanceFunction, 2);
    EXPECT_FLOAT_EQ(Pose(model, "DIR_LG00", 2, c).rotation[1], 1);
    // Weights are kept per slot, and the motion was bound into slot 2, hence weights[2].
    EXPECT_FLOAT_EQ(model->FindNodeByName("SHAPE")->morph->targets[1].weights[2], 0.25f);
    EXPECT_EQ(model->FindNodeByName("SHAPE")->morph->targets[1].weights[0], 0.0f) << "only the bound slot";
    // The colour channel on the light-less root and the shape id 200 (negative as a byte) bind nothing.
    EXPECT_EQ(model->slots[2].channelSet[c].StateCount(), 9u);
}

TEST_F(MotionSlots, CrossFadesAlongSineSquaredAndAThirdBindingStopsTheFirst)
{
    Model* model = Build();
    Motion* first = MoveX();
    Motion* second = MoveX();
    Motion* third = MoveX();
    ASSERT_TRUE(model->PlayMotion(0.2f, first, 0, false));
    EXPECT_EQ(model->slots[0].blending, 0) << "nothing to fade from";
    EXPECT_EQ(model->slots[0].blendWeight, 1.0f);
    ASSERT_TRUE(model->PlayMotion(0.2f, second, 0, false));
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    EXPECT_EQ(model->slots[0].blending, 1);
    // The blend argument works as progress per step, so 0.2 takes five steps. The weights are
    // about 0.095, 0.345, 0.655 and 0.905, then exactly 1, at which point the old motion is
    // stopped.
    for (int step = 1; step <= 5; ++step) {
        model->UpdateMotion(-1.0f, nullptr);
        const double s = std::sin(0.2 * step * kPi / 2);
        EXPECT_NEAR(model->slots[0].blendWeight, step < 5 ? s * s : 1.0, 2e-3) << "step " << step;
    }
    EXPECT_EQ(model->slots[0].blending, 0);
    EXPECT_EQ(model->slots[0].active[model->slots[0].currentSubSlot ^ 1], 0) << "the faded-out motion is stopped";

    // A slot has two sub-slots. Binding first again leaves second fading out in the other one;
    // third needs that place, so second is dropped and first becomes the motion to fade from.
    ASSERT_TRUE(model->PlayMotion(0.2f, first, 0, false));
    ASSERT_TRUE(model->PlayMotion(0.2f, third, 0, false));
    const MotionSlot& slot = model->slots[0];
    EXPECT_EQ(slot.motion[slot.currentSubSlot], third);
    EXPECT_EQ(slot.motion[slot.currentSubSlot ^ 1], first) << "second, still fading out, was stopped";

    // With 1.0 the stored rate is so large that the first step already ends the fade, which makes
    // this a plain switch of motions.
    ASSERT_TRUE(model->PlayMotion(1.0f, second, 0, false));
    EXPECT_EQ(slot.blendRate, 100000.0f);
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(slot.blending, 0);
    EXPECT_EQ(slot.blendWeight, 1.0f);
}

TEST_F(MotionSlots, MaterialAnimationsOutliveTheEndOfACrossFadeButNotAStop)
{
    Gm2Writer w = Simple();
    w.materials = {Gm2Material("MAT")};
    Model* model = Build(w);
    ASSERT_NE(model, nullptr);
    Ga2Writer m;
    m.roots = {KeyedTrack("A", {Ramp(0, 0, 100, 100)}, 6000)};
    Ga2Writer::Material animation;
    animation.name = "MAT";
    animation.keyed = true;
    animation.table.endTime = 6000;
    animation.table.lists = {Ramp(768, 0, 1, 100), Ramp(771, 5, 5, 100)};
    m.materials = {animation};
    // The first motion is there to fade from. At 0.5 the fade lasts two steps, and its end stops
    // the old motion in the same slot. That stop must not take away the material animation which
    // the new motion brought.
    ASSERT_TRUE(model->PlayMotion(0.5f, MoveX(), 0, true));
    ASSERT_TRUE(model->PlayMotion(0.5f, Load(m), 0, true));
    ModelMaterial& material = model->materials[0];
    ASSERT_NE(material.channelSet, nullptr);
    EXPECT_EQ(material.channelSet->StateCount(), 1u) << "771 drives nothing";
    EXPECT_EQ(material.coloursAnimated, 1);
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(model->slots[0].blending, 0) << "the fade is over";
    ASSERT_NE(material.channelSet, nullptr);
    EXPECT_FLOAT_EQ(material.colours[0], 1.0f);
    model->StopMotion(0, -1);
    EXPECT_EQ(material.channelSet, nullptr);
    EXPECT_EQ(material.coloursAnimated, 0);
}

TEST_F(MotionSlots, LayersAdvanceWhenSlotZeroChangesMotion)
{
    Model* model = Build();
    model->EnableLayeredMotion();
    // Slot 1 is the layer. It enters at state 1, and each new motion in slot 0 moves it on by one.
    // As nothing plays slot 1 again, it reaches 3 and is stopped together with slot 0's fade.
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX("B"), 1, true));
    EXPECT_EQ(model->slots[1].layerState, 1);
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX(), 0, true));
    EXPECT_EQ(model->slots[1].layerState, 2);
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX(), 0, true));
    EXPECT_EQ(model->slots[1].layerState, 3) << "not requested again";
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(model->slots[1].layerState, 0) << "stopped when slot 0's fade ends";
    EXPECT_EQ(model->slots[1].active[0] | model->slots[1].active[1], 0);
}

TEST_F(MotionSlots, ALoopingMotionWrapsAndRestartsItsTracksThere)
{
    Model* model = Build();
    Ga2Writer w;
    w.length = 6000;
    // x runs from 0 to 6000 over a time of 6000, so the pose reads back as the track's own time.
    w.roots = {Looping(KeyedTrack("A", {Ramp(0, 0, 6000, 6000)}), 6000),
               KeyedTrack("MOV", {Ramp(2, 0, 600, 6000)}, 6000)};
    Motion* motion = Load(w);
    ASSERT_TRUE(model->PlayMotion(1.0f, motion, 0, true));
    ASSERT_TRUE(model->SetMotionLoop(true, 0));
    // The start is 50 short of the end: 5950 + 100 = 6050 wraps to 50, and the part of the step
    // past the end must not be lost.
    ASSERT_TRUE(model->SetMotionFrame(0, 5950, false));
    EXPECT_TRUE(model->UpdateMotion(-1.0f, nullptr)) << "wrapped";
    const MotionSlot& slot = model->slots[0];
    EXPECT_FLOAT_EQ(slot.frame, 50);
    EXPECT_FLOAT_EQ(Pose(model, "A", 0, slot.currentSubSlot).translation[0], 50);
    EXPECT_FLOAT_EQ(slot.rootMotion[slot.currentSubSlot].instance->frame, 50) << "root motion restarted at 50";
    EXPECT_FALSE(model->UpdateMotion(-1.0f, nullptr));
    EXPECT_FLOAT_EQ(slot.frame, 150);
    // Two keys of 6000 each make 12000, although the motion itself is 6000 long and wraps there.
    EXPECT_FLOAT_EQ(model->GetMotionEndFrame(0), 12000) << "the set's lists last two keys' durations";
}

TEST_F(MotionSlots, RootMotionGivesStepDeltasOrTheMoveVector)
{
    Model* model = Build();
    // Rotation alone is enough to create a root-motion instance, while a track with nothing but
    // visibility creates none.
    Ga2Writer rotOnly;
    rotOnly.roots = {KeyedTrack("MOV", {Ramp(3, 0, 1, 6000)}, 6000)};
    Ga2Writer visOnly;
    visOnly.roots = {KeyedTrack("MOV", {Ramp(9, 0, 1, 6000)}, 6000)};
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(rotOnly), 1, true));
    EXPECT_NE(model->slots[1].rootMotion[model->slots[1].currentSubSlot].instance, nullptr);
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(visOnly), 1, true));
    EXPECT_EQ(model->slots[1].rootMotion[model->slots[1].currentSubSlot].instance, nullptr);

    Ga2Writer walk;
    walk.roots = {KeyedTrack("MOV", {Ramp(0, 0, 0, 6000), Ramp(1, 0, 0, 6000), Ramp(2, 0, 600, 6000)}, 6000)};
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(walk), 0, true));
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    // z grows by 600 over 60 frames, which is 10 a step. The model is turned a quarter about y, so
    // the local z step comes out as x = 10.
    model->SetRotation(0, kPi / 2, 0);
    model->UpdateMotion(-1.0f, nullptr);
    Vec4 v;
    ASSERT_TRUE(model->GetRootMotionVelocity(v));
    EXPECT_NEAR(v.x, 10, 1e-3);
    EXPECT_NEAR(v.z, 0, 1e-3);
    model->UpdateMotion(-1.0f, nullptr);
    // Still 10 after the second step: the stored value is the movement of one step, neither summed
    // up nor turned with the model.
    EXPECT_FLOAT_EQ(model->slots[0].rootMotion[model->slots[0].currentSubSlot].translation[2], 10);

    Ga2Writer still;
    still.length = 6000;
    still.move[0] = still.move[1] = 0;
    // With no MOV track the motion's move vector is used instead. It is in sixteenths, so 160 is
    // 10 units for the whole motion, and one step of 100 out of 6000 gives about 0.167.
    still.move[2] = 160;
    still.roots = {KeyedTrack("A", {Ramp(0, 0, 0, 6000)}, 6000)};
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(still), 0, true));
    model->SetRotation(0, 0, 0);
    ASSERT_TRUE(model->GetRootMotionVelocity(v));
    EXPECT_NEAR(v.z, 10.0 * 100 / 6000, 1e-5);
    EXPECT_FALSE(model->GetRootMotionRotationDelta(v));
    model->StopMotion(0, -1);
    EXPECT_FALSE(model->GetRootMotionVelocity(v));
    // The failed query also clears the vector, which still held the last velocity.
    EXPECT_EQ(v.z, 0.0f);
}

TEST_F(MotionSlots, FrameInformationFollowsSlotZero)
{
    Model* model = Build();
    Ga2Writer w;
    // 2.95 lies between the rounding limit of .9 and the next whole number, so truncating gives 2
    // and rounding up gives 3.
    w.roots = {KeyedTrack("A", {Ramp(0, 0, 0, 6000)}, 6000),
               KeyedTrack("FRM_INFO", {Ramp(0, 2.95f, 2.95f, 6000), Ramp(1, 2.95f, 2.95f, 6000),
                                       Ramp(3, 1.0f, 1.0f, 6000)},
                          6000)};
    Motion* motion = Load(w);
    ASSERT_TRUE(model->PlayMotion(1.0f, motion, 0, true));
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    EXPECT_EQ(model->GetFrameInfoChannel(0), 2) << "a frame set truncates";
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(model->GetFrameInfoChannel(0), 3) << "a step rounds channel 0 up from .9";
    EXPECT_EQ(model->GetFrameInfoChannel(1), 2) << "channel 1 always truncates";
    EXPECT_EQ(model->GetFrameInfoChannel(6), -1) << "absent channel";
    // Channel 3 holds 1 radian and comes back in degrees: 180 / pi is about 57.2958.
    EXPECT_NEAR(model->GetFrameInfoFloat(), 57.295776f, 1e-4);
    EXPECT_EQ(model->GetFrameInfoAngle(4), -1.0f);

    // Stopping every slot: the step does nothing, the information stays.
    model->slots[0].playing = 0;
    EXPECT_FALSE(model->UpdateMotion(-1.0f, nullptr));
    EXPECT_EQ(model->GetFrameInfoChannel(0), 3);

    // A motion without the track bound into another slot drops slot 0's information.
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX("B"), 2, true));
    // The frame information is held once for the model, not per slot, so a binding into slot 2 can
    // clear what slot 0 had set.
    EXPECT_EQ(model->motionTracks.frameInfo, nullptr);
    EXPECT_EQ(model->GetFrameInfoChannel(0), -1);
}

TEST_F(MotionSlots, CameraShakesFireOnceInsideTheirFrameWindow)
{
    FakeCameraShake shakes;
    Model* model = Build();
    int32_t count = 0;
    const MotionShakeEntry* table = GetMotionShakeTable(count, kActorKindShakingBoss, 0);
    model->SetCameraShakeTable(table, count);
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX("A", 20000), 0, true));
    struct WindowCase {
        const char* file;
        float from; // frames
        size_t starts;
        float firstFrame, lastFrame; // frames inside the window
    };
    // The name without its extension has to equal the table's entry in full: one digit more or one
    // fewer gives no shake.
    const WindowCase cases[] = {
        {"WX5A03500.GA2", 50.0f, 1, 51.9f, 56.1f},
        {"WX5A035000.GA2", 50.0f, 0, 0, 0},
        {"WX5A0350.GA2", 50.0f, 0, 0, 0},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.file);
        shakes.starts.clear();
        model->motionFileName = c.file;
        ASSERT_TRUE(model->SetMotionFrame(0, c.from * 100.0f, false));
        // A speed of 0.1 moves 10 units, a tenth of a frame, per step. The 100 steps thus cover
        // frames 50 to 60, fine enough to find both edges of the window.
        model->SetMotionSpeed(0.1f, 0);
        float first = -1, last = -1;
        for (int i = 0; i < 100; ++i) {
            model->UpdateMotion(-1.0f, nullptr);
            // shakeFired stays set while the frame is inside the window, so first and last mark
            // its edges, whereas shakes.starts counts how often a shake was really started.
            if (model->motionTracks.shakeFired != 0) {
                const float frame = model->slots[0].frame / 100.0f;
                first = first < 0 ? frame : first;
                last = frame;
            }
        }
        ASSERT_EQ(shakes.starts.size(), c.starts);
        if (c.starts > 0) {
            EXPECT_EQ(shakes.starts[0], std::make_pair(11, 1.0f));
            EXPECT_NEAR(first, c.firstFrame, 1e-3);
            EXPECT_NEAR(last, c.lastFrame, 1e-3);
        }
    }
    // An early entry's window starts at 4.0: (3.8, 8.2).
    const MotionShakeEntry early[] = {{"EARLY", 2.0f, 3, 2.5f}};
    model->SetCameraShakeTable(early, 1);
    model->motionFileName = "EARLY.GA2";
    shakes.starts.clear();
    // 370 + 10 = 380 lands on the lower edge, which does not count. The next step, to frame 3.9,
    // is the first inside.
    ASSERT_TRUE(model->SetMotionFrame(0, 370.0f, false));
    model->SetMotionSpeed(0.1f, 0);
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_TRUE(shakes.starts.empty()) << "3.8 is outside";
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(shakes.starts.size(), 1u);
}

TEST_F(MotionSlots, SettingAFrameStartsTheMotionSoundTimingWhileTrackersRemain)
{
    StmdWriter writer;
    writer.records = {{"WALK", {{50, "step"}}}};
    std::vector<uint8_t> table = writer.Build();
    ASSERT_TRUE(SeTiming::Init(table.data(), uint32_t(table.size())));
    Model* model = Build();
    Ga2Writer w;
    w.roots = {KeyedTrack("A", {Ramp(0, 0, 0, 6000)}, 6000)};
    Motion* walk = Load(w, "WALK");
    ASSERT_EQ(walk->soundRow, 0) << "the motion's name finds its timing row";
    ASSERT_TRUE(model->PlayMotion(1.0f, walk, 0, true));
    model->motionSound = 1;
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    const MotionSlot& slot = model->slots[0];
    // A running tracker's handle has 0xAA in its top byte. The cast to unsigned keeps the sign
    // from filling the shifted bits.
    EXPECT_EQ(uint32_t(slot.soundTracker[slot.currentSubSlot]) >> 24, 0xAAu);
    model->StopMotion(0, -1);
    EXPECT_EQ(slot.soundTracker[0], -1);
    EXPECT_EQ(slot.soundTracker[1], -1);

    ASSERT_TRUE(model->PlayMotion(1.0f, walk, 0, true));
    // Takes up the remaining trackers. The loop ends because Start returns -1 once all 128 are in
    // use. Setting a frame must then still succeed, only without a tracker.
    while (SeTiming::Start(0, nullptr, 0) != -1) {
    }
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    EXPECT_EQ(slot.soundTracker[slot.currentSubSlot], -1) << "all 128 trackers run";
    SeTiming::Reset();
}

TEST_F(MotionSlots, ATickOfSeveralFramesMovesThePlayingSlotsThatManyFramesAtOnce)
{
    Model* model = Build();
    ASSERT_TRUE(model->PlayMotion(1.0f, MoveX("A", 6000), 0, true));
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));
    DaRidiziVude::tickFrames = 3;
    model->UpdateMotion(-1.0f, nullptr);
    // tickFrames is static, so it goes back to 1 right after the step; left at 3 it would also
    // stretch the steps of later tests.
    DaRidiziVude::tickFrames = 1;
    EXPECT_EQ(model->slots[0].frame, 300.0f);
    EXPECT_EQ(model->slots[0].speed, 1.0f) << "the slot's own speed comes back after the step";
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(model->slots[0].frame, 400.0f);
}

// The rotation mode belongs to the channel set's step: a pose set before the slot's first step turns each
// angle on its own, and once a step has run (quaternion mode for an unnamed model) the same frame turns
// along the shorter arc.
TEST_F(MotionSlots, TheFirstPoseTurnsEachAngleAloneAndAfterAStepTheSameFrameTurnsAlongTheArc)
{
    Model* model = Build();
    Ga2Writer w;
    w.length = 200;
    // Two axes turn at once because with a single axis both modes give the same angles. Halfway,
    // turning each angle alone gives 45, 0 and 45 degrees, while the arc passes through a pose
    // whose y angle is not 0.
    Ga2Writer::Track track = KeyedTrack("A", {Ramp(3, 0, kPi / 2, 200), Ramp(4, 0, 0, 200), Ramp(5, 0, kPi / 2, 200)}, 200);
    track.table.vectorFlags = 2; // rotation as one vector
    w.roots = {track};
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(w), 0, true));
    const int32_t c = model->slots[0].currentSubSlot;
    ASSERT_EQ(model->slots[0].channelSet[c].vectorCount, 1u);
    ASSERT_TRUE(model->SetMotionFrame(0, 100.0f, false));
    const float* rotation = Pose(model, "A", 0, c).rotation;
    EXPECT_FLOAT_EQ(rotation[0], kPi / 4);
    EXPECT_FLOAT_EQ(rotation[1], 0.0f);
    EXPECT_FLOAT_EQ(rotation[2], kPi / 4);

    // The step is needed only to switch the rotation mode. The frame is then set back to 100 so
    // that both readings are for the same time; rotation points into the pose and shows the new
    // values.
    model->UpdateMotion(-1.0f, nullptr);
    ASSERT_TRUE(model->SetMotionFrame(0, 100.0f, false));
    EXPECT_GT(std::fabs(rotation[0] - kPi / 4) + std::fabs(rotation[1]) + std::fabs(rotation[2] - kPi / 4), 1e-2f)
        << rotation[0] << " " << rotation[1] << " " << rotation[2];
}

// The character's sound handler hears each timed sound before it starts; footstep labels reach it.
std::vector<std::string> g_heardSounds;

// character must point to a std::string, as the cast does not check it. The test below registers
// the address of one.
void HearSound(uint32_t sound, const char* label, void* character)
{
    g_heardSounds.push_back(std::to_string(sound) + " " + label + " " + *static_cast<const std::string*>(character));
}

TEST_F(MotionSlots, AStartedTrackerTakesTheCharactersHandlerAndOverridesAndQuietSoundsStartAtHalfVolume)
{
    StmdWriter writer;
    writer.records = {{"WALK", {{50, "step"}, {150, "step"}}}};
    std::vector<uint8_t> table = writer.Build();
    ASSERT_TRUE(SeTiming::Init(table.data(), uint32_t(table.size())));
    FakeGameSoundPlayer player;
    player.labels["step"] = 7;
    SeTiming::SetPlayer(&player);
    FakeGameSoundSlots slots;
    SetGameSoundSlots(&slots);
    FakeMotionSoundLink marks;
    g_heardSounds.clear();

    Model* model = Build();
    std::string character = "hero";
    // The model takes the handler that is set at the moment of SetSoundEventHandler. Clearing the
    // shared one right afterwards shows that the model keeps its own.
    SetCharacterSoundEventHandler(HearSound);
    model->SetSoundEventHandler(&character);
    SetCharacterSoundEventHandler(nullptr);
    // Handler and overrides are given before SetMotionFrame, because that call starts the tracker
    // which takes them along.
    model->SetSoundOverride(5, 40);
    model->SetSoundOverride(2, 33);
    model->motionSound = 1;
    Ga2Writer w;
    w.roots = {KeyedTrack("A", {Ramp(0, 0, 0, 6000)}, 6000)};
    ASSERT_TRUE(model->PlayMotion(1.0f, Load(w, "WALK"), 0, true));
    ASSERT_TRUE(model->SetMotionFrame(0, 0, false));

    // The live slot of sound 7 stands for the sound the layer starts.
    const uint32_t live = slots.Play(7, 0);
    // This step covers times 0 to 100 and so reaches the sound at 50. The one at 150 falls into
    // the second step, when the quiet mark is already set.
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(g_heardSounds, std::vector<std::string>{"1 step hero"});
    EXPECT_NE(std::find(player.calls.begin(), player.calls.end(), "variable 1 2=33"), player.calls.end());
    EXPECT_NE(std::find(player.calls.begin(), player.calls.end(), "variable 1 5=40"), player.calls.end());
    EXPECT_EQ(slots.SlotVolume(live), 1.0f) << "no quiet mark: the sound keeps its volume";

    marks.quiet = true;
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(g_heardSounds.size(), 2u);
    EXPECT_EQ(slots.SlotVolume(live), 0.5f) << "a quiet sound starts at half its volume";
    // No sound lies between 200 and 300, so nothing new starts and the volume has to stay as it
    // is.
    model->UpdateMotion(-1.0f, nullptr);
    EXPECT_EQ(slots.SlotVolume(live), 0.5f) << "and is not halved again on later steps";

    model->StopMotion(0, -1);
    // slots and player are locals registered with the sound code, so both are unhooked before they
    // go out of scope.
    SetGameSoundSlots(nullptr);
    SeTiming::SetPlayer(nullptr);
    SeTiming::Reset();
}

TEST(MotionShakeTables, EachCharacterAndTheBossHaveTheirTable)
{
    struct TableCase {
        int32_t kind, character, count;
        const char* first;
    };
    // The last two cases have no table: character 3 of the player, and actor kind 4. For these
    // count must still be written as 0, which its start value of -1 makes visible.
    const TableCase cases[] = {
        {kActorKindPlayer, 0, 75, "KELA56030"}, {kActorKindPlayer, 1, 17, "ZORA03102"},
        {kActorKindPlayer, 2, 7, "PIMA03130"},  {kActorKindShakingBoss, 0, 7, "WX5A03500"},
        {kActorKindPlayer, 3, 0, nullptr},      {4, 0, 0, nullptr},
    };
    for (const TableCase& c : cases) {
        int32_t count = -1;
        const MotionShakeEntry* table = GetMotionShakeTable(count, c.kind, c.character);
        EXPECT_EQ(count, c.count);
        if (c.first == nullptr) {
            EXPECT_EQ(table, nullptr);
        } else {
            EXPECT_STREQ(table[0].motion, c.first);
        }
    }
    int32_t count = 0;
    const MotionShakeEntry* b = GetMotionShakeTable(count, kActorKindPlayer, 1);
    // These comparisons are exact: 3.3799996 and 3.38 are different floats so close together that
    // EXPECT_FLOAT_EQ would accept either.
    EXPECT_EQ(b[8].amplitude, 3.3799996f);
    EXPECT_NE(b[8].amplitude, 3.38f);
    EXPECT_EQ(b[6].amplitude, 4.29f);
}

} // namespace
