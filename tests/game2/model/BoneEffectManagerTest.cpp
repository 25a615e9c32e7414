// The bone effect manager: which models sway and with which gains, the time step it gives the controllers,
// the sway fed back to the model, hits turned into pushes on the hit-reaction body (and repeated once from
// the other side), the limb tracking, and the per-character tuning of bodies and chains.
#include <gtest/gtest.h>

#include <cmath>

#include "BoneEffectFixture.h"
#include "game2/model/BoneChain.h"
#include "game2/model/BoneEffectManager.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeBoneEffectWorld.h"

namespace {

// Runs the bone effect manager on small models against fakes for the game world and the dynamics,
// and reads the outcome from the controllers, the model's sway and the call trace. Manage packs
// the controller descriptions, installs the pack through the global GdPackInstance, makes the
// model and calls Setup, which creates and tunes the controllers. Tests then change world or model
// state and call Update. Whatever Setup decides by, such as the type code or the effect name, must
// be in place before it runs, while speeds and hits may change between updates.
class BoneEffectManagerTest : public BoneEffectFixture {
protected:
    void SetUp() override
    {
        world.effectName = "TEST";
    }
    void TearDown() override
    {
        // The manager goes first, while the pack it was set up from is still installed; the global
        // pointer is cleared next, before the base fixture cleans up.
        manager.reset();
        GdPackInstance = nullptr;
        BoneEffectFixture::TearDown();
    }
    // A manager set up on a model of typeName (type code forced when given) over the descriptions.
    BoneEffectManager& Manage(const char* typeName, const std::vector<ControllerDesc>& descs, int32_t typeCode = -1,
                              std::vector<const char*> nodes = {"SPINEB"})
    {
        // Dropping the old manager before repacking lets a test call Manage in a loop without a
        // manager left over from the previous pack and model.
        manager.reset();
        Pack(descs);
        GdPackInstance = pack;
        model = Named(typeName, nodes);
        // -1 keeps the code that came with the type name. A forced code has to be written before
        // Setup, which tunes by it.
        if (typeCode >= 0)
            model->typeCode = typeCode;
        manager = std::make_unique<BoneEffectManager>();
        manager->Setup(*model);
        return *manager;
    }

