// The hit sway manager and its bodies: a body per sway record with its reaction point and sub-chain
// lists, the response of a body to a blow (frontal within about 40 degrees of the first axis, side
// otherwise, carried-over and averaged sway), the pool of ten records, the strongest pending hit of a
// frame, and a body that sways, measures its sway, drives its sub-chains and stops writing once the
// records ran out and its springs settled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DynChainFixture.h"
#include "game2/dynamics/DynSubChain.h"
#include "game2/dynamics/DynSwayManager.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/dynamics/DynamicsFactory.h"
#include "game2/model/DynBodyFields.h"
#include "game2/system/data/GdPack.h"
#include "platform/crt/CrtRand.h"
#include "support/AllocationCount.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/RecordingDynLines.h"
#include "game2/model/BoneEffectFixture.h"

namespace {

using namespace dynops;

constexpr float kHalfPi = 1.5707964f;

// The sway bodies sit on SPINE (world (0, 2, 0), the identity rotation: first axis Z, second Y, third X).
// The chain table: SPINE, then HAIRA and EAR for the sub-chains, one node each.
class DynSwayManagerTest : public DynChainFixture {
protected:
    void SetUp() override
    {
        DynChainFixture::SetUp();
        model.KeepPose();
    }
    void PackSway(const std::vector<SwayParamRecord>& records, float spineGain = 60.0f)
    {
        Bytes table;
        for (const SwayParamRecord& r : records)
            Append(table, r.Build());
        const auto record = [](const char* name, float gain) {
            DynChainRecordSpec r{name};
            for (float& g : r.gains)
                g = gain;
            return r;
        };
        Pack({record("SPINE", spineGain), record("HAIRA", 60.0f), record("EAR", 60.0f)}, {{"swayParams", table}});
    }
    void Build(DynSwayManager& manager, const std::vector<SwayParamRecord>& records, float spineGain = 60.0f)
    {
        PackSway(records, spineGain);
        GameDataRef ref;
        ref.Open(pack, kControllerData8, DynParamField("swayParams", 0).c_str());
        manager.Setup(model, ref);
    }
    static SwayParamRecord WithLists()
    {
        SwayParamRecord param;
        param.listItem[0] = "chainTEST";
        param.listRecord[0] = 1;
        param.list23Item = "chainTEST";
        param.list23Record = 2;
        param.list2Start = "EAR";
        param.list3Start = "HAIRB";
        return param;
    }
    // A blow along d landing at hit (model space).
    static DynNodeState Blow(int32_t target, const Vec4& hit, const Vec4& d, float strength = 1.0f)
    {
        DynNodeState R;
        R.target = target;
        R.hitPoint = Point(hit);
        R.hitCopy = Point(hit);
        R.origin = Point(AddScaled(hit, d, 3.0f));
        R.strength = strength;
        R.timeLeft = 0.25f;
        return R;
    }
    void Frame(DynSwayManager& manager)
    {
        model.RestorePose();
        manager.PreStep(model);
        manager.Step(model);
        manager.PostStep(model);
    }
    // The hit the model's code offers, as the bone effect manager builds it.
    static DynHitRecord Offer(int32_t id, float strength)
    {
        DynHitRecord hit;
        hit.pointId = id;
        hit.contact = {0.0f, 2.0f, 0.0f, 0.0f};
        hit.weight = 1.0f;
        hit.direction = {0.0f, 0.0f, -1.0f, 0.0f};
        hit.depth = 1.0f;
        hit.secondPoint = {0.0f, 2.0f, 1.0f, 0.0f};
        hit.contactAgain = hit.contact;
        hit.strength = strength;
        hit.falloff = 0.25f;
        return hit;
    }
    static void ExpectVec(const Vec4& got, const Vec4& want, float tolerance, const std::string& what)
    {
        EXPECT_NEAR(got.x, want.x, tolerance) << what;
        EXPECT_NEAR(got.y, want.y, tolerance) << what;
        EXPECT_NEAR(got.z, want.z, tolerance) << what;
    }

