// The built-in interface texts: the table of each language, and texts the system font can draw.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    void TearDown() override { GameSystem.gameLanguage = saved; }
    const int32_t saved = GameSystem.gameLanguage;
};

TEST_F(LocalizedTextTest, TheLanguagePicksTheTable)
{
    const struct {
        int32_t language;
        const char* const* table;
    } cases[] = {{0, kLocalizedOwn},     {1, kLocalizedEnglish},  {2, kLocalizedGerman},  {3, kLocalizedFrench},
                 {4, kLocalizedSpanish}, {5, kLocalizedItalian},  {6, kLocalizedEnglish}, {7, kLocalizedEnglish},
                 {8, kLocalizedEnglish}, {-1, kLocalizedEnglish}};
    for (const auto& c : cases) {
        GameSystem.gameLanguage = c.language;
        EXPECT_EQ(GetLocalizedText(5), c.table[5]) << c.language;
        EXPECT_EQ(GetLocalizedText(399), c.table[399]) << c.language;
        EXPECT_STREQ(GetLocalizedText(400), "") << c.language;
        EXPECT_STREQ(GetLocalizedText(-1), "") << c.language;
    }
    GameSystem.gameLanguage = 1;
    EXPECT_STREQ(GetLocalizedText(8), "NO ") << "padding blanks are kept";
    EXPECT_STREQ(GetLocalizedText(12), ":SELECT   ");
    EXPECT_STREQ(GetLocalizedText(32), "SAVING");
    GameSystem.gameLanguage = 0;
    EXPECT_STRNE(GetLocalizedText(69), kLocalizedEnglish[69]) << "language 0 has terms of its own";
    EXPECT_STREQ(GetLocalizedText(32), kLocalizedEnglish[32]);
    GameSystem.gameLanguage = 2;
    EXPECT_STREQ(GetLocalizedText(5), "~011BERSCHREIBEN?") << "an accented capital is an image word";
}

TEST_F(LocalizedTextTest, EveryTextIsOneTheSystemFontDraws)
{
    for (const char* const* table :
         {kLocalizedOwn, kLocalizedEnglish, kLocalizedGerman, kLocalizedFrench, kLocalizedSpanish, kLocalizedItalian}) {
        for (int32_t i = 0; i < kLocalizedTextCount; ++i) {
            ASSERT_NE(table[i], nullptr) << i;
            const std::string text = table[i];
            for (size_t at = 0; at < text.size(); ++at) {
                const unsigned char c = static_cast<unsigned char>(text[at]);
                if (c == '~') {
                    ASSERT_LT(at + 3, text.size()) << text;
                    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
                                std::isdigit(static_cast<unsigned char>(text[at + 2])) &&
                                std::isdigit(static_cast<unsigned char>(text[at + 3])))
                        << "an image word is three digits: " << text;
                    const int word = std::stoi(text.substr(at + 1, 3));
                    EXPECT_TRUE(word <= 25 || (word >= 200 && word <= 211)) << text;
                    at += 3;
                } else {
                    EXPECT_TRUE(c >= 0x20 && c <= 0x5F) << "not in the system font: " << text;
                }
            }
        }
    }
}

} // namespace