    FakeBoneEffectWorld world;
    Model* model = nullptr;
    std::unique_ptr<BoneEffectManager> manager;
};

TEST_F(BoneEffectManagerTest, ModelsWithChainsSwayWithTheirCharactersGains)
{
    // Sway needs both a chain and a character with gains: BREAK01 with a chain of kind 100 does
    // not sway, nor does SKE01 with a lone body of kind 1. The second follower's gain is half the
    // first's, as in 17 and 8.5.
    const struct {
        const char* typeName;
        int32_t typeCode;
        std::vector<ControllerDesc> descs;
        bool chains, sway;
        float gain1, gain2;
    } cases[] = {
        {"BREAK01", -1, {{1000, ""}}, false, false, 0, 0},
        {"BREAK01", -1, {{100, "chainA"}}, true, false, 0, 0},
        {"KEL00", 1, {{100, "chainA"}, {1, "bodyA"}}, true, true, 17.0f, 8.5f},
        {"SKE01", -1, {{1, "bodyA"}, {101, "chainA"}}, true, true, 13.0f, 6.5f},
        {"SKE01", -1, {{1, "bodyA"}}, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        BoneEffectManager& m = Manage(c.typeName, c.descs, c.typeCode);
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(m.Controllers().Count(), int32_t(c.descs.size()));
        EXPECT_EQ(m.HasChains(), c.chains);
        EXPECT_EQ(m.SwayEnabled(), c.sway);
        if (c.sway) {
            EXPECT_FLOAT_EQ(m.SwayFollowers().first.gain, c.gain1);
            EXPECT_FLOAT_EQ(m.SwayFollowers().second.gain, c.gain2);
            EXPECT_FLOAT_EQ(m.SwayFollowers().first.maxSpeed, -1.0f);
        }
    }

    world.effectName.clear();
    EXPECT_EQ(Manage("SKE01", {{100, "chainA"}}).Controllers().Count(), 0) << "no bone effect name, no set";
}

TEST_F(BoneEffectManagerTest, TheStepFollowsTheCutsceneThePlayerTheGameOrTheModel)
{
    // The rows show the precedence. OBJ1199 takes the cut-scene's 0.25 although a player exists,
    // then the player's 2.0, and a plain 1/60 without a player, even with the game's 0.3 at hand.
    // BREAK01 ignores the player, and SKE01 runs on the speed of its own slot 0.
    const struct {
        const char* why;
        const char* typeName;
        bool cutscene, player, globalData;
        float slotSpeed;
        float step;
    } cases[] = {
        {"a playing cut-scene's time", "OBJ1199", true, true, true, 1.0f, 0.25f / 60.0f},
        {"the player's motion for its weapon", "OBJ1199", false, true, true, 1.0f, 2.0f / 60.0f},
        {"no player", "OBJ1199", false, false, true, 1.0f, 1.0f / 60.0f},
        {"the game's time for objects", "BREAK01", false, true, true, 1.0f, 0.3f / 60.0f},
        {"no global data", "BREAK01", false, true, false, 1.0f, 1.0f / 60.0f},
        {"the model's own motion", "SKE01", false, true, true, 0.5f, 0.5f / 60.0f},
    };
    world.cutsceneScale = 0.25f;
    world.playerSpeed = 2.0f;
    world.gameScale = 0.3f;
    for (const auto& c : cases) {
        world.cutscene = c.cutscene;
        world.player = c.player;
        world.globalData = c.globalData;
        BoneEffectManager& m = Manage(c.typeName, {{1, "bodyA"}});
        model->slots[0].speed = c.slotSpeed;
        // Clearing here keeps anything traced during Setup out of the comparison below.
        trace.calls.clear();
        m.Update(*model);
        EXPECT_FLOAT_EQ(DynamicsSteps.dynamicsStep, c.step) << c.why;
        // The factor is 30 times the step, capped at 1: a step of 0.25/60 gives 0.125, and 2/60
        // just reaches the cap.
        EXPECT_FLOAT_EQ(DynamicsSteps.stepFactor, std::min(30.0f * c.step, 1.0f)) << c.why;
        EXPECT_EQ(trace.Text(), "pre:1 step:1 post:1") << c.why;
    }
    // DynamicsSteps is global and the last row leaves it at 0.5/60, so the usual step is put back
    // for the tests that follow.
    SetDynamicsStep(1.0f / 60.0f);
}

TEST_F(BoneEffectManagerTest, AMovingModelSwaysAgainstItsMoveAndAResetRestartsTheChains)
{
    BoneEffectManager& m = Manage("SKE01", {{100, "chainA"}});
    // Speed 1 makes SKE01's step 1/60, the figure the lag below is built from.
    model->slots[0].speed = 1.0f;
    FakeDynController& chain = Made(0);
    m.Update(*model);
    EXPECT_FLOAT_EQ(model->sway.x, 0.0f) << "standing still";

    Matrix44 before;
    model->GetMatrix44(before);
    model->SetPosition(1.0f, 0.0f, 0.0f);
    model->UpdateMatrices(nullptr, true);
    Matrix44 after;
    model->GetMatrix44(after);
    // The move is measured from the matrices, so the expected sway does not depend on how
    // SetPosition's units appear there.
    const float moved = after.m[3][0] - before.m[3][0];
    ASSERT_NE(moved, 0.0f);
    m.Update(*model);
    // The first follower closes 13/60 of the move, the second 6.5/60 of that: the sway is the rest.
    const float lag = (13.0f / 60.0f) * (6.5f / 60.0f);
    // The lag is about 0.2167 * 0.1083 = 0.0235, so nearly 98 percent of the move shows up as
    // sway.
    EXPECT_NEAR(model->sway.x, moved * (1.0f - lag), 1e-5f);
    EXPECT_EQ(model->sway.w, 0.0f);
    EXPECT_EQ(chain.reset, 0);

    m.RequestReset();
    m.Update(*model);
    EXPECT_EQ(chain.reset, 1);
    // The product is negative when the sway opposes the earlier move, whichever sign that move
    // had.
    EXPECT_LT(model->sway.x * moved, 0.0f) << "a reset aims the followers at no move, so the lag swings back";
}

TEST_F(BoneEffectManagerTest, TheLimbBodyTracksTheWristOrElbowOfItsCharacter)
{
    // Two things must agree: a body of kind 6 and a character with a limb to track. KEL00 with
    // code 1 also depends on the stage, tracking on 73 but not on 72, and GSR01 tracks nothing
    // even on 73.
    const struct {
        const char* typeName;
        int32_t typeCode, stage;
        std::vector<ControllerDesc> descs;
        const char* track;
    } cases[] = {
        {"SKE01", -1, -1, {{6, "bodyA"}}, "track:6:WristL:ElbowL"},
        {"EAD01", -1, -1, {{6, "bodyA"}}, "track:6:WristR:ElbowR"},
        {"CEW01", -1, -1, {{6, "bodyA"}}, "track:6:WristR:ElbowR"},
        {"KEL00", 1, 73, {{6, "bodyA"}}, "track:6:ElbowR:SholderR"},
        {"KEL00", 1, 72, {{6, "bodyA"}}, ""},
        {"KEL00", 1, 73, {{1, "bodyA"}}, ""},
        {"GSR01", -1, 73, {{6, "bodyA"}}, ""},
    };
    for (const auto& c : cases) {
        world.stage = c.stage;
        BoneEffectManager& m = Manage(c.typeName, c.descs, c.typeCode);
        trace.calls.clear();
        m.Update(*model);
        // An update traces the controller's other calls too, so just those beginning with "track"
        // are kept. Joining them means that a second track call would spoil the match.
        std::string tracked;
        for (const std::string& call : trace.calls)
            if (call.rfind("track", 0) == 0)
                tracked += call;
        EXPECT_EQ(tracked, c.track) << c.typeName << " on stage " << c.stage;
    }
}

// A hit model with reaction points 3, 2 and 0 at its nodes, an attacker standing at the origin facing -z.
class BoneEffectHits : public BoneEffectManagerTest {
protected:
    void SetUp() override
    {
        // The base step supplies the effect name, without which Manage would make no body for
        // Made(0) to return.
        BoneEffectManagerTest::SetUp();
        attackerModel = Named("SKE01");
        // The attacker is needed in two places: its model to work out the push, and its entry in
        // the actor list when a remembered hit is repeated.
        world.actorModels[attacker] = attackerModel;
        world.listed.insert(attacker);
        Manage("GSR01", {{8, "bodyA"}}, -1, {"PTLEFT", "PTRIGHT", "PTBACK"});
        // The matrices are brought up to date before any hit, since the reaction points take their
        // positions from these nodes.
        model->UpdateMatrices(nullptr, true);
        Made(0).SetReactionPoints({{3, model->FindNodeByName("ptLeft"), 0.4f, 1},
                                   {2, model->FindNodeByName("ptRight"), 0.4f, 1},
                                   {0, model->FindNodeByName("ptBack"), 0.4f, 1}});
    }
    // Files a hit from the attacker and runs one update; the push the body took, or null.
    const DynHitRecord* Hit(int32_t side, uint8_t flagA = 0, uint8_t flagC = 0)
    {
        // The hit is written straight into the manager's one pending record. Both flags are
        // overwritten on each call, so a mark left by an earlier hit does not carry over unless it
        // is passed again.
        PendingHit& hit = manager->GetPendingHit();
        hit.active = 1;
        hit.attacker = attacker;
        hit.side = side;
        hit.flagA = flagA;
        hit.flagC = flagC;
        return Step();
    }
    const DynHitRecord* Step()
    {
        // Clearing the mark first makes a null result mean that this update pushed nothing. The
        // pointer returned is to the fake's own record, which the next push overwrites, so a test
        // comparing two pushes has to copy the first.
        Made(0).hitPending = 0;
        manager->Update(*model);
        return Made(0).hitPending != 0 ? &Made(0).pendingHit : nullptr;
    }

    // The attacker is just a distinct non-null address used as a key into the fake world. There is
    // no Actor behind it, so nothing may read through the pointer.
    int attackerTag = 0;
    Actor* attacker = reinterpret_cast<Actor*>(&attackerTag);
    Model* attackerModel = nullptr;
};

TEST_F(BoneEffectHits, AGivenSideIsPushedOnceWhileARandomSideRepeatsFromTheOtherSide)
{
    const DynHitRecord* push = Hit(2);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->pointId, 0) << "side 2 hits the point of id 0";
    EXPECT_FLOAT_EQ(push->weight, 1.0f);
    EXPECT_FLOAT_EQ(push->falloff, 0.25f);
    EXPECT_EQ(manager->LastHit().active, 0) << "a given side is not remembered";
    EXPECT_EQ(Step(), nullptr);

    // Side 0 leaves the choice between points 3 and 2 to the CRT random numbers, so several seeds
    // are tried.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        CrtSrand(seed);
        push = Hit(0);
        ASSERT_NE(push, nullptr);
        const DynHitRecord first = *push;
        ASSERT_TRUE(first.pointId == 3 || first.pointId == 2);
        EXPECT_EQ(manager->LastHit().active, 1);
        push = Step();
        ASSERT_NE(push, nullptr) << "the remembered hit comes again";
        EXPECT_EQ(push->pointId, first.pointId == 3 ? 2 : 3) << "from the other side";
        EXPECT_FLOAT_EQ(push->direction.x, first.direction.x) << "with the same choices";
        EXPECT_FLOAT_EQ(push->direction.z, first.direction.z);
        EXPECT_EQ(Step(), nullptr) << "once";
    }

