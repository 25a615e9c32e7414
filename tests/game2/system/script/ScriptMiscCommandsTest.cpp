// The miscellaneous commands, called as a script's call instruction calls them: arguments from the
// machine's stack, the result pushed back.
#include <cmath>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "support/ByteImage.h"
#include "support/ravav/GclfWriter.h"

namespace {

// Uses a bare machine with no program: the test pushes the arguments itself, and the tests that
// draw on the player or the stage go through the fixture's fake world.
class ScriptMiscCommands : public ScriptRuntimeTest {
protected:
    // Runs the command with the values already pushed; its pushed result as an int.
    int32_t CallInt(const char* name, const char* letters)
    {
        ScriptFunctionDef* def = ScriptCommandCall::Find(name, letters);
        EXPECT_NE(def, nullptr) << name;
        // The command takes its arguments off the stack and leaves its result there; the result
        // has to be popped, or it would be read as an argument of the next call.
        EXPECT_TRUE(vm.CallHost(def));
        return vm.PopInt();
    }
    ScriptVM vm;
};


TEST_F(ScriptMiscCommands, GetRandomDrawsOnceFromTheSharedSeed)
{
    // From seed 0 the multiplier falls out of the generator's step, so one draw leaves just the
    // increment, 2531011. A second draw would leave another number.
    GameRandSeed = 0;
    vm.PushInt(1);
    vm.PushInt(6);
    EXPECT_EQ(CallInt("GetRandom", "III"), 1);
    EXPECT_EQ(GameRandSeed, 2531011u);
    const uint32_t before = GameRandSeed;
    vm.PushInt(-7);
    vm.PushInt(-7);
    EXPECT_EQ(CallInt("GetRandom", "III"), -7);
    EXPECT_NE(GameRandSeed, before) << "an empty range still advances the seed";
    // Both ends belong to the range, so -3 and 3 are allowed results.
    for (int i = 0; i < 200; ++i) {
        vm.PushInt(-3);
        vm.PushInt(3);
        const int32_t r = CallInt("GetRandom", "III");
        ASSERT_GE(r, -3);
        ASSERT_LE(r, 3);
    }
    // The widest range wraps instead of overflowing.
    vm.PushInt(INT32_MIN);
    // The size of this range is 2^32, which is 0 in 32 bits. No value is checked; the call only
    // has to come back without dividing by zero or trapping.
    vm.PushInt(INT32_MAX);
    CallInt("GetRandom", "III");
}

TEST_F(ScriptMiscCommands, VecDistanceAndMissingArgumentsReadZero)
{
    for (float v : {0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 12.0f})
        vm.PushFloat(v);
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("VecDistance", "FFFFFFF")));
    // 3, 4, 12 give 9 + 16 + 144 = 169, and its root is exactly 13, so the floats can be compared
    // for equality.
    EXPECT_EQ(vm.PopFloat(), 13.0f);
    // Only the second point pushed: the first reads as the origin.
    for (float v : {3.0f, 4.0f, 12.0f})
        vm.PushFloat(v);
    // Arguments are popped from the last to the first, so the three values fill the second point
    // and the empty stack supplies zeros for the first.
    ASSERT_TRUE(vm.CallHost(ScriptCommandCall::Find("VecDistance", "FFFFFFF")));
    EXPECT_EQ(vm.PopFloat(), 13.0f);

    vm.PushInt(5);
    EXPECT_EQ(CallInt("ExtraSetVisible", "II"), 1);
    EXPECT_EQ(CallInt("ExtraSetVisible", "II"), 1) << "with no argument at all";
}

TEST_F(ScriptMiscCommands, PadBytesComeFromTheButtonRecordAndUnknownButtonsReadZero)
{
    GcPad::Init();
    GcPad::State().buttons[19].trigger = 1;
    GcPad::State().buttons[35].repeat = 1;
    // Button 18 lies beside a set one and must not pick up its value; -1 and 1000000 must be
    // turned away before they are used as an index.
    const struct {
        const char* command;
        int32_t button;
        int32_t result;
    } cases[] = {{"PadEdgeRemote", 19, 1}, {"PadEdgeRemote", 18, 0}, {"PadRepRemote", 35, 1},
                 {"PadEdgeRemote", 36, 0}, {"PadRepRemote", -1, 0},   {"PadRepRemote", 1000000, 0}};
    for (const auto& c : cases) {
        vm.PushInt(c.button);
        EXPECT_EQ(CallInt(c.command, "II"), c.result) << c.command << " " << c.button;
    }
}

