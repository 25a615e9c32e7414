// Controller sheets: the weight map, the row spacing, the cross-row coupling with its ring weights, the
// solve order strand by strand, and a scaled parent given back its matrices for a sheet of more nodes than
// a fixed save buffer of 26 would hold.
#include "DynControllerFixture.h"

namespace {

using DynControllerSheetTest = DynControllerFixture;

// The expected weights follow base + (1 - base) * ((1 - mix) * row + mix * column). For base and
// mix 0.5, row 0 and column 1 this is 0.5 + 0.5 * (0.5 * 1 + 0.5 * 2/3) = 0.9167. So mix 0 uses
// the row profile alone, mix 1 the column profile alone, and base is the lowest weight possible.
TEST_F(DynControllerSheetTest, TheWeightMapMixesTheRowAndColumnProfilesOfAThreeByFourSheet)
{
    // Row profile of three rows: 1, 0, 1; column profile of four columns: 1, 2/3, 1/3, 0.
    struct Case {
        float base;
        float mix;
        float weights[3][4];
    };
    const Case cases[] = {
        {0.0f, 0.0f, {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
        {0.0f, 1.0f, {{1, 0.6666667f, 0.3333333f, 0}, {1, 0.6666667f, 0.3333333f, 0}, {1, 0.6666667f, 0.3333333f, 0}}},
        {0.5f, 0.5f, {{1, 0.9166667f, 0.8333333f, 0.75f}, {0.75f, 0.6666667f, 0.5833333f, 0.5f}, {1, 0.9166667f, 0.8333333f, 0.75f}}},
    };
    Strands(3, 4);
    for (const Case& c : cases) {
        SheetBodyParamRecord params;
        params.nodeCount = 5;
        params.weightBase = c.base;
        params.weightMix = c.mix;
        DynControllerSheet sheet;
        SetupSheet(sheet, params, 3, {DynControllerDesc()});
        ASSERT_EQ(sheet.ControllerCount(), 12);
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t col = 0; col < 4; ++col) {
                // Controllers are numbered strand by strand, tip first, so (r, col) sits at r * 4
                // + col.
                EXPECT_NEAR(sheet.WeightA(r * 4 + col), c.weights[r][col], 1.0e-6f)
                    << c.base << " " << c.mix << " (" << r << ", " << col << ")";
                // The map goes into weight A alone; weight B keeps its full value.
                EXPECT_EQ(sheet.WeightB(r * 4 + col), 1.0f);
            }
    }
    // One row and one column sit at the profiles' first values.
    EXPECT_FLOAT_EQ(DynSheetWeight(0, 1, 0, 1, 0.0f, 0.5f), 1.0f);
}

// Controller r receives, for each ring k, 0.5 to the power k times the sum of both blocks of
// controllers r - k and r + k. Controller 0 has neighbours on one side only: 0.5 * 22 + 0.25 * 33
// = 19.25. Controller 2 has all four: 0.5 * 66 + 0.25 * 66 = 49.5.
TEST_F(DynControllerSheetTest, RingsCoupleControllersAcrossRowsWithTheRingWeightToThePowerOfTheRing)
{
    Strands(5, 1);
    ChainLinkParam desc = DynControllerDesc();
    desc.attachPasses = 2;
    desc.attachDecay = 0.5f;
    SheetBodyParamRecord params;
    // Two nodes make one controller per strand, so the controller index is also the row.
    params.nodeCount = 2;
    DynControllerSheet sheet;
    SetupSheet(sheet, params, 5, {desc});
    ASSERT_EQ(sheet.ControllerCount(), 5);
    // Controller r's link and applied blocks carry r + 1 and 10 (r + 1) in their first rows.
    for (int32_t r = 0; r < 5; ++r) {
        ChainLink& link = sheet.Controller(r);
        // The two blocks differ by a factor of ten and add up to 11 (r + 1), so leaving either out
        // would change the sums below.
        link.accumulated[0] = {float(r + 1), 0.0f, 0.0f, 0.0f};
        link.recorded[0] = {float(10 * (r + 1)), 0.0f, 0.0f, 0.0f};
        link.received[1] = {99.0f, 0.0f, 0.0f, 0.0f}; // cleared before the sums
    }
    // Called directly and not through Step, so the blocks filled above are the whole input.
    sheet.Couple();
    // Ring 1 at weight 0.5, ring 2 at 0.25; a ring outside the sheet adds nothing.
    const float expected[5] = {0.5f * 22 + 0.25f * 33, 0.5f * (11 + 33) + 0.25f * 44, 0.5f * (22 + 44) + 0.25f * (11 + 55),
                               0.5f * (33 + 55) + 0.25f * 22, 0.5f * 44 + 0.25f * 33};
    for (int32_t r = 0; r < 5; ++r) {
        EXPECT_FLOAT_EQ(sheet.Controller(r).received[0].x, expected[r]) << r;
        // The second rows of the source blocks were not filled, so zero here means that the stale
        // 99 was dropped and not added to.
        EXPECT_EQ(sheet.Controller(r).received[1].x, 0.0f) << r;
    }
}

// The fixture hangs its strands one unit apart, which is the spacing expected of three rows. A
// single row has no neighbour to measure to and must give 0.
TEST_F(DynControllerSheetTest, OneStrandHasNoRowSpacingAndNoCouplingWhileRowsAreMeasuredApart)
{
    struct Case {
        int32_t strands;
        float spacing;
    };
    const Case cases[] = {{1, 0.0f}, {3, 1.0f}};
    for (const Case& c : cases) {
        ResetModel();
        Strands(c.strands, 2);
        ChainLinkParam desc = DynControllerDesc();
        // Three rings at full weight, so a coupling that wrongly counted the strand itself as a
        // neighbour would show clearly.
        desc.attachPasses = 3;
        desc.attachDecay = 1.0f;
        SheetBodyParamRecord params;
        params.nodeCount = 3;
        DynControllerSheet sheet;
        SetupSheet(sheet, params, c.strands, {desc});
        ASSERT_EQ(sheet.Rows(), c.strands);
        EXPECT_STREQ(sheet.GetName(), "S0C0") << "a sheet is named by its first strand";
        for (int32_t i = 0; i < sheet.ControllerCount(); ++i)
            sheet.Controller(i).recorded[0] = kVec4One;
        sheet.Step(model);
        EXPECT_FLOAT_EQ(sheet.RowSpacing(), c.spacing);
        if (c.strands == 1) {
            EXPECT_EQ(sheet.Controller(0).received[0].x, 0.0f) << "no other row to couple with";
        }
    }
}

// Controllers are solved from the highest index to 0, that is strand 1 before strand 0. Index 2 is
// the tip S1C0, and the next lower index, 1, is S0C1 on the other strand. Its write must have no
// stop, where a plain index - 1 would have named that node.
TEST_F(DynControllerSheetTest, EachStrandIsSolvedFromItsRootToItsTipWithNoNeighbourAcrossStrands)
{
    Strands(2, 2);
    SheetBodyParamRecord params;
    params.nodeCount = 3;
    DynControllerSheet sheet;
    SetupSheet(sheet, params, 2, {DynControllerDesc()});
    sheet.Step(model);
    struct Written {
        const char* node;
        const char* stop;
    };
    const Written expected[] = {{"S1R", "S1C0"}, {"S1C1", nullptr}, {"S0R", "S0C0"}, {"S0C1", nullptr}};
    ASSERT_EQ(model.writes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(model.writes[i].node, Index(expected[i].node)) << i;
        EXPECT_EQ(model.writes[i].stop, expected[i].stop != nullptr ? Index(expected[i].stop) : -1) << i;
    }
}

TEST_F(DynControllerSheetTest, AScaledParentOfManyStrandNodesGetsItsMatricesBackAfterTheStep)
{
    // Three strands of ten controllers: 33 nodes to save, more than a fixed buffer of 26 would hold.
    Matrix44 scaledHips = Offset(0.0f, 10.0f, 0.0f);
    // Scales the three axis rows evenly and leaves row 3, the offset from ROOT, at its old value.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            scaledHips.m[r][k] *= 2.0f;
    model.nodes[size_t(hips)].local = scaledHips;
    model.Recompose();
    Strands(3, 10);
    SheetBodyParamRecord params;
    params.nodeCount = 11;
    DynControllerSheet sheet;
    SetupSheet(sheet, params, 3, {DynControllerDesc()});
    ASSERT_EQ(sheet.ControllerCount(), 30);
    // Taken after the strands are added and before the step, so every node, the parent included,
    // has a value to be compared with.
    std::vector<Vec4> translations;
    for (const FakeNodeTreeModel::Node& node : model.nodes)
        translations.push_back(node.local.Row(3));
    sheet.Step(model);
    // Without a scale there would be nothing to restore, and the comparisons below would say
    // nothing about the saved matrices.
    ASSERT_TRUE(sheet.Scaled());
    EXPECT_FLOAT_EQ(sheet.ScaleValue(), 2.0f);
    ASSERT_FALSE(model.writes.empty());
    EXPECT_EQ(model.writes.front().node, hips) << "the parent is unscaled first";
    EXPECT_EQ(model.writes.front().stop, hips);
    // Exact equality asks for the saved matrix itself; dividing by the scale and multiplying again
    // could leave rounding errors.
    EXPECT_TRUE(model.nodes[size_t(hips)].local == scaledHips) << "and given its matrix back";
    // Offsets alone are compared, because the solver may turn the strand nodes but must leave
    // their distances from their parents as they were.
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const Vec4 t = model.nodes[i].local.Row(3);
        EXPECT_NEAR(t.x, translations[i].x, 1.0e-5f) << model.nodes[i].name;
        EXPECT_NEAR(t.y, translations[i].y, 1.0e-5f) << model.nodes[i].name;
        EXPECT_NEAR(t.z, translations[i].z, 1.0e-5f) << model.nodes[i].name;
    }
}

// One bad strand stops the whole sheet: S0C0 exists in the second case, yet no controllers are
// made for it either.
TEST_F(DynControllerSheetTest, AMissingStrandNameOrStrandTableLeavesTheSheetStill)
{
    Strands(2, 2);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> entries;
    };
    SheetBodyParamRecord params;
    params.nodeCount = 3;
    const Bytes desc = DynControllerTable({DynControllerDesc()});
    const Case cases[] = {
        {"strand table missing", {{"sheetPrm", params.Build()}, {"strandDesc", desc}}},
        {"a strand the model lacks",
         {{"sheetPrm", params.Build()}, {"strandNames", DynStrandTable({"S0C0", "NOPE"})}, {"strandDesc", desc}}},
        {"description table missing", {{"sheetPrm", params.Build()}, {"strandNames", DynStrandTable({"S0C0"})}}},
    };
    for (const Case& c : cases) {
        model.writeCount = 0;
        DynControllerSheet sheet;
        // SetupSheet always packs all three tables, so these incomplete packs go straight to
        // Setup.
        Setup(sheet, Pack(c.entries), "sheetPrm");
        EXPECT_EQ(sheet.ControllerCount(), 0) << c.what;
        sheet.Step(model);
        EXPECT_EQ(model.writeCount, 0) << c.what;
    }
}

} // namespace