    Hit(1);
    world.listed.clear();
    EXPECT_EQ(Step(), nullptr) << "an attacker gone from the actor list is not repeated";
}

TEST_F(BoneEffectHits, ANewHitEntryIsHandedOutOnlyWhileNoHitWaits)
{
    // The entry is the pending record itself, so filling it files the hit, and its active mark is
    // what turns the next caller away.
    PendingHit* entry = manager->NewHitEntry();
    ASSERT_EQ(entry, &manager->GetPendingHit());
    entry->active = 1;
    entry->flagA = 1; // guarded
    entry->attacker = attacker;
    entry->side = 2;
    EXPECT_EQ(manager->NewHitEntry(), nullptr) << "a waiting hit is not handed out again";
    const DynHitRecord* push = Step();
    ASSERT_NE(push, nullptr) << "the entry is pushed on the next update";
    EXPECT_FLOAT_EQ(push->strength, 0.6f);
    EXPECT_EQ(manager->NewHitEntry(), &manager->GetPendingHit()) << "free again after the update";
}

TEST_F(BoneEffectHits, SoftenedHitsPushLessAndThePlayerIgnoresTwoOfTheMarks)
{
    EXPECT_FLOAT_EQ(Hit(2)->strength, 1.0f);
    EXPECT_FLOAT_EQ(Hit(2, 1)->strength, 0.6f);
    EXPECT_FLOAT_EQ(Hit(2, 0, 1)->strength, 0.6f);
    EXPECT_EQ(manager->GetPendingHit().flagC, 1) << "the third mark outlives the hit";
    manager->GetPendingHit().flagC = 0;
    // The code is changed after Setup and still counts, so the update looks at the model's current
    // code. The same flagA hit that gave 0.6 above now gives 1.0.
    model->typeCode = 1;
    EXPECT_FLOAT_EQ(Hit(2, 1)->strength, 1.0f) << "the player's model clears the first two marks";

    world.actorModels.clear();
    EXPECT_EQ(Hit(2), nullptr) << "an attacker without a model";
}

