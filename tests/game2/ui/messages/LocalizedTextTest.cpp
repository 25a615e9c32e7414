// The built-in interface texts: the table of each language, the words the screens quote at their numbers, and
// texts the fonts can draw.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// The language is a global that every test here changes. The fixture is built anew for each test,
// so the value is read before the test body touches it and TearDown puts it back even after a
// failed assertion.
class LocalizedTextTest : public ::testing::Test {
protected:
    void TearDown() override { GameSystem.gameLanguage = saved; }
    const int32_t saved = GameSystem.gameLanguage;
};

TEST_F(LocalizedTextTest, TheLanguagePicksTheTable)
{
    // Languages 0 to 5 have a table each. The numbers 6, 7, 8 and -1 have none of their own and
    // fall back to English.
    const struct {
        int32_t language;
        const char* const* table;
    } cases[] = {{0, kLocalizedOwn},     {1, kLocalizedEnglish},  {2, kLocalizedGerman},  {3, kLocalizedFrench},
                 {4, kLocalizedSpanish}, {5, kLocalizedItalian},  {6, kLocalizedEnglish}, {7, kLocalizedEnglish},
                 {8, kLocalizedEnglish}, {-1, kLocalizedEnglish}};
    for (const auto& c : cases) {
        GameSystem.gameLanguage = c.language;
        // This compares addresses, not words: the function has to hand out the table's own entry.
        // Numbers 5 and 399 stand for an early entry and the last one.
        EXPECT_EQ(GetLocalizedText(5), c.table[5]) << c.language;
        EXPECT_EQ(GetLocalizedText(399), c.table[399]) << c.language;
        // A number just outside either end gives an empty text and not a null pointer, so a caller
        // can use the result as a string without a check.
        EXPECT_STREQ(GetLocalizedText(400), "") << c.language;
        EXPECT_STREQ(GetLocalizedText(-1), "") << c.language;
    }
    // The loop above ended with language -1, so the language is chosen again before single words
    // are read.
    GameSystem.gameLanguage = 1;
    EXPECT_STREQ(GetLocalizedText(8), "NO ") << "padding blanks are kept";
    EXPECT_STREQ(GetLocalizedText(12), ":SELECT   ");
    EXPECT_STREQ(GetLocalizedText(32), "SAVING");
    GameSystem.gameLanguage = 0;
    // Number 69 is missing from the quoted list further down, because that list holds only words
    // on which English and language 0 agree.
    EXPECT_STRNE(GetLocalizedText(69), kLocalizedEnglish[69]) << "language 0 has terms of its own";
    EXPECT_STREQ(GetLocalizedText(32), kLocalizedEnglish[32]);
}