    const Vec4 spine = {0.0f, 2.0f, 0.0f, 1.0f};
};

TEST_F(DynSwayManagerTest, SetupMakesABodyPerRecordWithItsReactionPointAndSubChainLists)
{
    DynSwayManager manager;
    SwayParamRecord a = WithLists();
    SwayParamRecord b;
    b.id = 2;
    b.halfSize = 5.0f;
    b.listItem[1] = "noSuchChain";
    SwayParamRecord c = b;
    Build(manager, {a, b, c});
    ASSERT_EQ(manager.BodyCount(), 3);
    EXPECT_EQ(manager.FindBody(0), manager.Body(0));
    EXPECT_EQ(manager.FindBody(2), manager.Body(1)) << "the first of equal ids";
    EXPECT_EQ(manager.FindBody(3), nullptr);
    ASSERT_EQ(manager.reactionPointCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        const DynReactionPoint& point = manager.reactionPoints[i];
        EXPECT_EQ(point.id, i == 0 ? 0 : 2);
        EXPECT_EQ(Index(manager.Body(i)->points.Node(0)), 2);
        EXPECT_EQ(point.node, manager.Body(i)->points.Node(0).node) << "the body's first node takes the hits";
        EXPECT_FLOAT_EQ(point.radius, i == 0 ? 2.0f : 5.0f);
        EXPECT_EQ(point.enabled, 1);
        EXPECT_EQ(point.flags, 1) << "the sub-chain input starts on";
        EXPECT_FLOAT_EQ(point.scale, 1.0f);
        EXPECT_EQ(manager.Body(i)->GetKind(), DynSwayBody::kKind);
        EXPECT_EQ(Index(manager.Body(i)->Measured().Node(0)), 2) << "the measured chain runs over the same nodes";
    }
    // Lists 0, 2 and 3 of the first body; list 1 of the others names a missing table.
    DynSwayBody& first = *manager.Body(0);
    const int32_t counts[4] = {1, 0, 1, 1};
    const char* nodes[4] = {"HAIRA", nullptr, "EAR", "HAIRB"};
    for (int32_t k = 0; k < 4; ++k) {
        ASSERT_EQ(first.List(k).Count(), counts[k]) << k;
        if (counts[k] == 0)
            continue;
        auto* sub = static_cast<DynSubChain*>(first.List(k).At(0));
        EXPECT_EQ(sub->GetKind(), DynSubChain::kKind);
        ASSERT_EQ(sub->points.NodeCount(), 1);
        EXPECT_EQ(model.nodes[size_t(Index(sub->points.Node(0)))].name, nodes[k]) << k;
    }
    EXPECT_EQ(manager.Body(1)->List(1).Count(), 0);

    // A table without records gives a manager without bodies.
    DynSwayManager empty;
    Pack({{"SPINE"}}, {{"swayParams", Bytes()}});
    GameDataRef ref;
    ref.Open(pack, kControllerData8, DynParamField("swayParams", 0).c_str());
    empty.Setup(model, ref);
    EXPECT_EQ(empty.BodyCount(), 0);
    EXPECT_EQ(empty.reactionPointCount, 0);
    Frame(empty);
}

TEST_F(DynSwayManagerTest, TheResponseIsFrontalNearTheFirstAxisAndASideSwayElsewhere)
{
    DynSwayManager manager;
    SwayParamRecord param; // limits 0.4, 0.3, 0.2; half size 2
    SwayParamRecord sided = param;
    sided.id = 1;
    sided.sideMode = 1;
    SwayParamRecord point = param; // a region without size saturates at once
    point.id = 2;
    point.halfSize = 0.0f;
    Build(manager, {param, sided, point});
    const float c = 0.765987f, s = std::sqrt(1.0f - c * c);
    const float c2 = 0.88299351f, s2 = std::sqrt(1.0f - c2 * c2); // halfway between frontal and side
    struct Case {
        const char* what;
        int32_t body;
        Vec4 offset; // the hit point's offset from SPINE
        Vec4 d;      // the blow's direction
        float strength;
        Vec4 sway;
    } cases[] = {
        {"straight on, centre line", 0, {0, 0, 0, 0}, {0, 0, 1, 0}, 1.0f, {0.0f, -0.3f, 0.0f, 0}},
        {"straight on, off centre", 0, {1, 0, 0, 0}, {0, 0, 1, 0}, 1.0f, {0.2f, -0.15f, 0.0f, 0}},
        {"straight on, past the region", 0, {-3, 0, 0, 0}, {0, 0, 1, 0}, 1.0f, {-0.4f, 0.0f, 0.0f, 0}},
        {"half strength", 0, {0, 0, 0, 0}, {0, 0, 1, 0}, 0.5f, {0.0f, -0.15f, 0.0f, 0}},
        {"at the frontal bound: side only", 0, {0, 0, 0, 0}, {s, 0, c, 0}, 1.0f, {0.4f, 0.0f, 0.0f, 0}},
        {"between: blended", 0, {0, 0, 0, 0}, {s2, 0, c2, 0}, 1.0f, {0.2f, -0.15f, 0.0f, 0}},
        {"up the second axis", 0, {1, 0, 0, 0}, {0, 1, 0, 0}, 1.0f, {0.0f, 0.3f, 0.1f, 0}},
        {"down the second axis", 0, {1, 0, 0, 0}, {0, -1, 0, 0}, 1.0f, {0.0f, -0.3f, -0.1f, 0}},
        {"along -X", 0, {0, 1, 0, 0}, {-1, 0, 0, 0}, 1.0f, {-0.4f, 0.0f, 0.1f, 0}},
        {"along -X, depth by side fraction", 1, {0, 1, 0, 0}, {-1, 0, 0, 0}, 1.0f, {-0.4f, 0.0f, 0.0f, 0}},
        {"no region, centre line", 2, {0, 0, 0, 0}, {0, 0, 1, 0}, 1.0f, {0.0f, -0.3f, 0.0f, 0}},
        {"no region, off centre", 2, {0.01f, 0, 0, 0}, {0, 0, 1, 0}, 1.0f, {0.4f, 0.0f, 0.0f, 0}},
        {"no region, depth", 2, {1, 0, 0, 0}, {0, 1, 0, 0}, 1.0f, {0.0f, 0.3f, 0.2f, 0}},
    };
    for (const Case& k : cases) {
        DynSwayBody& body = *manager.Body(k.body);
        body.retrigger = 0;
        DynNodeState R = Blow(k.body, AddScaled(spine, k.offset, 1.0f), k.d, k.strength);
        ASSERT_TRUE(manager.Respond(body, R)) << k.what;
        ExpectVec(R.sway, k.sway, 1e-4f, k.what);
        EXPECT_EQ(R.sway.w, 0.0f);
        EXPECT_EQ(body.retrigger, 1) << k.what;
    }
    // A blow without direction leaves a free record and no retrigger.
    DynSwayBody& body = *manager.Body(0);
    body.retrigger = 0;
    DynNodeState R = Blow(0, spine, {0, 0, 0, 0});
    EXPECT_FALSE(manager.Respond(body, R));
    EXPECT_EQ(R.timeLeft, 0.0f);
    EXPECT_EQ(R.strength, 0.0f);
    EXPECT_EQ(body.retrigger, 0);
}

TEST_F(DynSwayManagerTest, CarriedOverSwayFadesInWithTheSettleTimerAndLiveRecordsAverage)
{
    DynSwayManager manager;
    SwayParamRecord param; // fade length 0.5
    param.averaging = 0.5f;
    Build(manager, {param});
    DynSwayBody& body = *manager.Body(0);
    struct Case {
        float settleTimer;
        Vec4 current;
        Vec4 sway;
    } cases[] = {
        {0.0f, {0.1f, 0.1f, 0.1f, 0}, {0.1f, -0.2f, 0.1f, 0}},    // settled: all of it carries over
        {0.25f, {0.1f, 0.1f, 0.1f, 0}, {0.05f, -0.25f, 0.05f, 0}}, // halfway
        {0.5f, {0.1f, 0.1f, 0.1f, 0}, {0.0f, -0.3f, 0.0f, 0}},    // fresh: none
        {0.0f, {1.0f, 1.0f, 1.0f, 0}, {0.4f, 0.3f, 0.2f, 0}},     // held to the limits
    };
    for (const Case& c : cases) {
        body.settleTimer = c.settleTimer;
        body.currentSway = c.current;
        DynNodeState R = Blow(0, spine, {0, 0, 1, 0});
        ASSERT_TRUE(manager.Respond(body, R));
        ExpectVec(R.sway, c.sway, 1e-5f, "settle timer " + std::to_string(c.settleTimer));
    }
    // With a live record of the same body in the pool the sway moves halfway to their mean.
    body.settleTimer = 0.5f;
    DynNodeState live = Blow(0, spine, {0, 0, 1, 0});
    live.sway = {0.2f, 0.2f, 0.0f, 0.0f};
    manager.Insert(live);
    DynNodeState other = Blow(3, spine, {0, 0, 1, 0});
    other.sway = {-0.4f, -0.4f, 0.0f, 0.0f};
    manager.Insert(other);
    DynNodeState R = Blow(0, spine, {0, 0, 1, 0});
    ASSERT_TRUE(manager.Respond(body, R));
    ExpectVec(R.sway, {0.1f, -0.05f, 0.0f, 0}, 1e-5f, "averaged with the body's own live record only");
}

TEST_F(DynSwayManagerTest, ThePoolKeepsTenRecordsAndAnEleventhReplacesTheOneWithLeastTimeLeft)
{
    DynSwayManager manager;
    Build(manager, {SwayParamRecord()});
    const float times[10] = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.6f, 0.1f, 0.7f, 0.8f, 0.9f};
    for (float t : times) {
        DynNodeState R = Blow(0, spine, {0, 0, 1, 0});
        R.timeLeft = t;
        manager.Insert(R);
    }
    EXPECT_EQ(manager.LiveCount(), 10);
    DynNodeState R = Blow(0, spine, {0, 0, 1, 0});
    R.timeLeft = 0.25f;
    R.strength = 0.7f;
    manager.Insert(R);
    EXPECT_EQ(manager.LiveCount(), 10);
    EXPECT_EQ(manager.Pool(4).strength, 0.7f) << "the first of the two records with least time left";
    EXPECT_EQ(manager.Pool(6).timeLeft, 0.1f);

