/*
 * Checks the parser that turns a material name into surface attributes. Each table row pairs a
 * name with the attributes it should give, and the loop parses the name and compares the two field
 * by field. Letters may take the characters after them, so the position of a letter decides
 * whether it counts. A last check covers a name the parser refuses.
 */
#include <gtest/gtest.h>

#include "game2/stage/SurfaceAttr.h"

namespace {

TEST(SurfaceAttr, LettersAndTheirFollowersSetTheirFields)
{
    struct Case {
        const char* name;
        SurfaceAttr want; // from the defaults
    };
    // Each row states just the fields that leave their defaults, so a letter that also touched
    // another field would fail its row.
    auto with = [](auto change) {
        SurfaceAttr a;
        change(a);
        return a;
    };
    // E12F3 splits into E with 12, giving effect 12, and F with 3, giving kind 3. SNBATC gives
    // plain defaults although N and B count elsewhere.
    const Case cases[] = {
        {"E12F3", with([](SurfaceAttr& a) { a.effect = 12; a.kind = 3; })},
        {"FA", with([](SurfaceAttr& a) { a.kind = 10; })},
        {"FZ", with([](SurfaceAttr& a) { a.kind = 0; a.kindZ = 1; })},
        {"Fz", with([](SurfaceAttr& a) { a.kind = 0; a.kindZ = 1; })},
        {"Fx", with([](SurfaceAttr& a) { a.kind = 0; })},
        {"SUBE", with([](SurfaceAttr& a) { a.slide = 1; })},
        {"SNBATC", SurfaceAttr()},
        {"S7", with([](SurfaceAttr& a) { a.scale = 0.7f; })},
        {"SX", with([](SurfaceAttr& a) { a.scale = 0.5f; })},  // then X, a letter of its own
        {"SW", with([](SurfaceAttr& a) { a.scale = 0.5f; a.n = 1; a.w = 1; })},
        {"W", with([](SurfaceAttr& a) { a.n = 1; a.w = 1; })},
        {"N", with([](SurfaceAttr& a) { a.n = 1; })},
        {"ZKJB", with([](SurfaceAttr& a) { a.zk = 1; a.j = 1; a.b = 1; })},
        {"ZJ", with([](SurfaceAttr& a) { a.j = 1; })},           // Z with another follower takes one
        {"T2", with([](SurfaceAttr& a) { a.t = 2; })},
        {"T3B", with([](SurfaceAttr& a) { a.b = 1; })},          // T with another follower takes one
        {"EF3", with([](SurfaceAttr& a) {})},                    // E takes three: F3 is its followers
        {"E1", with([](SurfaceAttr& a) {})},                     // ends inside E's followers
        {"F", with([](SurfaceAttr& a) { a.kind = 0; })},
        {"XXXXXXXXW", SurfaceAttr()},                            // only 8 characters count
        {"LAMBERT2", with([](SurfaceAttr& a) { a.b = 1; })},     // E takes R and T with it
    };
    for (const Case& c : cases) {
        SurfaceAttr got;
        got.b = 7; // the parse starts from the defaults
        EXPECT_TRUE(SurfaceAttr::ParseMaterialName(got, c.name)) << c.name;
        EXPECT_EQ(got.kind, c.want.kind) << c.name;
        EXPECT_EQ(got.effect, c.want.effect) << c.name;
        EXPECT_FLOAT_EQ(got.scale, c.want.scale) << c.name;
        EXPECT_EQ(got.zk, c.want.zk) << c.name;
        EXPECT_EQ(got.j, c.want.j) << c.name;
        EXPECT_EQ(got.kindZ, c.want.kindZ) << c.name;
        EXPECT_EQ(got.b, c.want.b) << c.name;
        EXPECT_EQ(got.n, c.want.n) << c.name;
        EXPECT_EQ(got.w, c.want.w) << c.name;
        EXPECT_EQ(got.slide, c.want.slide) << c.name;
        EXPECT_EQ(got.t, c.want.t) << c.name;
    }

    SurfaceAttr lambert;
    // Set beforehand so that the 0 below proves a refused name still resets the output.
    lambert.w = 1;
    // LAMBERT2 is accepted above, so the refusal hangs on the last character too and not on the
    // prefix.
    EXPECT_FALSE(SurfaceAttr::ParseMaterialName(lambert, "LAMBERT1"));
    EXPECT_EQ(lambert.w, 0) << "left at the defaults";
    // The default kind is -1, which keeps it apart from the 0 that a bare F gives.
    EXPECT_EQ(lambert.kind, -1);
}

} // namespace
