// The operator builder: which operators each group type makes and in what order, the floors' heights, the
// one-sided slab of type 16, groups added to a list that already holds operators, and the sheet's outside
// operator taking its reach from the node planes.
#include <cmath>
#include <vector>

#include "DynOperatorFixture.h"
#include "game2/dynamics/DynLegOperators.h"
#include "game2/dynamics/DynOutsideColliders.h"
#include "game2/dynamics/DynPlaneOperators.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own while Desc and
// SetValue come from the base class.
class DynColliderBuilderTest : public DynOperatorFixture {};

// Flattens a list to its kinds in list order, so one vector comparison checks number, identity and
// order together.
std::vector<int32_t> KindsOf(const DynColliderList& list)
{
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < list.Count(); ++i)
        kinds.push_back(list.At(i)->GetKind());
    return kinds;
}

TEST_F(DynColliderBuilderTest, EachGroupTypeMakesItsOperatorsInOrderWithTheirFloorHeight)
{
    // Stands for "no floor in the list". The floor heights in the table are all positive, so -1
    // cannot be mistaken for one of them.
    constexpr float kNone = -1.0f;
    struct Case {
        int32_t type;
        std::vector<int32_t> kinds;
        int32_t capacity;
        float floor; // the kind-5 operator's height: E 1, F 2, G 3, H 4
    };
    // Capacity equals the number of operators made, except that a type making none still succeeds
    // with a capacity of 1, as types 3, 38 and -4 do. The floors of types 32 and 37 stand at 0.2,
    // which none of the four values could give, so that height does not come from the description.
    const Case cases[] = {
        {1, {1}, 1, kNone},         {2, {2}, 1, kNone},          {3, {}, 1, kNone},         {4, {4}, 1, kNone},
        {5, {5}, 1, 1.0f},          {6, {6}, 1, kNone},          {7, {}, 1, kNone},         {8, {8}, 1, kNone},
        {9, {9}, 1, kNone},         {10, {10}, 1, kNone},        {11, {11}, 1, kNone},      {12, {12}, 1, kNone},
        {13, {}, 1, kNone},         {14, {14}, 1, kNone},        {15, {14}, 1, kNone},      {16, {14, 4}, 2, kNone},
        {17, {17}, 1, kNone},       {18, {18}, 1, kNone},        {19, {19}, 1, kNone},      {20, {20}, 1, kNone},
        {21, {21}, 1, kNone},       {22, {1, 1}, 2, kNone},      {23, {9, 5}, 2, 3.0f},     {24, {9, 5, 13}, 3, 3.0f},
        {25, {10, 5}, 2, 3.0f},     {26, {8, 5}, 2, 4.0f},       {27, {17, 5}, 2, 4.0f},    {28, {14, 5}, 2, 3.0f},
        {29, {2, 5}, 2, 3.0f},      {30, {17, 2, 5}, 3, 4.0f},   {31, {1, 5}, 2, 3.0f},     {32, {9, 2, 5}, 3, 0.2f},
        {33, {18, 5}, 2, 4.0f},     {34, {9, 1, 5}, 3, 3.0f},    {35, {2, 1}, 2, kNone},    {36, {2, 1, 5}, 3, 3.0f},
        {37, {4, 5}, 2, 0.2f},      {38, {}, 1, kNone},          {-4, {}, 1, kNone},
    };
    FakeOperatorBody body(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DynOperatorDesc desc = Desc(c.type, body);
        // Four different values show which slot a floor read: type 5 must give 1, from slot 0, and
        // type 26 must give 4, from slot 3.
        for (int k = 0; k < 4; ++k)
            SetValue(desc, k, float(k + 1));
        DynColliderList list;
        EXPECT_TRUE(DynColliderBuilder::Build(list, desc));
        EXPECT_EQ(KindsOf(list), c.kinds);
        EXPECT_EQ(list.Capacity(), c.capacity);
        auto* floor = static_cast<DynFloor*>(list.FindByKind(DynFloor::kFloorKind));
        EXPECT_EQ(floor != nullptr ? floor->height : kNone, c.floor);
    }
}