    // Through the steps: eleven hits in quick succession leave ten live records.
    DynSwayManager stepped;
    Build(stepped, {SwayParamRecord()});
    for (int i = 0; i < 11; ++i) {
        stepped.pendingHit = Offer(0, 1.0f + float(i));
        stepped.hitPending = 1;
        Frame(stepped);
        EXPECT_EQ(stepped.LiveCount(), std::min(i + 1, 10)) << i;
    }
}

TEST_F(DynSwayManagerTest, HitsReachTheManagerThroughTheControllerSetAndTheStrongestOfAFrameWins)
{
    BodyDynamics* before = GetBodyDynamics();
    InstallDynamics();
    SwayParamRecord a;
    SwayParamRecord b;
    b.id = 2;
    PackSway({a, b});
    GdPackWriter writer;
    {
        BoneControllerSet set;
        // The pack of the fixture holds the sway table; the description table is added beside it.
        GdPackWriter descriptions;
        descriptions.Add("boneEffectManagerData_SWAY.gd", ControllerDescriptions({{8, "swayParams"}}));
        descriptions.Add("swayParams.gd", [&] {
            Bytes t;
            Append(t, a.Build());
            Append(t, b.Build());
            return t;
        }());
        descriptions.Add("chainTEST.gd", DynChainTable({{"SPINE"}, {"HAIRA"}, {"EAR"}}));
        Bytes& image = images.emplace_back(descriptions.Build());
        GdPack& own = packs.emplace_back();
        ASSERT_TRUE(own.Index(image.data(), uint32_t(image.size())));
        set.Build(model, &own, "boneEffectManagerData_SWAY");
        auto* manager = static_cast<DynSwayManager*>(set.FindByKind(DynSwayManager::kKind));
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->BodyCount(), 2);

        EXPECT_EQ(set.OfferHit(Offer(2, 0.6f)), 1);
        EXPECT_EQ(set.OfferHit(Offer(2, 1.0f)), 1);
        EXPECT_EQ(set.OfferHit(Offer(0, 0.8f)), 1) << "taken, but weaker than the pending one";
        EXPECT_EQ(set.OfferHit(Offer(5, 2.0f)), 0) << "no body has id 5";
        EXPECT_EQ(set.OfferHit(Offer(2, 0.0f)), 0) << "no strength";
        model.RestorePose();
        set.Step(model);
        ASSERT_EQ(manager->LiveCount(), 1);
        EXPECT_EQ(manager->Pool(0).target, 2);
        EXPECT_FLOAT_EQ(manager->Pool(0).strength, 1.0f) << "the stronger of the frame's hits";
        EXPECT_EQ(manager->hitPending, 0);

        set.SetReactionPointEnabled(0, 2);
        EXPECT_EQ(manager->Body(1)->Enabled(), false);
        EXPECT_EQ(set.OfferHit(Offer(2, 3.0f)), 0) << "a switched-off body takes no hits";
        // A pending hit for a body that is gone is dropped.
        manager->pendingHit = Offer(7, 1.0f);
        manager->hitPending = 1;
        model.RestorePose();
        set.Step(model);
        EXPECT_EQ(manager->LiveCount(), 1);
        EXPECT_EQ(manager->hitPending, 0);
    }
    SetBodyDynamics(before);
}

