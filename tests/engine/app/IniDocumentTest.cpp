#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/IniDocument.h"
#include "support/engine/TextStream.h"

namespace {

struct Line {
    int32_t kind;
    std::string text;
    std::string value;
};

std::vector<Line> Lines(const IniDocument& document)
{
    std::vector<Line> lines;
    for (IniNode* node = document.First(); node != nullptr; node = node->next.Get())
        lines.push_back({node->kind, node->text.CStr(), node->value.CStr()});
    return lines;
}

std::string Text(IniDocument& document)
{
    String text;
    EXPECT_TRUE(document.ToText(text));
    return std::string(text.CStr(), text.Length());
}

std::string Value(const IniDocument& document, const char* section, const char* key)
{
    String value("<absent>");
    IniSection::FindValue(document.FindSection(section), key, value);
    return value.CStr();
}

TEST(IniDocument, ClassifiesEachLineByItsFirstSpecialByte)
{
    struct Case {
        const char* line;
        int32_t kind;
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"  Key  =  some value  ", IniNode::kKeyValue, "Key", "some value"},
        {"[Graphics] ; note", IniNode::kSection, "Graphics", ""},
        {"[Graphics] ; see [x]", IniNode::kSection, "Graphics] ; see [x", ""},
        {"[ Spaced Name ]", IniNode::kSection, " Spaced Name ", ""},
        {"[Unclosed", IniNode::kSection, "Unclosed", ""},
        {"x]y[Name", IniNode::kSection, "Name", ""},
        {"[]", IniNode::kSection, "", ""},
        {"junk [Name=1]", IniNode::kSection, "Name=1", ""},
        {"# a=b", IniNode::kComment, "a=b", ""},
        {";   padded comment  ", IniNode::kComment, "padded comment", ""},
        {"=orphan", IniNode::kKeyValue, "", "orphan"},
        {"Key=", IniNode::kKeyValue, "Key", ""},
        {"Key=a;b[c]", IniNode::kKeyValue, "Key", "a;b[c]"},
        {"no special bytes here", IniNode::kBlank, "", ""},
        {"   ", IniNode::kBlank, "", ""},
    };
    for (const Case& c : cases) {
        IniDocument document;
        document.ParseText(String(c.line));
        std::vector<Line> lines = Lines(document);
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].kind, c.kind) << c.line;
        EXPECT_EQ(lines[0].text, c.text) << c.line;
        EXPECT_EQ(lines[0].value, c.value) << c.line;
    }
}

TEST(IniDocument, LooksUpSectionsExactlyAndKeysWithoutCase)
{
    IniDocument document;
    document.ParseText(String("top=before any header\r\n"
                              "[Audio]\n"
                              "  SoundVolume =  0.5 \n"
                              "; comment between\n"
                              "\n"
                              "SOUNDVOLUME=0.25\n"
                              "[ Audio ]\n"
                              "MusicVolume=1\n"));
    EXPECT_EQ(Value(document, "Audio", "soundvolume"), "0.5");     // first of two wins, any case
    EXPECT_EQ(Value(document, "Audio", "MusicVolume"), "<absent>"); // stops at the next header
    EXPECT_EQ(Value(document, " Audio ", "MusicVolume"), "1");
    EXPECT_EQ(document.FindSection("audio"), nullptr);
    EXPECT_EQ(document.FindSection(""), nullptr); // the key before any header is unreachable
    EXPECT_EQ(document.FirstKeyValue(document.FindSection("Audio"))->value.CStr(), std::string("0.5"));
}

TEST(IniDocument, SecondHeaderOfOneNameWinsLookupsAndBothAreWritten)
{
    IniDocument document;
    document.ParseText(String("[Pad]\nA=first\n[Pad]\nA=second\n"));
    EXPECT_EQ(Value(document, "Pad", "A"), "second");
    EXPECT_EQ(document.SectionCount(), 1u);
    EXPECT_EQ(Text(document), "[Pad]\r\nA=first\r\n[Pad]\r\nA=second\r\n");
}

TEST(IniDocument, LineEndsAndCarriageReturnsFollowTheReadingRules)
{
    struct Case {
        std::string input;
        size_t lines;
        std::string written;
    };
    const Case cases[] = {
        {"a=1\nb=2", 2, "a=1\r\nb=2\r\n"},           // last line without a line feed is kept
        {"a=1\nb=2\n", 2, "a=1\r\nb=2\r\n"},         // a final line feed adds no blank line
        {"a=1\n\n\nb=2\n", 4, "a=1\r\n\r\n\r\nb=2\r\n"}, // blank lines are kept
        {"ke\ry=va\rl\r\n", 1, "key=val\r\n"},       // a CR inside a line vanishes
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        IniDocument document;
        document.ParseText(String(c.input.data(), uint32_t(c.input.size())));
        EXPECT_EQ(Lines(document).size(), c.lines) << c.input;
        EXPECT_EQ(Text(document), c.written) << c.input;
    }
}

TEST(IniDocument, WritingNormalisesCommentsSpacingAndUnclassifiableLines)
{
    IniDocument document;
    TextStream file("# hash comment = x\n[S]\n  key  =  value  \nstray words\n;semi\n");
    EXPECT_TRUE(document.Parse(file));
    EXPECT_EQ(Text(document), ";hash comment = x\r\n[S]\r\nkey=value\r\n\r\n;semi\r\n");
}

TEST(IniDocument, ParseAppendsToWhatTheDocumentHolds)
{
    IniDocument document;
    document.ParseText(String("[A]\nk=1\n"));
    document.ParseText(String("[A]\nk=2\n"));
    EXPECT_EQ(Value(document, "A", "k"), "2");
    document.Clear();
    EXPECT_EQ(document.First(), nullptr);
    EXPECT_EQ(document.FindSection("A"), nullptr);
    EXPECT_EQ(Text(document), "");
}

TEST(IniDocument, EditsInPlaceKeepTheRestOfTheFile)
{
    IniDocument document;
    document.ParseText(String("; header\n[Graphics]\nEnableAA=1\nCustom=keep\n[Audio]\nSoundVolume=1\n"));
    IniNode* graphics = document.FindSection("Graphics");
    document.SetValue(graphics, "enableaa", "0");   // replaced where it stands, key text kept
    document.SetValue(graphics, "WindowPos", "3,4"); // new key right after the header
    document.SetValue(document.GetOrAddSection("Extras"), "EnableMiniMap", "true");
    EXPECT_EQ(document.GetOrAddSection("Audio"), document.FindSection("Audio"));
    EXPECT_EQ(Text(document), ";header\r\n[Graphics]\r\nWindowPos=3,4\r\nEnableAA=0\r\nCustom=keep\r\n"
                              "[Audio]\r\nSoundVolume=1\r\n\r\n[Extras]\r\nEnableMiniMap=true\r\n");

    document.ClearSection("Graphics");
    document.ClearSection("Extras");
    document.ClearSection("Missing");
    EXPECT_EQ(Text(document), ";header\r\n[Graphics]\r\n\r\n[Audio]\r\nSoundVolume=1\r\n\r\n[Extras]\r\n");
    EXPECT_EQ(document.Last(), document.FindSection("Extras"));
    // Appends after a cleared last section land behind its header.
    document.AddKeyValue("EnableMiniMap", "false");
    EXPECT_EQ(Value(document, "Extras", "EnableMiniMap"), "false");

    IniDocument empty;
    empty.GetOrAddSection("Version");
    EXPECT_EQ(Text(empty), "[Version]\r\n"); // no blank line before the first header
}

} // namespace
