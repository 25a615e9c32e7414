// The bone-effect key rules read from the data pack's text item: each kind of line becomes its rule in
// order, and a table with a malformed line is refused whole, naming the line.
#include <gtest/gtest.h>

#include "game2/model/BoneEffectKeyTable.h"

namespace {

// Feeds bone-effect key tables as text to the parser and checks the result from both ends: the
// rules the table holds and the keys GetBoneEffectKey draws from them. This sample is shared by
// both tests, once as the input under test and once as good content that a refused table must
// displace. It mixes CRLF and LF endings, a comment, a blank line, a tab, repeated spaces and a
// last line without a line end, so all of these have to be accepted.
constexpr const char* kTable = "# bosses\r\n"
                               "kind 18 boss18\r\n"
                               "kind 19 BOSSX_COLX -\r\n"
                               "kind 19 BOSSA boss19a\r\n"
                               "kind 19 boss19\n"
                               "\n"
                               "exact EPIP1 pipe1\n"
                               "\tprefix  KELA   kel2\n"
                               "prefix KEL kel\n"
                               "resource OBJ_DOOR door\n"
                               "tuned b story2\n"
                               "exact NOKEY -";

TEST(BoneEffectKeyTable, ReadsEachRuleInOrderAndTheKeysFollowThem)
{
    BoneEffectKeyTable table;
    std::string error;
    ASSERT_TRUE(table.Parse(kTable, &error)) << error;
    // Twelve lines give nine rules: the comment and the blank line give none, and the tuned line
    // fills TunedKeyB instead of the rule list.
    ASSERT_EQ(table.Rules().size(), 9u);
    EXPECT_EQ(table.Rules()[0].match, BoneEffectKeyRule::kOwnerKind);
    EXPECT_EQ(table.Rules()[0].kind, 18);
    EXPECT_EQ(table.Rules()[0].name, nullptr);
    EXPECT_EQ(table.TunedKeyA(), nullptr) << "a tuned line the table lacks names nothing";
    EXPECT_STREQ(table.TunedKeyB(), "story2");

    struct Case {
        const char* name;
        int32_t kind;
        const char* resource;
        const char* key;
    } cases[] = {
        {"ANY", 18, nullptr, "boss18"},   {"BOSSA", 19, nullptr, "boss19a"}, {"BOSSB", 19, nullptr, "boss19"},
        {"EPIP1", 0, nullptr, "pipe1"},   {"KELA1", 0, nullptr, "kel2"},     {"KELB1", 0, nullptr, "kel"},
        {"XYZ", 0, "OBJ_DOOR", "door"},   {"NOKEY", 0, nullptr, nullptr},    {"XYZ", 0, nullptr, nullptr},
        {"KEL_COL", 0, nullptr, nullptr},
    };
    // Order shows in KELA1, which both prefix rules match and the earlier one wins. KEL_COL
    // matches the prefix KEL too, but a collision model gets no key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = GetBoneEffectKey(table.Rules(), c.name, c.kind, c.resource);
        EXPECT_STREQ(key != nullptr ? key : "(none)", c.key != nullptr ? c.key : "(none)");
    }
}

TEST(BoneEffectKeyTable, RefusesATableWithAMalformedLineWhole)
{
    // 99999999999 does not fit a 32-bit kind, and the 41-letter key fails with the same message as
    // one with a capital. A tuned key may not be "-", unlike the key of a rule.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"exact A a\nfoo B b\n", "line 2: unknown rule"},
        {"kind x key\n", "line 1: the kind is not a whole number"},
        {"kind 99999999999 key\n", "line 1: the kind is not a whole number"},
        {"kind 1\n", "line 1: a kind rule takes a kind, an optional model name and a key"},
        {"exact A\n", "line 1: a name rule takes a name and a key"},
        {"exact A b c d e\n", "line 1: too many words"},
        {"exact A Key\n", "line 1: the key is not lower-case letters and digits, nor \"-\""},
        {"exact A keytoolongkeytoolongkeytoolongkeytoolongx\n",
         "line 1: the key is not lower-case letters and digits, nor \"-\""},
        {"exact A\x01 key\n", "line 1: the name is empty, too long or holds a control byte"},
        {"tuned c story\n", "line 1: a tuned line takes a or b and a key"},
        {"tuned a\n", "line 1: a tuned line takes a or b and a key"},
        {"tuned a story -\n", "line 1: a tuned line takes a or b and a key"},
        {"tuned a -\n", "line 1: the key is not lower-case letters and digits"},
        {"tuned a Story\n", "line 1: the key is not lower-case letters and digits"},
        {"tuned a one\ntuned b two\ntuned a three\n", "line 3: a tuned key is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BoneEffectKeyTable table;
        // Filling the table first gives the refusal something to clear; a new table would show
        // empty rules and a null tuned key anyway.
        ASSERT_TRUE(table.Parse(kTable, nullptr));
        std::string error;
        EXPECT_FALSE(table.Parse(c.text, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(table.Rules().empty()) << "nothing of a refused table is kept";
        EXPECT_EQ(table.TunedKeyB(), nullptr);
    }
}

} // namespace