TEST_F(DynSwayManagerTest, ABodySwaysWithItsRecordsMeasuresItAndStopsWritingOnceTheySettle)
{
    DynSwayManager manager;
    SwayParamRecord param; // fresh 0.1 s, settle 0.2 + 0.5 s
    Build(manager, {param}, 20.0f);
    DynSwayBody& body = *manager.Body(0);
    manager.pendingHit = Offer(0, 1.0f); // straight on at the centre: sway (0, -0.3, 0), a pitch about X
    manager.hitPending = 1;
    Frame(manager);
    ASSERT_EQ(manager.LiveCount(), 1);
    ExpectVec(manager.Pool(0).sway, {0.0f, -0.3f, 0.0f, 0}, 1e-5f, "the record's sway");
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(body.freshTimer, 0.1f - dt, 1e-6f);
    EXPECT_NEAR(body.settleTimer, 0.7f - dt, 1e-6f);
    EXPECT_EQ(body.points.Spring(0).blend, 1.0f) << "fresh hits use the alternate gains";
    EXPECT_NEAR(body.randomScale, 1.0f, 1e-6f) << "no random amplitude";

    // The chain follows the record; what it measures of its turn is the record's sway.
    float most = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Frame(manager);
        most = std::fmin(most, body.currentSway.y);
        EXPECT_NEAR(body.currentSway.x, 0.0f, 1e-4f);
        EXPECT_NEAR(body.currentSway.z, 0.0f, 1e-4f);
    }
    EXPECT_LT(most, -0.05f);
    EXPECT_GE(most, -0.3f - 1e-4f);
    EXPECT_EQ(body.points.Spring(0).blend, 0.0f) << "past the fresh time the plain gains";
    const Matrix44& w = model.nodes[2].world;
    EXPECT_LT(w.m[1][1], 0.9999f) << "SPINE pitched back about its X axis";
    EXPECT_NEAR(w.m[0][0], 1.0f, 1e-5f);

    // The record runs out after its quarter second; the springs settle and nothing is written any more.
    model.logWrites = false;
    AllocationCount allocations;
    for (int i = 0; i < 600; ++i)
        Frame(manager);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(manager.LiveCount(), 0);
    EXPECT_EQ(manager.Pool(0).strength, 0.0f) << "an expired record is free again";
    const int32_t writes = model.writeCount;
    Frame(manager);
    EXPECT_EQ(model.writeCount, writes);
    ExpectVec(body.currentSway, kVec4Zero, 0.0f, "at rest");
    EXPECT_NEAR(model.nodes[2].world.m[1][1], 1.0f, 1e-5f);
}