// Zero is refused outright, unlike 38 or -4 in the table above, which build nothing but return
// true.
TEST_F(DynColliderBuilderTest, TypeZeroAndADescriptionWithoutItsBodyLeaveTheListAsItWas)
{
    FakeOperatorBody body(1, 2);
    DynColliderList list;
    // The list starts with one operator so that a refused build which emptied or enlarged it would
    // show.
    ASSERT_TRUE(DynColliderBuilder::Build(list, Desc(5, body)));
    EXPECT_FALSE(DynColliderBuilder::Build(list, Desc(0, body)));
    DynOperatorDesc orphan = Desc(9, body);
    orphan.body = nullptr;
    EXPECT_FALSE(DynColliderBuilder::Build(list, orphan));
    EXPECT_EQ(KindsOf(list), std::vector<int32_t>{5});
    EXPECT_EQ(list.Capacity(), 1);
}

// The side code picks the slab's bounds along A: codes 0 and 3 leave it open below zero, 1 and 2
// open above zero, and 4 and 5 close it to 0..0. B stays open both ways whatever the code.
TEST_F(DynColliderBuilderTest, TypeSixteenPutsALegPlaneOnNodeZeroThenASlabOpenToOneSideByItsSideCode)
{
    // The largest finite float, used as the bound of an open side.
    constexpr float kMax = 3.4028235e38f;
    struct Case {
        int32_t c;
        float upperA, lowerA, upperB;
    };
    const Case cases[] = {{0, 0.0f, -kMax, kMax}, {3, 0.0f, -kMax, kMax}, {1, kMax, 0.0f, kMax},
                          {2, kMax, 0.0f, kMax},  {4, 0.0f, 0.0f, kMax},  {5, 0.0f, 0.0f, kMax}};
    FakeOperatorBody body(1, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        DynOperatorDesc desc = Desc(16, body);
        desc.c = c.c;
        DynColliderList list;
        ASSERT_TRUE(DynColliderBuilder::Build(list, desc));
        // The count has to hold before At(1) is read and cast to a slab below.
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.At(0)->firstNode, 0);
        EXPECT_EQ(list.At(0)->lastNode, 0);
        auto* slab = static_cast<DynNodeSlab*>(list.At(1));
        EXPECT_EQ(slab->upperA, c.upperA);
        EXPECT_EQ(slab->lowerA, c.lowerA);
        EXPECT_EQ(slab->upperB, c.upperB);
        EXPECT_EQ(slab->lowerB, -kMax);
        EXPECT_EQ(slab->firstNode, -1) << "the range binds only the leg plane";
    }
}

// Three rows of two nodes give records 0 to 5 row by row, so record 2 is the first node of the
// middle row and record 5 the last node of the last row.
TEST_F(DynColliderBuilderTest, ASheetsOutsideOperatorReachesAsFarAsTheFirstNodePlaneOfItsList)
{
    FakeOperatorBody body(3, 2);
    DynColliderList list;
    ASSERT_TRUE(DynColliderBuilder::Build(list, Desc(21, body)));
    auto* sheet = static_cast<DynOutsideSheetSphere*>(list.FindByKind(DynOutsideSheetSphere::kKind));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->reach, -1.0f) << "no node planes yet: no stop";

    // A second group adds node planes after it; the sheet's row profile puts node (0, 0) at distance 0.
    DynOperatorDesc planes = Desc(1, body);
    SetValue(planes, 0, 0.5f);
    // The sheet pointer taken above is read again after this build, so adding a group must leave
    // the operators already in the list at their addresses.
    ASSERT_TRUE(DynColliderBuilder::Build(list, planes));
    EXPECT_EQ(KindsOf(list), (std::vector<int32_t>{21, 1}));
    auto* nodePlanes = static_cast<DynNodePlanes*>(list.FindByKind(DynNodePlanes::kKind));
    EXPECT_EQ(nodePlanes->Record(0)->distance, 0.0f);
    EXPECT_EQ(nodePlanes->Record(2)->distance, 0.5f) << "the middle row takes the whole value";
    EXPECT_EQ(nodePlanes->Record(5)->distance, 0.0f);
    // The expected reach is minus 0.0, which compares equal to 0.0 and also passes the >= 0 check,
    // so a distance of zero still counts as a stop, unlike the initial -1.
    EXPECT_EQ(sheet->reach, -nodePlanes->Record(0)->distance);
    EXPECT_TRUE(sheet->reach >= 0.0f) << "the stop plane is armed";

    // With one row the group takes no value: every plane sits at its node.
    FakeOperatorBody strand(1, 3);
    DynColliderList single;
    ASSERT_TRUE(DynColliderBuilder::Build(single, [&] {
        DynOperatorDesc d = Desc(1, strand);
        SetValue(d, 0, 0.5f);
        return d;
    }()));
    EXPECT_EQ(static_cast<DynNodePlanes*>(single.At(0))->Record(1)->distance, 0.0f);
}

} // namespace
