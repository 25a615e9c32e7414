#include <gtest/gtest.h>

#include <string>

#include "engine/core/XmlNode.h"
#include "support/engine/StringText.h"

namespace {

std::string Escaped(const std::string& text)
{
    StringBuilder builder;
    XmlEscape(String(text.data(), uint32_t(text.size())), builder);
    return std::string(builder.CStr(), builder.length);
}

std::string Written(const XmlNode& node, uint32_t indent)
{
    StringBuilder builder;
    node.Write(builder, indent);
    return std::string(builder.CStr(), builder.length);
}

TEST(XmlWriter, LaysOutElementsTextAndMarkup)
{
    XmlDocument doc;
    RefPtr<XmlElement> a(new XmlElement(String("a")));
    a->document = &doc;
    a->SetAttribute("b", "1");
    EXPECT_EQ(Written(*a, 0), "<a b=\"1\" />\r\n");

    RefPtr<XmlElement> t(new XmlElement(String("a")));
    t->LinkEndChild(new XmlText(String("hi")));
    EXPECT_EQ(Written(*t, 0), "<a>\r\nhi</a>\r\n");
    EXPECT_EQ(Written(*t, 4), "    <a>\r\nhi    </a>\r\n");

    ASSERT_TRUE(doc.Parse("<?XML version='1.0' encoding='UTF-8'?><!DOCTYPE r><r><!--c--><e x='1'/></r>"));
    EXPECT_EQ(Text(doc.ToString()), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                                    "<!DOCTYPE r>\r\n"
                                    "<r>\r\n"
                                    "    <!--c-->\r\n"
                                    "    <e x=\"1\" />\r\n"
                                    "</r>\r\n");

    XmlDocument empty;
    EXPECT_TRUE(empty.ToString().IsEmpty());
}

TEST(XmlWriter, EscapesMarkupQuotesControlAndHighBytes)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"a<b&c", "a&lt;b&amp;c"},
        {"x>\"'", "x&gt;&quot;&apos;"},
        {"\t", "&#x09;"},
        {std::string(1, '\0'), "&#x00;"},
        {"\xE9", "&#xE9;"},
        {"\xC3\xA9", "&#xC3;&#xA9;"},
        {"&#x41;", "&#x41;"},      // a hexadecimal reference is kept
        {"&#x;", "&#x;"},
        {"&#65;", "&amp;#65;"},    // a decimal one is not
        {"&#X41;", "&amp;#X41;"},
        {"&#x", "&amp;#x"},
        // Kept only when whole: a value cannot leave its quotes through an unfinished reference.
        {"&#x\" b=\"2", "&amp;#x&quot; b=&quot;2"},
        {"&#x4<1;", "&amp;#x4&lt;1;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Escaped(c.text), c.escaped) << c.text;
}

TEST(XmlWriter, QuotesAttributeValuesByWhatTheyHold)
{
    RefPtr<XmlElement> e(new XmlElement(String("e")));
    e->SetAttribute("v", "5\"6");
    e->SetAttribute("w", "it's");
    EXPECT_EQ(Written(*e, 0), "<e v='5&quot;6' w=\"it&apos;s\" />\r\n");
}

TEST(XmlElement, SetAttributeFormatsTypedValuesAndReplacesInPlace)
{
    XmlDocument doc;
    RefPtr<XmlElement> e(new XmlElement(String("e")));
    e->document = &doc;
    e->SetAttribute("f", 0.5f);
    e->SetAttribute("d", -1.25);
    e->SetAttribute("t", true);
    e->SetAttribute("n", false);
    e->SetAttribute("u8", uint8_t(200));
    e->SetAttribute("u32", uint32_t(4000000000u));
    e->SetAttribute("i8", int8_t(-5));
    e->SetAttribute("i32", int32_t(-70000));
    e->SetAttribute("s", String("x"));
    EXPECT_EQ(Written(*e, 0), "<e f=\"0.500000\" d=\"-1.250000\" t=\"true\" n=\"false\" u8=\"200\" "
                              "u32=\"4000000000\" i8=\"-5\" i32=\"-70000\" s=\"x\" />\r\n");
    EXPECT_EQ(e->firstAttribute->document, &doc);
    EXPECT_EQ(e->firstAttribute->sourceOffset, -1);
    EXPECT_EQ(e->firstAttribute->owner, e.Get());

    // An existing attribute keeps its place and shares the new string; a case-sensitive set of another
    // spelling makes a new one.
    String shared = String::Format("%s", "shared value");
    e->SetAttribute("F", shared);
    EXPECT_EQ(e->firstAttribute->value.CStr(), shared.CStr());
    e->SetAttribute("S", "y", true);
    EXPECT_EQ(Text(e->lastAttribute->name), "S");
    EXPECT_EQ(Text(e->lastAttribute->previous->value), "x");
}

TEST(XmlWriter, BytesSurviveAWriteAndARead)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    all.push_back('\0');
    const String bytes(all.data(), uint32_t(all.size()));

    XmlDocument doc;
    RefPtr<XmlElement> root(new XmlElement(String("root")));
    doc.LinkEndChild(root.Get());
    root->SetAttribute("v", bytes);
    root->LinkEndChild(new XmlText(bytes));

    XmlDocument back;
    ASSERT_TRUE(back.Parse(doc.ToString().CStr()));
    const XmlElement* read = back.FirstChild("root")->ToElement();
    EXPECT_EQ(Text(read->firstAttribute->value), all);
    // White space written as references is not skipped at the start of the text.
    EXPECT_EQ(Text(read->firstChild->value), all);
}

} // namespace