TEST_F(DynSwayManagerTest, TheRandomScaleTakesTheFartherOfItsTwoMirrorImagesAtEachHit)
{
    DynSwayManager manager;
    SwayParamRecord param;
    param.randomAmplitude = 0.5f;
    Build(manager, {param});
    DynSwayBody& body = *manager.Body(0);
    CrtSrand(1);
    float previous = body.randomScale;
    EXPECT_EQ(previous, 0.0f);
    for (int hit = 0; hit < 6; ++hit) {
        manager.pendingHit = Offer(0, 1.0f);
        manager.hitPending = 1;
        Frame(manager);
        const float scale = body.randomScale;
        const float mirror = 2.0f - 0.5f - scale; // the two images of one draw sum to 2 - amplitude
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 1.0f);
        EXPECT_GE(std::fabs(scale - previous) + 1e-6f, std::fabs(mirror - previous)) << hit;
        previous = scale;
        // Between hits the scale stays.
        Frame(manager);
        EXPECT_EQ(body.randomScale, scale);
    }
}

TEST(DynSwayListGains, ListsTwoAndThreeBlendByTheZSwayAndTurnRoundByTheYSway)
{
    DynSwayDesc desc;
    desc.listGain[0] = 0.3f;
    desc.listGain[1] = 0.6f;
    desc.zGainLow = 0.2f;
    desc.zGainHigh = 1.0f;
    const bool all[4] = {true, true, true, true};
    const bool no2[4] = {true, true, false, true};
    const bool none23[4] = {true, true, false, false};
    struct Case {
        const bool* filled;
        Vec4 s;
        float zLimit;
        float g2, g3;
    } cases[] = {
        {all, {0, 0.1f, 0.2f, 0}, 0.2f, 0.2f, 0.2f},   // s.z at the top, turned round by list 2, kept by 3
        {all, {0, -0.1f, 0.2f, 0}, 0.2f, 1.0f, 0.2f},  // s.y below 0: list 3 turns it round
        {all, {0, -0.1f, -0.2f, 0}, 0.2f, 0.2f, 1.0f},
        {all, {0, 0.0f, 0.0f, 0}, 0.2f, 0.6f, 0.6f},   // the middle
        {all, {0, 0.1f, 0.1f, 0}, 0.0f, 0.6f, 0.6f},   // no z range
        {no2, {0, 0.1f, 0.2f, 0}, 0.2f, 1.0f, 1.0f},   // an empty list 2 turns nothing round
        {none23, {0, 0.1f, 0.2f, 0}, 0.2f, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        float gains[4];
        DynSwayListGains(gains, desc, c.s, c.zLimit, c.filled);
        EXPECT_FLOAT_EQ(gains[0], 0.3f);
        EXPECT_FLOAT_EQ(gains[1], 0.6f);
        EXPECT_NEAR(gains[2], c.g2, 1e-6f) << c.s.y << " " << c.s.z << " " << c.zLimit;
        EXPECT_NEAR(gains[3], c.g3, 1e-6f) << c.s.y << " " << c.s.z << " " << c.zLimit;
    }
}

TEST_F(DynSwayManagerTest, SubChainsFollowTheSwayByTheirListsGainWhileTheirInputIsOn)
{
    for (const float gain : {0.0f, 0.5f, 1.0f}) {
        DynSwayManager manager;
        SwayParamRecord param = WithLists();
        param.listGain[0] = gain;
        Build(manager, {param});
        DynSwayBody& body = *manager.Body(0);
        auto* hair = static_cast<DynSubChain*>(body.List(0).At(0));
        manager.pendingHit = Offer(0, 1.0f);
        manager.hitPending = 1;
        Frame(manager);
        // SPINE took the sway at once; HAIRA, below it, was driven to gain x the sway from its pose before
        // it, so its own offset takes back what it should not follow.
        const Vec4 spineOffset = body.points.Spring(0).Offset();
        const Vec4 hairOffset = hair->points.Spring(0).Offset();
        EXPECT_GT(std::fabs(spineOffset.x) + std::fabs(spineOffset.y) + std::fabs(spineOffset.z), 0.25f);
        ExpectVec(hairOffset, Scale(spineOffset, gain - 1.0f), 1e-4f, "gain " + std::to_string(gain));
    }
    // With the sub-chain input off the lists are not driven.
    DynSwayManager manager;
    Build(manager, {WithLists()});
    manager.reactionPoints[0].flags = 0;
    manager.pendingHit = Offer(0, 1.0f);
    manager.hitPending = 1;
    Frame(manager);
    auto* hair = static_cast<DynSubChain*>(manager.Body(0)->List(0).At(0));
    ExpectVec(hair->points.Spring(0).Offset(), kVec4Zero, 0.0f, "input off");
    EXPECT_FALSE(hair->points.Moving());
}

TEST_F(DynSwayManagerTest, DebugDrawingShowsLiveHitsAsSpheresThenEachBodysNodeCross)
{
    DynSwayManager manager;
    Build(manager, {SwayParamRecord()});
    manager.Insert(Blow(0, {0.0f, 3.0f, 0.0f, 1.0f}, {0, 0, 1, 0}));
    RecordingDynLines lines;
    manager.DrawDebug(model);
    // Ten rings of nine segments around the hit, then SPINE's two lines of 2 x half size.
    ASSERT_EQ(lines.segments.size(), 90u + 2u);
    for (size_t i = 0; i < 90; ++i)
        ASSERT_EQ(lines.segments[i].colour, 0xFF00FFFFu) << i;
    const RecordingDynLines::Segment& red = lines.segments[90];
    const RecordingDynLines::Segment& green = lines.segments[91];
    EXPECT_EQ(red.colour, 0xFF0000FFu);
    EXPECT_EQ(green.colour, 0x00FF00FFu);
    EXPECT_NEAR(red.x0, 2.0f, 1e-5f);
    EXPECT_NEAR(red.x1, -2.0f, 1e-5f);
    EXPECT_NEAR(red.y0, -2.0f, 1e-5f);
    EXPECT_NEAR(green.y0, 0.0f, 1e-5f);
    EXPECT_NEAR(green.y1, -4.0f, 1e-5f);
}

} // namespace