// Every (number, English word) pair that the screens quote, as the English table and the table of language 0
// must hold it, padding blanks and image words included.
struct QuotedText {
    // The number passed to GetLocalizedText, from 0 to 399.
    int32_t index;
    const char* word;
};
// An entry has to hold for English and for language 0 alike. Numbers without an entry, such as 15
// to 30, are not compared with any word. The same word may stand at several numbers, as EXIT does
// at 35, 127 and 133, and each is checked by itself. Blanks count: number 8 is "NO " and number
// 156 is "NO".
const QuotedText kQuotedTexts[] = {
        {0, "LOAD"}, {1, "SAVE"}, {2, "LOAD?"}, {3, "SAVE?"}, {4, "CREATE NEW FILE?"}, {5, "OVERWRITE?"}, {6, "OK"},
        {7, "YES"}, {8, "NO "}, {9, "NO DATA"}, {10, "RANK"}, {11, "SAVE OK"}, {12, ":SELECT   "}, {13, ":OK  "},
        {14, ":CANCEL"}, {31, "COMPLETED"}, {32, "SAVING"}, {33, "FILE"}, {34, "START"}, {35, "EXIT"}, {36, "EASY"},
        {37, "NORMAL"}, {38, "HARD"}, {39, "SPECIAL"}, {40, "CHARACTOR SELECT"}, {41, "SHOT"}, {42, "SPEED"},
        {43, "SCORE"}, {44, "HISCORE"}, {45, "ENTER YOUR NAME"}, {46, "RANKING"}, {47, "READY GO"}, {48, "CONTINUE?"},
        {49, "GAME OVER"}, {50, "STAGE CLEAR"}, {51, "PAUSE"}, {52, "NOW LOADING"}, {56, "LB$"}, {59, "SAVE POINT"},
        {60, "ACCESS POINT"}, {61, "ACCESS POINT"}, {62, "ACCESS POINT"}, {63, "BIKE"}, {64, "MOTEL"},
        {67, "TRAINING GYM"}, {90, "MAP"}, {91, "STATUS"}, {92, "DATA"}, {93, "CONFIG"}, {94, "CLOSE"}, {95, "ON"},
        {96, "OFF"}, {99, "HEALTH"}, {100, "ELECTRICITY"}, {101, "ECSTASY GAUGE"}, {102, "STAMINA"}, {103, "MUSCLE"},
        {104, "WEAPON"}, {105, "COSTUME"}, {106, "COLLECTION"}, {108, "SIDE JOB"}, {116, "DEFAULT"}, {117, "DONE"},
        {118, "SOLD OUT"}, {119, "NEW"}, {127, "EXIT"}, {128, "TELEVISION"}, {129, "VIDEO"}, {133, "EXIT"},
        {134, "MAGAZINE"}, {135, "EXIT"}, {136, "CLOSET"}, {137, "EXIT"}, {138, "TIBBA"}, {147, "EXIT"},
        {148, "EXIT"}, {151, "BUY?"}, {152, "CHANGE?"}, {153, "ARE YOU READY?"}, {154, "THANK YOU!"}, {155, "YES"},
        {156, "NO"}, {157, "CHECK POINT"}, {160, "NEW GAME"}, {161, "LOAD GAME"}, {162, "DEATH MATCH"},
        {165, "PRESS"}, {166, "SELECT DIFFICULTY"}, {167, "SWEET"}, {168, "MILD"}, {169, "BITTER"},
        {170, "PERFECT FOR BEGINNERS."}, {171, "MANY STRONG MEN AWAIT YOU."}, {172, "EXTREMELY DIFFICULT."},
        {173, "RETRY"}, {174, "QUIT"}, {175, "MENU"}, {194, "BEST TIME"}, {195, "TIME"}, {196, "NEW RECORD!"},
        {198, "YOU LOSE"}, {235, "SIDE JOB 01"}, {236, "SIDE JOB 02"}, {237, "SIDE JOB 03"}, {238, "SIDE JOB 04"},
        {239, "SIDE JOB 05"}, {240, "SIDE JOB 06"}, {241, "SIDE JOB 07"}, {242, "SIDE JOB 08"},
        {243, "REVENGE MISSION 01"}, {244, "REVENGE MISSION 02"}, {245, "REVENGE MISSION 03"},
        {246, "REVENGE MISSION 04"}, {247, "REVENGE MISSION 05"}, {248, "REVENGE MISSION 06"},
        {249, "REVENGE MISSION 07"}, {250, "REVENGE MISSION 08"}, {251, "REVENGE MISSION 09"},
        {252, "REVENGE MISSION 10"}, {253, "STAGE"}, {254, "PRESS ~200 TO START"}, {255, "TIME"}, {256, "PAUSE"},
        {257, "RESUME"}, {258, "RETIRE"}, {259, "GAME OVER"}, {260, "TIME OVER"}, {261, "RETRY"}, {262, "END"},
        {263, "STAGE CLEAR"}, {264, "NEXT STAGE"}, {269, "~201"}, {270, "~203"}, {271, "~208"}, {272, "~211"},
        {273, "CLEAR TIME"}, {274, "CLEAR BONUS"}, {275, "PERFECT BONUS"}, {276, "TOTAL"}, {277, "PRESS ~200 "},
        {278, "BUG OUT"}, {279, ":SUCK IN"}, {280, ":USE INSECTICIDE"}, {281, ":MOVE"}, {282, "ITEM"},
        {283, "LIFE UP"}, {284, "POWER UP"}, {285, "ANTIDOTE"}, {286, "INSECTICIDE"}, {287, "BUGS"},
        {288, "LAY THE PIPE"}, {289, " "}, {290, ":LIFT UP/DOWN"}, {291, ":TURN"}, {292, ":MOVE"}, {293, "GETTING"},
        {294, "TRASHED"}, {295, "~202:TURN ON AIR"}, {296, " JET BOOSTER"}, {297, "~200:RELEASE"},
        {298, "~210:CONTROL BOOST"}, {299, " DIRECTION"}, {300, "GARBAGE"}, {301, "AIR"}, {302, "PIZZA WITH"},
        {303, "A VENGEANCE"}, {304, ":ACCELERATE"}, {305, ":BRAKE"}, {306, ":CHANGE GEAR"}, {307, ":STEER"},
        {308, "ITEM"}, {309, "NITRO"}, {310, "HI"}, {311, "LOW"}, {312, "SPEED"}, {313, "~551"}, {314, "START"},
        {315, "GOAL"}, {316, "3"}, {317, "2"}, {318, "1"}, {319, "GO"}, {320, "TILE IN STYLE"},
        {322, "~202:TILE SELECT"}, {323, "~204:TILE REMOVE"}, {324, "~200:ROTATE"}, {326, "~210:MOVE"},
        {331, "STAMINA TRAINING"}, {332, "MUSCLE TRAINING"}, {333, "TIME"}, {334, "LEVEL"}, {340, "COUNT"},
        {342, "WEIGHT"}, {343, "MOOD"}, {344, "TOTAL"}, {353, "COCONUT"}, {354, "GRABBER"}, {356, "~209:JUMP"},
        {357, "~204:KICK"}, {358, "~211:MOVE"}, {359, "~200:DASH"}, {360, "START"}, {361, "GOAL"}, {362, "TIME"},
        {363, "MAN THE MEAT"}, {364, "HOLD ~202:FRY"}, {367, "RARE"}, {368, "MEDIUM"}, {369, "WELLDONE"},
        {370, "DELICIOUS!"}, {371, "NICE"}, {373, "KILL COUNT"}, {374, "SEC"}, {378, "REVENGE MISSION"},
        {383, "~201~200:SELECT    ~202:OK   ~203:CANCEL   ~211:TURN   ~205:TURN RESET"}, {389, "ON"}, {390, "OFF"},
        {391, "MAX"}, {392, "SHELF"}, {393, "SHARPNESS"}, {395, "VIBRATION"}, {396, "QUIT GAME"},
        {397, "TITLE SCREEN"}, {398, "UNSAVED PROGRESS WILL BE LOST"}, {399, "PROCEED?"}
};