TEST_F(BoneEffectHits, TheContactLiesOnTheAttackersFrameWithinReachOfThePoint)
{
    // Without flip the push runs along the attacker's facing, from a start beside it, as deep as the point.
    Matrix44 frame;
    attackerModel->GetMatrix44(frame);
    Vec4 point;
    model->GetNodePosition(point, model->FindNodeByName("ptBack"));
    // The reach is one and a half times the 0.4 given to the points in SetUp, so 0.6. The depth is
    // the point's distance from the attacker along the frame's third row, less that reach and at
    // least 0.1.
    const float reach = 1.5f * 0.4f;
    const float depth = std::max((point.x - frame.m[3][0]) * frame.m[2][0] + (point.y - frame.m[3][1]) * frame.m[2][1] +
                                     (point.z - frame.m[3][2]) * frame.m[2][2] - reach,
                                 0.1f);
    // Random choice decides between a push along the facing and one from the side, so eleven seeds
    // are run and each result is held to the rule for its own case. The depth is the same in both.
    for (uint32_t seed = 1; seed < 12; ++seed) {
        CrtSrand(seed);
        const DynHitRecord push = *Hit(2);
        SCOPED_TRACE(seed);
        EXPECT_FLOAT_EQ(push.depth, depth);
        // A push from the side has an x part of 1 and so next to no z part, which makes 0.5 a
        // clear divide.
        const bool alongFacing = std::fabs(push.direction.z) > 0.5f;
        if (alongFacing) {
            EXPECT_FLOAT_EQ(push.direction.z, -frame.m[2][2]);
            EXPECT_LE(std::fabs(push.contact.x - frame.m[3][0]), reach);
        } else {
            EXPECT_FLOAT_EQ(std::fabs(push.direction.x), 1.0f);
        }
        EXPECT_NEAR(push.secondPoint.x, push.contact.x + push.direction.x * push.depth, 1e-5f);
        EXPECT_NEAR(push.secondPoint.z, push.contact.z + push.direction.z * push.depth, 1e-5f);
    }
}

