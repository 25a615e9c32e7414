// Controller chains: the fade in and out, activation, recapture on a warping camera, the solve order and
// its node writes, scale compensation of the strand parent, impulse names, description records and
// weights, and set-ups that leave a body still.
#include <cmath>

#include "DynControllerFixture.h"
#include "support/game2/FakeGameCameraScene.h"

namespace {

using DynControllerChainTest = DynControllerFixture;

// A chain over strand 0 of three controllers (S0C0 to S0C2, hanging from S0R).
ChainBodyParamRecord ThreeNodeChain()
{
    // The count includes the node the strand hangs from, so four nodes give three controllers.
    ChainBodyParamRecord params;
    params.nodeCount = 4;
    return params;
}

// The cases run on one chain and each starts from the state the last one left, so their order
// matters. Fading moves the blend by step over fade time, while activation jumps to 1 only when
// the blend has reached zero.
TEST_F(DynControllerChainTest, FadesLinearlyOverItsFadeTimeAndComesBackAtOnceFromZero)
{
    Strands(1, 3);
    DynControllerChain chain;
    SetupChain(chain, ThreeNodeChain(), {DynControllerDesc()});
    ASSERT_EQ(chain.ControllerCount(), 3);
    EXPECT_EQ(chain.Blend(), 1.0f) << "a body that starts active shows at once";
    // A step of 0.065 being a tenth of the fade time makes that time 0.65. The fixture's TearDown
    // puts the usual step back for the tests that follow.
    SetDynamicsStep(0.065f); // a tenth of the fade time a step

    enum Action { kStep, kActivate, kDeactivate };
    struct Case {
        Action action;
        float blend;
        bool needsInit;
    };
    // Each row holds the state after its action. The capture request from set-up survives the
    // first deactivation and is cleared by the first step. Activating at 0.7 asks for no new
    // capture because the strands were still being simulated; activating at 0 does, since they had
    // stopped.
    const Case cases[] = {
        {kDeactivate, 1.0f, true}, // the set-up asked for the first capture
        {kStep, 0.9f, false},
        {kStep, 0.8f, false},
        {kStep, 0.7f, false},
        {kActivate, 0.7f, false}, // still fading out: it fades in from where it is
        {kStep, 0.8f, false},
        {kDeactivate, 0.8f, false},
        {kStep, 0.7f, false},
        {kStep, 0.6f, false},
        {kStep, 0.5f, false},
        {kStep, 0.4f, false},
        {kStep, 0.3f, false},
        {kStep, 0.2f, false},
        {kStep, 0.1f, false},
        {kStep, 0.0f, false},
        {kStep, 0.0f, false},    // stays off
        {kActivate, 1.0f, true}, // from zero: full at once, the strands recaptured at the next step
        {kStep, 1.0f, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        if (c.action == kStep)
            chain.Step(model);
        else if (c.action == kActivate)
            static_cast<BoneChain&>(chain).Activate(); // as the model's manager switches chains on
        else
            static_cast<BoneChain&>(chain).Deactivate();
        // Tenths are not exact in binary and the error adds up over the steps, hence the
        // tolerance.
        EXPECT_NEAR(chain.Blend(), c.blend, 1.0e-5f) << "case " << n;
        EXPECT_EQ(chain.NeedsInit(), c.needsInit) << "case " << n;
        ++n;
    }
}

TEST_F(DynControllerChainTest, AnInactiveBodyAtZeroWritesNothingWhileAShownOneSolvesRootwardFirst)
{
    Strands(1, 3);
    // Starting inactive puts the blend at zero, and the three steps below must not raise it.
    ChainBodyParamRecord off = ThreeNodeChain();
    off.startsActive = 0;
    DynControllerChain idle;
    SetupChain(idle, off, {DynControllerDesc()});
    for (int i = 0; i < 3; ++i)
        idle.Step(model);
    EXPECT_EQ(model.writeCount, 0) << "neither operators nor solver ran";

    DynControllerChain shown;
    // Both chains share the model. As the idle one wrote nothing, the recorded writes below all
    // belong to this chain.
    SetupChain(shown, ThreeNodeChain(), {DynControllerDesc()});
    shown.Step(model);
    // Controller c turns its pivot (the node above its own), from the last controller to controller 0, each
    // write refreshing down to the node below it; controller 0's refreshes its whole subtree.
    struct Written {
        const char* node;
        const char* stop;
    };
    // Controller 2 owns S0C2, so it turns S0R and refreshes as far as S0C1. Controller 1 turns
    // S0C2 and stops at S0C0. Controller 0 owns the tip, with no node below to stop at, so its
    // write has no stop and is recorded as -1.
    const Written expected[] = {{"S0R", "S0C1"}, {"S0C2", "S0C0"}, {"S0C1", nullptr}};
    ASSERT_EQ(model.writes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(model.writes[i].node, Index(expected[i].node)) << i;
        EXPECT_EQ(model.writes[i].stop, expected[i].stop != nullptr ? Index(expected[i].stop) : -1) << i;
    }
}

// The test is on the squared length, so the tolerance on the length itself is about half a
// hundredth: 1.004 gives 0.008 too much and passes as unscaled, 1.006 gives 0.012 and does not.
TEST_F(DynControllerChainTest, TheStrandParentCountsAsScaledWhenItsSquaredXRowStraysFromOneByMoreThanAHundredth)
{
    struct Case {
        float length; // of the strand parent's X row
        bool scaled;
    };
    // 1.004 squared is 1.008, 1.006 squared 1.012; 0.99 squared is 0.9801.
    const Case cases[] = {{1.0f, false}, {1.004f, false}, {1.006f, true}, {0.99f, true}, {2.0f, true}};
    for (const Case& c : cases) {
        // The strands are added anew for each case, so the previous case's nodes have to go first.
        ResetModel();
        Matrix44 scaledHips = Offset(0.0f, 10.0f, 0.0f);
        // The matrix is otherwise an identity with an offset, so this one element is the whole
        // length of the X row.
        scaledHips.m[0][0] = c.length;
        model.nodes[size_t(hips)].local = scaledHips;
        Strands(1, 3);
        DynControllerChain chain;
        SetupChain(chain, ThreeNodeChain(), {DynControllerDesc()});
        // The scale is measured by the capture that the first step makes, not by the set-up.
        chain.Step(model);
        EXPECT_EQ(chain.Scaled(), c.scaled) << c.length;
        if (c.scaled) {
            // The reported scale is the length and not its square: a row of length 2 squares to 4
            // but must read 2.
            EXPECT_NEAR(chain.ScaleValue(), c.length, 1.0e-5f) << c.length;
        }
    }
}

// A warp of -1 is what triggers the recapture. The last two rows keep the same model type and
// change the warp to 0 and 5, which shows that other values, zero or not, leave the strands alone.
TEST_F(DynControllerChainTest, AWarpingCameraRecapturesTheStrandsExceptOnTheTwoExemptModelTypes)
{
    struct Case {
        const char* typeName;
        int32_t warp;
        bool recaptured;
    };
    const Case cases[] = {{"KEL01", -1, true}, {"SLV03", -1, false}, {"GYN02", -1, false}, {"KEL01", 0, false},
                          {"KEL01", 5, false}};
    for (const Case& c : cases) {
        ResetModel();
        model.typeName = c.typeName;
        Strands(1, 3);
        FakeGameCameraScene scene;
        DynControllerChain chain;
        SetupChain(chain, ThreeNodeChain(), {DynControllerDesc()});
        // This step uses up the capture requested at set-up, so a scale found by the later step
        // can come only from a recapture.
        chain.Step(model);
        ASSERT_FALSE(chain.Scaled());
        // Scaling the parent shows only through a capture, which measures it.
        model.nodes[size_t(hips)].local.m[0][0] = 2.0f;
        // The local matrix was edited directly, so the model has to be recomposed before the chain
        // measures the parent.
        model.Recompose();
        scene.warp = c.warp;
        chain.Step(model);
        EXPECT_EQ(chain.Scaled(), c.recaptured) << c.typeName << " " << c.warp;
    }
}

// Mode 1 takes any name, mode 2 takes the names of the strand's own nodes including its root but
// not the parent HIPS, and modes 0 and 3 take none of the names tried.
TEST_F(DynControllerChainTest, ImpulsesReachControllerZeroOnlyOfBodiesWhoseNameModeTakesTheName)
{
    Strands(1, 3);
    struct Case {
        int32_t nameMode;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {1, "", true},     {1, "ANYTHING", true}, {2, "S0C1", true}, {2, "S0R", true}, // the strand's root node
        {2, "HIPS", false}, {2, "", false},       {0, "S0C1", false}, {3, "", false},
    };
    for (const Case& c : cases) {
        ChainBodyParamRecord params = ThreeNodeChain();
        params.nameMode = c.nameMode;
        DynControllerChain chain;
        SetupChain(chain, params, {DynControllerDesc()});
        EXPECT_EQ(chain.MatchesName(c.name), c.matches) << c.nameMode << " " << c.name;
        chain.PushFirst(2.0f, {1.0f, 2.0f, 3.0f, 0.0f});
        // PushFirst is given no name and is matched as if the name were empty, which mode 1 alone
        // accepts. The velocity is scaled by the first argument, so z becomes 2 * 3 = 6.
        const bool pushed = c.nameMode == 1;
        EXPECT_EQ(chain.Controller(0).externalVelocity.z, pushed ? 6.0f : 0.0f) << "only the empty name is pushed";
        EXPECT_EQ(chain.Controller(1).externalVelocity.z, 0.0f);
    }
    // A body faded out takes no impulse.
    ChainBodyParamRecord off = ThreeNodeChain();
    off.startsActive = 0;
    DynControllerChain faded;
    SetupChain(faded, off, {DynControllerDesc()});
    faded.PushFirst(2.0f, {1.0f, 2.0f, 3.0f, 0.0f});
    EXPECT_EQ(faded.Controller(0).externalVelocity.z, 0.0f);
}

// Being in the operator list is not enough to be found: types 29 and 6 do make kinds 2 and 6, yet
// FindMember returns null for them because they are not chain members.
TEST_F(DynControllerChainTest, TheCharacterSetUpFindsTheOperatorsItTunesAmongTheChainsMembers)
{
    Strands(1, 3);
    struct Case {
        int32_t operatorType;
        int32_t kind;
        bool found;
    };
    // Type 27: a plane pair, then a floor; type 29: a bone plane, then a floor; type 6: a level.
    const Case cases[] = {
        {27, 17, true}, {27, 5, true}, {27, 14, false}, {29, 2, false}, {29, 5, true}, {6, 6, false}, {6, 5, false},
    };
    for (const Case& c : cases) {
        ChainBodyParamRecord params = ThreeNodeChain();
        params.operatorType = c.operatorType;
        params.operatorNameA = "HIPS";
        DynControllerChain chain;
        SetupChain(chain, params, {DynControllerDesc()});
        ChainMember* member = chain.FindMember(c.kind);
        EXPECT_EQ(member != nullptr, c.found) << c.operatorType << " " << c.kind;
        if (member != nullptr) {
            EXPECT_EQ(member->GetKind(), c.kind);
            // Comparing addresses proves that the member is the operator the chain runs, so tuning
            // it takes effect, which a copy of the same kind would not.
            EXPECT_EQ(member, chain.Operators().FindByKind(c.kind)->AsChainMember()) << "the chain's own operator";
        }
    }
}

// Starting at record 0, the first record repeats for controllers 0 and 1, the second serves
// controller 2 and the third serves controller 3. The table then ends, so the third also serves
// controller 4. A later first record skips the ones before it.
TEST_F(DynControllerChainTest, DescriptionsServeTheirRepeatCountsAndTheLastServesTheRest)
{
    Strands(1, 5);
    std::vector<ChainLinkParam> table = {DynControllerDesc(2), DynControllerDesc(1), DynControllerDesc(1)};
    for (size_t i = 0; i < table.size(); ++i)
        table[i].axisCode = int32_t(i) + 1; // tells the records apart
    struct Case {
        uint8_t firstRecord;
        int32_t codes[5];
    };
    const Case cases[] = {{0, {1, 1, 2, 3, 3}}, {1, {2, 3, 3, 3, 3}}, {2, {3, 3, 3, 3, 3}}};
    for (const Case& c : cases) {
        ChainBodyParamRecord params;
        params.nodeCount = 6;
        params.controllerRecord = c.firstRecord;
        DynControllerChain chain;
        SetupChain(chain, params, table);
        ASSERT_EQ(chain.ControllerCount(), 5);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(chain.AxisCode(i), uint32_t(c.codes[i])) << "record " << int(c.firstRecord) << " controller " << i;
    }
}

// The ramp drops evenly from controller 0 to the last: an end of 0.4 over four controllers falls
// by (1 - 0.4) / 3 = 0.2 each time. A negative end value means no ramp and leaves all weights at
// 1, while 0 is a real end value.
TEST_F(DynControllerChainTest, WeightsRunFromOneAtTheTipToTheirEndValue)
{
    Strands(1, 4);
    struct Case {
        int32_t nodeCount;
        float endA;
        float endB;
        std::vector<float> a;
        std::vector<float> b;
    };
    const Case cases[] = {
        {5, 0.4f, -1.0f, {1.0f, 0.8f, 0.6f, 0.4f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {5, -1.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.6666667f, 0.3333333f, 0.0f}},
        {2, 0.4f, 0.4f, {1.0f}, {1.0f}}, // a single controller sits at the start of the ramp
    };
    for (const Case& c : cases) {
        ChainBodyParamRecord params;
        params.nodeCount = c.nodeCount;
        params.weightAEnd = c.endA;
        params.weightBEnd = c.endB;
        DynControllerChain chain;
        SetupChain(chain, params, {DynControllerDesc()});
        // The loop runs to the controller count and indexes the expected vectors with it, so the
        // sizes must agree first.
        ASSERT_EQ(chain.ControllerCount(), int32_t(c.a.size()));
        for (int32_t i = 0; i < chain.ControllerCount(); ++i) {
            EXPECT_NEAR(chain.WeightA(i), c.a[size_t(i)], 1.0e-6f) << c.nodeCount << " " << i;
            EXPECT_NEAR(chain.WeightB(i), c.b[size_t(i)], 1.0e-6f) << c.nodeCount << " " << i;
        }
    }
}

TEST_F(DynControllerChainTest, MissingTablesNodesOrRecordsLeaveTheBodyStill)
{
    Strands(1, 3);
    struct Case {
        const char* what;
        ChainBodyParamRecord params;
        size_t descriptions;
        bool pack;
    };
    // Starts from a valid chain and changes one field, so each case built with it fails for that
    // reason alone.
    auto with = [](auto change) {
        ChainBodyParamRecord params = ThreeNodeChain();
        change(params);
        return params;
    };
    // The model has six nodes, so a strand of ten runs out of parents on the way up. A count of 1
    // leaves 1 - 1 = 0 controllers. The largest count has to be refused before anything is sized
    // or walked by it.
    const Case cases[] = {
        {"start node the model lacks", with([](ChainBodyParamRecord& s) { s.startNode = "NOPE"; }), 1, true},
        {"strand longer than the model's nodes", with([](ChainBodyParamRecord& s) { s.nodeCount = 10; }), 1, true},
        {"first description past the table", with([](ChainBodyParamRecord& s) { s.controllerRecord = 4; }), 2, true},
        {"description table missing", with([](ChainBodyParamRecord& s) { s.controllerItem = "absent"; }), 1, true},
        {"no description table named", with([](ChainBodyParamRecord& s) { s.controllerItem = ""; }), 1, true},
        {"a strand of no controllers", with([](ChainBodyParamRecord& s) { s.nodeCount = 1; }), 1, true},
        {"a node count far past any strand", with([](ChainBodyParamRecord& s) { s.nodeCount = 0x7FFFFFFF; }), 1, true},
        {"parameter record missing", ThreeNodeChain(), 1, false},
    };
    for (const Case& c : cases) {
        model.writeCount = 0;
        DynControllerChain chain;
        // SetupChain always packs a parameter record, so the case without one has to build its
        // pack by hand.
        if (c.pack)
            SetupChain(chain, c.params, std::vector<ChainLinkParam>(c.descriptions, DynControllerDesc()));
        else
            Setup(chain, Pack({{"strandDesc", DynControllerTable({DynControllerDesc()})}}), "chainPrm");
        EXPECT_EQ(chain.ControllerCount(), 0) << c.what;
        chain.Step(model);
        chain.PostStep(model);
        // Switching the body on before another step shows that it keeps still because it has no
        // controllers, and not because its blend is zero.
        static_cast<BoneChain&>(chain).Activate();
        chain.PushFirst(1.0f, kVec4UnitX);
        chain.Step(model);
        EXPECT_EQ(model.writeCount, 0) << c.what;
    }
}

} // namespace