TEST_F(LocalizedTextTest, EveryQuotedWordStandsAtItsNumberInTheEnglishTables)
{
    // Languages 6 and 7 read the English table through the fallback, so the whole list is checked
    // along that path as well.
    for (const int32_t language : {1, 0, 6, 7}) {
        GameSystem.gameLanguage = language;
        for (const QuotedText& quoted : kQuotedTexts)
            EXPECT_STREQ(GetLocalizedText(quoted.index), quoted.word) << "language " << language << " text " << quoted.index;
    }
}

TEST_F(LocalizedTextTest, TheOtherLanguagesHoldTheWordsQuotedInThem)
{
    // Each entry differs from the English text at its number, so a lookup that fell back to
    // English would fail. Letters outside the plain capitals are written as a tilde and three
    // digits inside the word.
    const struct {
        int32_t language, index;
        const char* word;
    } cases[] = {{4, 374, "SEG"}, {2, 5, "~011BERSCHREIBEN?"}, {3, 4, "CR~005ER FICHIER?"}};
    for (const auto& c : cases) {
        GameSystem.gameLanguage = c.language;
        EXPECT_STREQ(GetLocalizedText(c.index), c.word) << c.language;
    }
}

TEST_F(LocalizedTextTest, EveryTextIsOneItsFontDraws)
{
    // The tables are walked directly and not through GetLocalizedText, so no language has to be
    // set and the fallback cannot hide an entry.
    for (const char* const* table :
         {kLocalizedOwn, kLocalizedEnglish, kLocalizedGerman, kLocalizedFrench, kLocalizedSpanish, kLocalizedItalian}) {
        for (int32_t i = 0; i < kLocalizedTextCount; ++i) {
            // This must stop the test, because building a string from a null pointer is undefined.
            ASSERT_NE(table[i], nullptr) << i;
            const std::string text = table[i];
            for (size_t at = 0; at < text.size(); ++at) {
                // Plain char may be signed. Without the cast a byte above 0x7F could turn
                // negative, and the message and comparisons would work on the wrong value.
                const unsigned char c = static_cast<unsigned char>(text[at]);
                // The tilde is 0x7E, outside the range allowed below, so it can only open an image
                // word and is never drawn as itself.
                if (c == '~') {
                    // Three more characters must follow. A text ending in "~20" fails here, before
                    // the digit checks and substr look at characters that are not there.
                    ASSERT_LT(at + 3, text.size()) << text;
                    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
                                std::isdigit(static_cast<unsigned char>(text[at + 2])) &&
                                std::isdigit(static_cast<unsigned char>(text[at + 3])))
                        << "an image word is three digits: " << text;
                    // The digits have been checked, so the conversion cannot throw. "~203:CANCEL"
                    // gives 203, and the text after the third digit is not read.
                    const int word = std::stoi(text.substr(at + 1, 3));
                    // The job words (253 to 372) may use the job font's wide glyph 551 as well.
                    const bool jobWord = i >= 253 && i <= 372;
                    // Words 0 to 25 and 200 to 211 are allowed in every text. Number 313 is
                    // "~551", which passes only because 313 lies within the job range; the same
                    // word at number 100 would fail.
                    EXPECT_TRUE(word <= 25 || (word >= 200 && word <= 211) || (jobWord && word == 551)) << text;
                    // Together with the loop's own step this moves past all four characters. In
                    // "~200 TO" the index goes from 0 to 3 and then to 4, the blank, so the digits
                    // are not checked again as letters.
                    at += 3;
                } else {
                    // The range runs from the blank to the underscore: capitals, digits and common
                    // signs. Small letters start at 0x61, so a text such as "Save" fails.
                    EXPECT_TRUE(c >= 0x20 && c <= 0x5F) << "not in the system font: " << text;
                }
            }
        }
    }
}

} // namespace