TEST_F(BoneEffectManagerTest, TheKindTwoBodyIsTunedByTypeCode)
{
    // A value equal to the hook's start (follow 1, limit 9, stiffness 0.1) was left alone. Code 5
    // changes follow and limit, codes 26 and 32 the limit, codes 44 and 50 follow and stiffness,
    // and code 62 nothing.
    const struct {
        const char* typeName;
        int32_t typeCode;
        uint8_t follow;
        float limit, stiffness;
    } cases[] = {
        {"EAC01", -1, 0, 0.3141593f, 0.1f}, // 5
        {"MGN01", -1, 1, 0.0610865f, 0.1f}, // 26
        {"JBJ02", -1, 1, 0.2617994f, 0.1f}, // 32
        {"NOM01", -1, 0, 9.0f, 0.6f},       // 44
        {"ANY01", 50, 0, 9.0f, 0.6f},
        {"ANY01", 62, 1, 9.0f, 0.1f},
    };
    for (const auto& c : cases) {
        // The body's own start values, which only the tuning changes.
        manager.reset();
        Pack({{2, "bodyA"}});
        GdPackInstance = pack;
        model = Named(c.typeName);
        if (c.typeCode >= 0)
            model->typeCode = c.typeCode;
        manager = std::make_unique<BoneEffectManager>();
        // The hook has to be in place before Setup, which makes the body and tunes it in one go.
        dynamics.makeHook = [](FakeDynController& body) {
            body.followFrame = 1;
            body.elevationOffset = 9.0f;
            body.SetNodeRecords(2);
            for (int32_t i = 0; i < 2; ++i)
                body.nodeRecords[i].stiffness = 0.1f;
        };
        manager->Setup(*model);
        DynBodyFields& body = *manager->Controllers().FindKind2();
        EXPECT_EQ(body.followFrame, c.follow) << c.typeName;
        EXPECT_FLOAT_EQ(body.elevationOffset, c.limit) << c.typeName;
        EXPECT_FLOAT_EQ(body.nodeRecords[1].stiffness, c.stiffness) << c.typeName;
    }
}

