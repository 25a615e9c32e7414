/*
 * Checks how file names for model and texture parts are built from packed item codes, and how such
 * a name is matched against a list. The two helpers pass a 32-byte buffer to the PlayerPart
 * writers and return the text as a string, so the expectations compare contents and not pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game2/player/PlayerPartNames.h"
#include "support/game2/PlayerItemCode.h"

namespace {


std::string ModelFile(uint32_t code, bool cutscene)
{
    char buffer[32];
    PlayerPart::ModelFileName(buffer, sizeof buffer, code, cutscene);
    return buffer;
}

std::string Texture(uint32_t code)
{
    char buffer[32];
    PlayerPart::TextureFileName(buffer, sizeof buffer, code);
    return buffer;
}

TEST(PlayerPartNames, NamesComeFromTheCodesLetterVariantModelAndTexture)
{
    struct Case {
        uint32_t code;
        const char* game;
        const char* cutscene;
        const char* texture;
    };
    // In the first row variant 0 and model 6 give "06", and the cutscene name puts 1 in the
    // variant's place, "16". The model number is not padded, while the texture number fills three
    // digits: variant 1 with texture 42 ends in "1042".
    const Case cases[] = {
        {PlayerItemCode(18, 2, 0, 6, 6), "CHR/KELJ06.GM2", "DEMO/KELJ16.GM2", "CHR/KELJ0006.BIN"},
        {PlayerItemCode(1, 7, 1, 15, 1023), "CHR/KELT115.GM2", "DEMO/KELT115.GM2", "CHR/KELT11023.BIN"},
        {PlayerItemCode(1, 1, 1, 0, 42), "CHR/KELG10.GM2", "DEMO/KELG10.GM2", "CHR/KELG1042.BIN"},
        {PlayerItemCode(18, 0, 1, 6, 6), "CHR/KEL", "DEMO/KEL", "CHR/KEL"},   // no letter ends the name
        {PlayerItemCode(18, 24, 0, 6, 6), "CHR/KEL", "DEMO/KEL", "CHR/KEL"},  // outside the letter table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelFile(c.code, false), c.game);
        EXPECT_EQ(ModelFile(c.code, true), c.cutscene);
        EXPECT_EQ(Texture(c.code), c.texture);
    }
    EXPECT_EQ(PlayerPart::GetLetter(PlayerItemCode(0, 5, 0, 0, 0)), 'B');
    // With all bits set the result is still 1023, the largest ten-bit value, so neighbouring
    // fields do not leak in.
    EXPECT_EQ(PlayerPart::GetTextureNumber(0xFFFFFFFFu), 1023u);

    // Eight bytes hold seven characters and the terminator, so the letter and everything after it
    // are dropped.
    char small[8];
    PlayerPart::TextureFileName(small, sizeof small, PlayerItemCode(18, 2, 0, 6, 6));
    EXPECT_STREQ(small, "CHR/KEL") << "cut to the buffer";
}

TEST(PlayerPartNames, ANameMatchesAListEntryOnlyUpToItsFirstDot)
{
    const char* const both[] = {"AB", "ABC"};
    const char* const longer[] = {"ABCD"};
    const char* const withDot[] = {"AB.C"};
    EXPECT_TRUE(NameListContains("ABC.GM2", 2, both));
    EXPECT_FALSE(NameListContains("ABC.GM2", 1, longer));
    EXPECT_FALSE(NameListContains("ABC", 2, both)) << "no dot";
    EXPECT_FALSE(NameListContains("AB.C.GM2", 1, withDot)) << "the text before the first dot only";
    EXPECT_TRUE(NameListContains("AB.C.GM2", 2, both));
    // The count bounds the search: with 0 even a list that holds "ABC" gives no match.
    EXPECT_FALSE(NameListContains("ABC.GM2", 0, both));
    EXPECT_FALSE(NameListContains(nullptr, 2, both));
}

} // namespace