TEST_F(ScriptMiscCommands, DebugScreenPrintShowsTheTextAsItStands)
{
    GcDebugTextClear();
    vm.PushInt(2);
    vm.PushInt(3);
    // The text consists of format specifiers. Used as a printf format, it would read arguments
    // that do not exist and write through one of them.
    vm.PushText(ScriptString("%s%n%d"));
    EXPECT_EQ(CallInt("DebugScreenPrint", "IIIT"), 0);
    std::string row;
    // The text starts at column 2 and is 6 characters long, so it fills columns 2 to 7 of row 3.
    // The low byte of a cell is its character.
    for (int32_t column = 2; column < 8; ++column)
        row += char(GcDebugGrid[3][column] & 0xFF);
    EXPECT_EQ(row, "%s%n%d");
    EXPECT_EQ(GcDebugGridColours[3][2], 0xFFFFFFFFu);
}

TEST_F(ScriptMiscCommands, WorldCommandsReachThePlayerAndTheStageCollision)
{
    world.actorTypes = {12};
    for (int32_t type : {12, 13}) {
        vm.PushInt(type);
        EXPECT_EQ(CallInt("IsAlive", "II"), type == 12 ? 1 : 0);
    }
    // Any nonzero value counts as on, so 7 is used instead of 1.
    vm.PushInt(7);
    EXPECT_EQ(CallInt("SetDownAttackDisEnable", "II"), 1);
    EXPECT_TRUE(world.downAttackDisabled);
    world.hasPlayer = false;
    vm.PushInt(0);
    EXPECT_EQ(CallInt("SetDownAttackDisEnable", "II"), 0);
    EXPECT_TRUE(world.downAttackDisabled) << "no player, nothing changed";

    // The values 0 to 7 are all different, so the recorded call shows which argument went where:
    // three for the dismount position and one for its angle, then the same for the bike.
    for (int i = 0; i < 8; ++i)
        vm.PushFloat(float(i));
    CallInt("GetOffSetPos", "IFFFFFFFF");
    vm.PushInt(1);
    CallInt("SetFlashATMicon", "II");
    EXPECT_EQ(world.calls, (std::vector<std::string>{"dismount 0,1,2 3 bike 4,5,6 7", "atm 1"}));

    // A 12-character name finds the node by its first 8; switching off clears the node's bit 31 and the
    // object's bit 0 and keeps their other bits.
    GclfWriter writer;
    GclfWriter::Node door;
    door.name = "DOORLEFT";
    door.radius = 1.0f;
    writer.nodes = {door};
    const AlignedImage image(writer.Build());
    GcCollModel model;
    ASSERT_TRUE(model.Load(image.data(), image.size));
    world.collision = &model;
    GcCollNode* node = model.firstNode;
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->object, nullptr);
    // Bits that the command has no business with are set beforehand, to show that it changes its
    // own bit and does not overwrite the whole word.
    node->object->flags |= 0x10;
    node->flags |= 0x4;
    // The name differs in case too, so the match ignores case as well as everything after the
    // eighth character.
    vm.PushText(ScriptString("DoorLeftWing"));
    vm.PushInt(0);
    EXPECT_EQ(CallInt("SetCollisionEnable", "ITI"), 0);
    EXPECT_EQ(node->flags & (kGclfEnabled | 0x4), 0x4u);
    EXPECT_EQ(node->object->flags & (GcCollObject::kEnabled | 0x10), 0x10u);
    vm.PushText(ScriptString("DOORLEFT"));
    vm.PushInt(3);
    CallInt("SetCollisionEnable", "ITI");
    EXPECT_NE(node->flags & kGclfEnabled, 0u);
    EXPECT_NE(node->object->flags & GcCollObject::kEnabled, 0u);
    // The model is a local of this test, so the world must let go of it before it is destroyed.
    world.collision = nullptr;
}

} // namespace