TEST_F(BoneEffectManagerTest, HairChainsHangAndKeepToTheirSidesByCharacter)
{
    // Every chain gets the members the tuning writes: gravity 17, limits 14 in mode 3 and the kind-5 value.
    dynamics.makeHook = [](FakeDynController& chain) {
        // The members are added as each chain is made, so they exist by the time Setup tunes it.
        // The hook stays installed for the by-name cases further down.
        chain.group = 14;
        chain.AddMember<FakeGravityMember>();
        chain.AddMember<FakeLimitMember>(3, 2);
        chain.AddMember<FakeValueMember>(5);
    };
    auto member = [&](const char* name, int32_t kind) {
        return manager->Controllers().FindChainByName(name)->AsChain()->FindMember(kind);
    };
    // The cast holds because the hook makes the kind-17 member as a FakeGravityMember. The lookup
    // goes through the current manager, so it still works after the manager is replaced.
    auto gravity = [&](const char* name) { return static_cast<FakeGravityMember*>(member(name, 17)); };
    dynamics.chainNames = {"hairBLE", "hairBRE", "hairSLE", "hairSRE", "other"};
    Manage("GSR01", {{100, "chainA"}, {100, "chainA"}, {100, "chainA"}, {100, "chainA"}, {100, "chainA"}});
    const FakeGravityMember& back = *gravity("hairBLE");
    EXPECT_FLOAT_EQ(back.strength, -1.2f);
    EXPECT_FLOAT_EQ(back.angle, -0.2094395f);
    EXPECT_EQ(back.mode, 9);
    EXPECT_EQ(back.firstFlag, 0);
    EXPECT_FLOAT_EQ(gravity("hairSLE")->angle, 0.3141593f);
    EXPECT_EQ(gravity("hairSLE")->oneSided, 1);
    EXPECT_EQ(gravity("hairSRE")->oneSided, 2) << "the pair's second chain keeps the other side";
    EXPECT_FLOAT_EQ(gravity("other")->strength, 0.0f);
    EXPECT_EQ(gravity("other")->oneSided, 0);
    // The limits and the kind-5 value are set even on "other", so for this character these two
    // tunings do not depend on the hair names.
    const auto* limits = static_cast<FakeLimitMember*>(member("other", 14));
    EXPECT_FLOAT_EQ(limits->limitsA[0], -0.9f) << "group 14 in mode 3 takes the second value";
    EXPECT_FLOAT_EQ(limits->limitsB[1], -0.9f);
    EXPECT_FLOAT_EQ(static_cast<FakeValueMember*>(member("other", 5))->value, 0.2f);

    // By name: the "SLV" family, where one name pulls harder, and a story character by its effect name.
    struct ByName {
        const char* typeName;
        const char* effect;
        const char* chain;
        float strength, angle;
    };
    BoneEffectManager::SetTunedEffectNames("storya", "storyb");
    // Near names are told apart: on hairSLG, SLV12 gets -1.35, SLV11 -1.3 and SLV19 nothing. XYZ01
    // has no tuning of its own, so its values come from the effect name: hairSLF gets -1.4 under
    // "storya" and nothing under "test".
    for (const ByName n : {ByName{"SLV12", "test", "hairSLG", -1.35f, 0.4886922f}, ByName{"SLV11", "test", "hairSLG", -1.3f, 0.4886922f},
                          ByName{"SLV19", "test", "hairSLG", 0.0f, 0.0f}, ByName{"XYZ01", "storya", "hairSLF", -1.4f, 0.4188790f},
                          ByName{"XYZ01", "storyb", "hairBD", -1.35f, -0.2094395f}, ByName{"XYZ01", "test", "hairSLF", 0.0f, 0.0f}}) {
        world.effectName = n.effect;
        dynamics.chainNames = {n.chain};
        manager.reset();
        // The pack is built for the same effect name the world now gives, so that Setup finds the
        // chain's description under it.
        Pack({{100, "chainA"}}, {}, n.effect);
        GdPackInstance = pack;
        model = Named(n.typeName);
        model->typeCode = 0;
        manager = std::make_unique<BoneEffectManager>();
        manager->Setup(*model);
        EXPECT_FLOAT_EQ(gravity(n.chain)->strength, n.strength) << n.typeName << " " << n.effect;
        EXPECT_FLOAT_EQ(gravity(n.chain)->angle, n.angle) << n.typeName << " " << n.effect;
    }
    // The tuned names are static and outlive this test, so they are cleared for those that follow.
    BoneEffectManager::SetTunedEffectNames(nullptr, nullptr);
}

