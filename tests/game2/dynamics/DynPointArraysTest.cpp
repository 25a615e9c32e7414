// Chain set-up from chain tables: which records make a chain, which model nodes it takes, what each spring
// reads from its record, the frames captured in a node's axis order, and the chains that cannot be built.
#include <gtest/gtest.h>

#include <cmath>

#include "DynChainFixture.h"
#include "game2/dynamics/DynChainNodeDesc.h"
#include "support/engine/OsLogCapture.h"

namespace {

using DynPointArraysTest = DynChainFixture;

// A chain starts at any record, whatever its name, and runs on while the following names are
// exactly "null". It ends at the first other name or at the end of the table.
TEST_F(DynPointArraysTest, AChainTakesItsFirstRecordAndTheExactNullRecordsAfterIt)
{
    // In the near-miss cases a real "null" follows the misspelt one where possible, so skipping
    // the bad record instead of stopping would show up as a longer chain.
    const struct {
        const char* label;
        std::vector<std::string> names;
        uint8_t first;
        int32_t nodes;
    } cases[] = {
        {"two nulls, then another chain", {"HAIRB", "null", "null", "EAR", "null"}, 0, 3},
        {"the next chain", {"HAIRB", "null", "null", "EAR", "null"}, 3, 2},
        {"capitalised", {"HAIRB", "Null", "null"}, 0, 1},
        {"trailing blank", {"HAIRB", "null ", "null"}, 0, 1},
        {"longer name", {"HAIRB", "nullx"}, 0, 1},
        {"last record", {"EAR", "null", "HAIRB"}, 2, 1},
    };
    for (const auto& c : cases) {
        std::vector<DynChainRecordSpec> table;
        for (const std::string& name : c.names)
            table.push_back({name});
        Pack(table);
        DynBody body;
        EXPECT_TRUE(Build(body, c.first)) << c.label;
        EXPECT_EQ(body.points.NodeCount(), c.nodes) << c.label;
        // The counting routine is asked directly as well, on the same data, so that it and the
        // built chain cannot drift apart.
        EXPECT_EQ(CountDynChainNodes(body.points.Description().GetData(), int32_t(table.size()), c.first), c.nodes)
            << c.label;
    }
}

TEST_F(DynPointArraysTest, NodesClimbFromTheNamedNodeAndTheAnchorIsTheLastOnesParent)
{
    // Only the first record names a node; each "null" takes the parent of the node before it. The
    // axis codes all differ, which shows that every node reads its own record and that EAR's 7
    // stays out of this chain.
    Pack({{"HAIRB", 4}, {"null", 5}, {"null", 6}, {"EAR", 7}});
    DynBody three;
    ASSERT_TRUE(Build(three, 0));
    ASSERT_EQ(three.points.NodeCount(), 3);
    EXPECT_EQ(model.nodes[size_t(Index(three.points.Node(0)))].name, "HAIRB");
    EXPECT_EQ(model.nodes[size_t(Index(three.points.Node(1)))].name, "HAIRA");
    EXPECT_EQ(model.nodes[size_t(Index(three.points.Node(2)))].name, "HEAD");
    EXPECT_EQ(model.nodes[size_t(Index(three.points.Anchor()))].name, "NECK");
    EXPECT_EQ(three.points.Node(0).axisCode, 4);
    EXPECT_EQ(three.points.Node(2).axisCode, 6);
    // The links run from the named node up to the anchor, which ends the list with a null next.
    EXPECT_EQ(three.points.Node(0).next, &three.points.Node(1));
    EXPECT_EQ(three.points.Node(2).next, &three.points.Anchor());
    EXPECT_EQ(three.points.Anchor().next, nullptr);
    EXPECT_EQ(three.points.Anchor().axisCode, 6) << "the anchor takes the last node's code";
    EXPECT_EQ(three.GetNodes(), three.points.FirstRecord());
    EXPECT_EQ(three.AsBody(), static_cast<DynBodyFields*>(&three));
    EXPECT_EQ(three.GetKind(), 0);

    // The last record alone: a one-node chain anchored at the named node's parent.
    DynBody one;
    ASSERT_TRUE(Build(one, 3));
    ASSERT_EQ(one.points.NodeCount(), 1);
    EXPECT_EQ(model.nodes[size_t(Index(one.points.Node(0)))].name, "EAR");
    EXPECT_EQ(model.nodes[size_t(Index(one.points.Anchor()))].name, "HEAD");
}

TEST_F(DynPointArraysTest, SpringsReadTheirRecordsAndKeepTheDefaultsOfTheRest)
{
    // A spring that has read no record shows the defaults, so the values checked further down must
    // have come from the table.
    DynSpring plain;
    EXPECT_EQ(plain.gain1, 2.0f);
    EXPECT_EQ(plain.gain2, 1.0f);
    EXPECT_EQ(plain.altGain1, 2.0f);
    EXPECT_EQ(plain.altGain2, 1.0f);
    EXPECT_EQ(plain.stepLimit1, -1.0f);
    EXPECT_EQ(plain.altStepLimit1, -1.0f);
    EXPECT_EQ(plain.blend, 0.0f);
    EXPECT_EQ(plain.angles.first.epsilon, 0.000029f);
    EXPECT_EQ(plain.angles.second.epsilon, 0.000029f);
    EXPECT_EQ(plain.angles.first.angular, 0);
    EXPECT_EQ(plain.Offset().x, 0.0f);

    // The values in braces are the four gains and then the two step limits. All the gains differ,
    // so a swapped or shifted field would be noticed.
    DynChainRecordSpec first{"HAIRB", 0, 0.5f, {3.0f, 4.0f, 5.0f, 6.0f}, {0.25f, 0.75f}};
    DynChainRecordSpec second{"null", 2, 1.0f, {7.0f, 8.0f, 9.0f, 10.0f}, {-1.0f, 2.0f}};
    Pack({first, second});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    const DynSpring& a = body.points.Spring(0);
    EXPECT_EQ(a.gain1, 3.0f);
    EXPECT_EQ(a.gain2, 4.0f);
    EXPECT_EQ(a.altGain1, 5.0f);
    EXPECT_EQ(a.altGain2, 6.0f);
    EXPECT_EQ(a.stepLimit1, 0.25f);
    EXPECT_EQ(a.altStepLimit1, 0.75f);
    EXPECT_EQ(body.points.Spring(1).gain1, 7.0f);
    // This record pairs a first limit of -1 with a second of 2: a negative finite limit is
    // accepted, unlike a negative gain.
    EXPECT_EQ(body.points.Spring(1).altStepLimit1, 2.0f);
    EXPECT_EQ(body.points.Record(0).inputWeight, 0.5f);
    // The state of a freshly built body, before any step has run.
    EXPECT_EQ(body.points.moving, 0);
    EXPECT_EQ(body.nodeLimit, 10000);
    EXPECT_TRUE(body.previousInput.IsIdentity());
}

TEST_F(DynPointArraysTest, CapturesTheFramesInTheNodesAxisOrder)
{
    // HEAD turned a quarter about Y, so its rows are no longer the unit axes.
    Matrix44 turned;
    // The rows now read X = (0, 0, -1), Y = (0, 1, 0) and Z = (1, 0, 0), with the position in the
    // last row. Code 2 therefore expects -Z as (-1, 0, 0) for its third axis.
    turned.SetRows({0.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
                   {0.0f, 1.0f, 0.0f, 1.0f});
    model.nodes[4].local = turned;
    // Only the local matrix was changed, so the world frames must be recomputed before a chain
    // captures them.
    model.Recompose();
    const struct {
        int32_t code;
        Vec4 third, second, first;
    } cases[] = {
        // Code 0: first Z, second Y, third X, read from the rows.
        {0, {0.0f, 0.0f, -1.0f, 0.0f}, kVec4UnitY, {1.0f, 0.0f, 0.0f, 0.0f}},
        // Code 2: first X, second Y, third -Z.
        {2, {-1.0f, 0.0f, 0.0f, 0.0f}, kVec4UnitY, {0.0f, 0.0f, -1.0f, 0.0f}},
        // Codes above 16: the fixed axes whatever the rows.
        {17, kVec4UnitX, kVec4UnitY, kVec4UnitZ},
        {40, kVec4UnitX, kVec4UnitY, kVec4UnitZ},
    };
    for (const auto& c : cases) {
        Pack({{"HEAD", c.code}});
        DynBody body;
        ASSERT_TRUE(Build(body, 0));
        const DynChainNode& node = body.points.Node(0);
        for (const auto& [got, want] : {std::pair{node.worldThird, c.third}, {node.worldSecond, c.second},
                                        {node.worldFirst, c.first}}) {
            EXPECT_NEAR(got.x, want.x, 1e-6f) << c.code;
            EXPECT_NEAR(got.y, want.y, 1e-6f) << c.code;
            EXPECT_NEAR(got.z, want.z, 1e-6f) << c.code;
        }
        EXPECT_EQ(node.worldPosition.y, 4.0f) << c.code;
        EXPECT_EQ(node.worldPosition.w, 1.0f);
        // The rest frame is the local matrix as the model had it, reordered: writing it back restores it.
        // Fixed axes read no rotation from the node, so their rest frame keeps only its position.
        body.points.WriteRestPose(model);
        // For the fixed axes the expected matrix has no rotation but still holds HEAD's local
        // position (0, 1, 0).
        const Matrix44 rest = c.code < 17 ? turned : Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(model.nodes[4].local.m[r][k], rest.m[r][k], 1e-6f) << c.code << " " << r << k;
        // The model is shared by all cases, and the fixed-axis cases have just overwritten HEAD's
        // rotation. Without this, code 40 would start from an unturned node, where fixed axes and
        // axes read from the rows look alike.
        model.nodes[4].local = turned;
        model.Recompose();
    }
}

TEST_F(DynPointArraysTest, MeasuredChainsKnowTheirSegmentLengths)
{
    Pack({{"HAIRB"}, {"null"}, {"null"}});
    DynBody body;
    // The flag has to be set before the build, since the lengths are measured during set-up.
    body.points.measureLengths = 1;
    ASSERT_TRUE(Build(body, 0));
    EXPECT_EQ(body.points.Node(0).segmentLength, 1.0f);
    // HAIRB to HAIRA and HAIRA to HEAD are 1 each, which makes 2; HEAD to the anchor NECK is left
    // out.
    EXPECT_EQ(body.points.ChainLength(), 2.0f) << "the last node's segment to the anchor is not counted";

    DynBody unmeasured;
    ASSERT_TRUE(Build(unmeasured, 0));
    // A length of 0 here means not measured; the chain itself was built and has nodes.
    EXPECT_EQ(unmeasured.points.ChainLength(), 0.0f);
}

TEST_F(DynPointArraysTest, ChainsThatCannotBeBuiltStayEmptyAndSaySoOnce)
{
    // Record 2 of a two-record table is the first index past the end, and 255 is the highest a
    // byte can hold. A bad value in a later record refuses the whole chain, and the report names
    // that record rather than the first.
    const struct {
        const char* label;
        std::vector<DynChainRecordSpec> table;
        uint8_t record;
        const char* item;
        const char* says;
    } cases[] = {
        {"missing table", {}, 0, "chainTEST", "table \"chainTEST\", which is missing"},
        {"record past the table", {{"HAIRB"}, {"null"}}, 2, "chainTEST", "record 2 lies past table \"chain"},
        {"record far past the table", {{"HAIRB"}}, 255, "chainTEST", "record 255 lies past table \"chain"},
        {"no such node", {{"TAIL"}, {"null"}}, 0, "chainTEST", "no node \"TAIL\""},
        {"negative gain", {{"HAIRB", 0, 1.0f, {2.0f, -1.0f, 2.0f, 1.0f}}, {"null"}}, 0, "chainTEST", "non-finite gain"},
        {"NaN gain of a later node", {{"HAIRB"}, {"null", 0, 1.0f, {2.0f, 1.0f, NAN, 1.0f}}}, 0, "chainTEST",
         "record 1 of table \"chainTEST"},
        {"infinite gain", {{"HAIRB", 0, 1.0f, {INFINITY, 1.0f, 2.0f, 1.0f}}}, 0, "chainTEST", "non-finite gain"},
        {"NaN step limit", {{"HAIRB", 0, 1.0f, {2.0f, 1.0f, 2.0f, 1.0f}, {NAN, -1.0f}}}, 0, "chainTEST", "limit"},
        {"infinite other limit", {{"HAIRB", 0, 1.0f, {2.0f, 1.0f, 2.0f, 1.0f}, {-1.0f, -INFINITY}}}, 0, "chainTEST",
         "limit"},
    };
    for (const auto& c : cases) {
        Pack(c.table);
        DynBody body;
        OsLogCapture log;
        EXPECT_FALSE(Build(body, c.record, c.item)) << c.label;
        // This has to be an assertion that stops the test, because the next line reads the first
        // log entry.
        ASSERT_EQ(log.lines.size(), 1u) << c.label;
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << c.label << ": " << log.lines[0];
        EXPECT_EQ(body.points.NodeCount(), 0) << c.label;

        // An empty chain never touches the model.
        model.writes.clear();
        body.StepChain(model, true, kMatrix44Identity, 0);
        body.StepSingle(model, true, kVec4UnitX, 0);
        body.points.WriteRestPose(model);
        body.points.RefreshFrames(model);
        EXPECT_TRUE(model.writes.empty()) << c.label;
        EXPECT_EQ(body.points.moving, 0) << c.label;
    }

    // A reference to a table of another layout is no chain table, whatever its bytes.
    Pack({{"HAIRB"}});
    GameDataRef other;
    other.Open(pack, kBoneEffectManagerData, "otherTEST");
    // The table must really have opened; otherwise the refusal could come from a missing table
    // instead of its layout.
    ASSERT_NE(other.GetData(), nullptr);
    DynBody body;
    OsLogCapture log;
    EXPECT_FALSE(body.points.Setup(model, other, nullptr));
    EXPECT_EQ(log.Count("not a chain table"), 1u);
}

TEST_F(DynPointArraysTest, AChainLongerThanTheHierarchyEndsAtTheRoot)
{
    // Five records ask for five nodes, but the climb from SPINE runs out after ROOT. The last two
    // records are dropped and the build still succeeds.
    Pack({{"SPINE"}, {"null"}, {"null"}, {"null"}, {"null"}});
    DynBody body;
    ASSERT_TRUE(Build(body, 0));
    EXPECT_EQ(body.points.NodeCount(), 3) << "SPINE, HIPS, ROOT";
    // ROOT has no parent, so the anchor stands for no model node. Stepping must cope with that,
    // and it still makes three writes, as many as there are nodes.
    EXPECT_EQ(body.points.Anchor().node, nullptr);
    model.writes.clear();
    body.StepChain(model, true, kMatrix44Identity, 0);
    EXPECT_EQ(model.writes.size(), 3u);
}

TEST_F(DynPointArraysTest, CopiesRebuildTheOtherChainsNodesAndReleaseFreesEverything)
{
    Pack({{"HAIRB", 3}, {"null", 5}, {"EAR"}});
    DynBody source;
    ASSERT_TRUE(Build(source, 0));
    DynBody copy;
    // The copy refers to the same model nodes but links its own records. Links into the source
    // would dangle once the source is released.
    copy.points.CopyFrom(model, source.points);
    ASSERT_EQ(copy.points.NodeCount(), 2);
    EXPECT_EQ(copy.points.Node(1).node, source.points.Node(1).node);
    EXPECT_EQ(copy.points.Node(1).axisCode, 5);
    EXPECT_EQ(copy.points.Node(0).next, &copy.points.Node(1)) << "linked inside the copy";
    const GameDataSlot* slot = source.points.Description().slot;
    // Source and copy each hold a reference to the table.
    EXPECT_EQ(slot->references, 2);
    // Copying a chain onto itself must not release its nodes or table before reading them.
    copy.points.CopyFrom(model, copy.points);
    EXPECT_EQ(copy.points.NodeCount(), 2);

    copy.points.Release();
    EXPECT_EQ(copy.points.NodeCount(), 0);
    // The source still holds its reference, so the slot can be read here. Falling from 2 to
    // exactly 1 also shows that the self-copy left no extra reference behind.
    EXPECT_EQ(slot->references, 1);
    // After release the description points at no record, which is marked by index -1.
    EXPECT_EQ(copy.points.Description().recordIndex, -1);
}

} // namespace