TEST_F(BoneEffectManagerTest, SkirtsClothAndTheOtherMembersTakeTheirCharactersValues)
{
    struct Case {
        const char* typeName;
        int32_t typeCode;
        const char* chain;
        int32_t group;
        float firstLimit, secondLimit, extra, value4, cloth;
    };
    // Every chain carries a kind-4 value, limits in mode 0 (so group limits take their first value), an
    // extra of 5 and cloth; untouched entries keep 0 (and the extra 5).
    const Case cases[] = {
        {"HFD01", 18, "HairFD", 0, 0.0f, 0.0f, 5.0f, 0.35f, 0.0f},
        {"SKT01", 24, "skirtSLF", 0, 0.0f, -2.4f, 5.0f, 0.0f, 0.0f},
        {"SKT01", 24, "skirtBRF", 0, 0.0f, -1.7f, 5.0f, 0.0f, 0.0f},
        {"ZOR03", 0, "SkirtSLC", 14, -1.1f, -1.1f, 0.0f, 0.0f, 0.0f},
        {"ZOR03", 0, "clothRG", 0, 0.0f, 0.0f, 5.0f, 0.0f, -1.9f},
        {"ZOR12", 0, "clothRG", 14, 0.0f, 0.0f, 5.0f, 0.0f, 0.0f},
        {"DSL01", 29, "skirtA", 36, -1.25f, -1.25f, 5.0f, 0.0f, 0.0f},
    };
    // The model name can decide alone: clothRG is tuned on ZOR03 but not on ZOR12. The skirts of
    // code 24 differ in the second limit, -2.4 against -1.7, and SkirtSLC also loses its extra of
    // 5, which skirtA keeps.
    for (const Case& c : cases) {
        // The group comes from the current case, so the hook is set anew in each round, before
        // Setup makes the chain.
        dynamics.makeHook = [&](FakeDynController& chain) {
            chain.group = c.group;
            chain.AddMember<FakeValueMember>(4);
            chain.AddMember<FakeLimitMember>(0, 3).extra = 5.0f;
            chain.AddMember<FakeClothMember>();
        };
        dynamics.chainNames = {c.chain};
        manager.reset();
        Pack({{100, "chainA"}});
        GdPackInstance = pack;
        model = Named(c.typeName);
        model->typeCode = c.typeCode;
        manager = std::make_unique<BoneEffectManager>();
        manager->Setup(*model);
        BoneChain& chain = *manager->Controllers().FindChainByName(c.chain)->AsChain();
        const auto& limits = *static_cast<FakeLimitMember*>(chain.FindMember(14));
        // Index 2 is the last of the three entries, so a tuning that stopped short of the end
        // would show here.
        EXPECT_FLOAT_EQ(limits.limitsA[2], c.firstLimit) << c.typeName << " " << c.chain;
        EXPECT_FLOAT_EQ(limits.limitsB[2], c.secondLimit) << c.typeName << " " << c.chain;
        EXPECT_FLOAT_EQ(limits.extra, c.extra) << c.typeName << " " << c.chain;
        EXPECT_FLOAT_EQ(static_cast<FakeValueMember*>(chain.FindMember(4))->value, c.value4) << c.typeName;
        const auto& cloth = *static_cast<FakeClothMember*>(chain.FindMember(18));
        EXPECT_FLOAT_EQ(cloth.strength, c.cloth) << c.typeName << " " << c.chain;
        // The angles are written together with a cloth strength, so they are checked just where
        // one is expected.
        if (c.cloth != 0.0f) {
            EXPECT_FLOAT_EQ(cloth.angleA, 0.6981317f);
            EXPECT_FLOAT_EQ(cloth.angleB, -0.2967060f);
        }
    }
}

} // namespace
