/*
 * Pins what XmlDocument accepts, what it refuses and the tree it builds, then how nodes and
 * attributes are searched, edited and converted. Parsing goes from the document into elements,
 * attributes and character data, and calls back into the document for foreign end tags and named
 * entities, which the tests override in local subclasses. Nodes are reference counted: linking one
 * into a tree holds a reference and removing it gives that back, so tests that look at a removed
 * node hold a RefPtr to it. ASSERT checks come before pointers are followed where a null would
 * otherwise crash the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/XmlNode.h"
#include "support/NestedXml.h"
#include "support/engine/StringText.h"

namespace {

uint32_t ChildCount(const XmlNode* node)
{
    uint32_t n = 0;
    for (const XmlNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        ++n;
    return n;
}

// The value of the text child of <t>...</t>, parsed from the element's inner text.
bool ParseText(const std::string& inner, std::string& value)
{
    XmlDocument doc;
    // The wrapping element is needed because text at the top level makes a parse fail. On failure
    // the caller's value is left untouched.
    if (!doc.Parse(("<t>" + inner + "</t>").c_str()))
        return false;
    const XmlNode* t = doc.FirstChild("t");
    // The text is copied out here because the nodes belong to the local document.
    value = t != nullptr && t->firstChild != nullptr ? Text(t->firstChild->value) : std::string();
    return true;
}

TEST(XmlDocument, ReadsElementsAttributesAndTextWithSourceOffsets)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<a b='1' c='x&amp;y'>t</a>"));
    ASSERT_EQ(ChildCount(&doc), 1u);
    XmlElement* a = doc.firstChild->ToElement();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Text(a->value), "a");
    EXPECT_EQ(a->document, &doc);
    EXPECT_EQ(a->parent, &doc);
    // Offsets count bytes of the source, not of the decoded text. The element starts at its "<",
    // the attribute at its name, and the text at 21 because &amp; still takes five bytes there.
    EXPECT_EQ(a->sourceOffset, 0);

    ASSERT_NE(a->firstAttribute, nullptr);
    EXPECT_EQ(Text(a->firstAttribute->name), "b");
    EXPECT_EQ(Text(a->firstAttribute->value), "1");
    EXPECT_EQ(a->firstAttribute->sourceOffset, 3);
    EXPECT_EQ(a->firstAttribute->owner, a);
    ASSERT_EQ(a->firstAttribute->next, a->lastAttribute);
    EXPECT_EQ(Text(a->lastAttribute->name), "c");
    EXPECT_EQ(Text(a->lastAttribute->value), "x&y");
    EXPECT_EQ(a->lastAttribute->previous, a->firstAttribute);

    ASSERT_EQ(ChildCount(a), 1u);
    EXPECT_EQ(a->firstChild->type, uint32_t(XmlNode::kText));
    EXPECT_EQ(Text(a->firstChild->value), "t");
    EXPECT_EQ(a->firstChild->sourceOffset, 21);
    EXPECT_EQ(a->firstChild->parent, a);
}

TEST(XmlDocument, EndTagsMatchIgnoringCaseAndAMismatchFailsUnlessTheDocumentAllowsIt)
{
    XmlDocument same;
    EXPECT_TRUE(same.Parse("<A></a>"));
    XmlDocument other;
    EXPECT_FALSE(other.Parse("<a></b>"));

    // A document that accepts a foreign end tag ends the inner element there; the outer element then
    // meets its own end tag.
    struct Lenient : XmlDocument {
        std::vector<std::string> seen;
        // The name is that of the element still open, and the position points at the "<" of the
        // end tag that does not match it. Returning true leaves that tag unread for the parent,
        // which is why one call is recorded and r closes normally.
        bool OnEndTagMismatch(const String& name, const char* position) override
        {
            seen.push_back(Text(name) + "@" + std::string(position, 4));
            return true;
        }
    };
    Lenient lenient;
    ASSERT_TRUE(lenient.Parse("<r><a>x</r>"));
    EXPECT_EQ(lenient.seen, std::vector<std::string>{"a@</r>"});
    const XmlNode* r = lenient.FirstChild("r");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->FirstChild("a"), nullptr);
    EXPECT_EQ(Text(r->FirstChild("a")->firstChild->value), "x");
}

TEST(XmlDocument, DuplicateAttributeFailsTheElementAndTheFirstTakesTheNewValue)
{
    for (const char* text : {"<a b='1' b='2'/>", "<a b='1' B='2'/>"}) {
        // The element is parsed directly because a failed one never gets linked into the document,
        // so its attributes could not be looked at from there. The document pointer is set by hand
        // since no parent does it here.
        XmlDocument doc;
        RefPtr<XmlElement> a(new XmlElement());
        a->document = &doc;
        const char* cursor = text;
        EXPECT_FALSE(a->Parse(cursor, text, text + strlen(text))) << text;
        ASSERT_NE(a->firstAttribute, nullptr);
        // One attribute remains: the second value went into the existing one before the failure
        // was reported. B counts as a duplicate of b, so names are compared without regard to
        // case.
        EXPECT_EQ(a->firstAttribute, a->lastAttribute) << text;
        EXPECT_EQ(Text(a->firstAttribute->value), "2") << text;

        EXPECT_FALSE(doc.Parse(text));
        EXPECT_EQ(doc.firstChild, nullptr) << "a failed node is not linked";
    }
}

TEST(XmlDocument, DecodesCharacterDataToOneBytePerCharacter)
{
    struct Case {
        const char* inner;
        bool parses;
        std::string value;
    };
    // Numeric references keep the low byte as well: 0x1F600 ends in 00 and gives one zero byte,
    // which is not the same as empty text. D9 A5 is U+0665, a digit five, so its value is 5.
    // 4294967361 is 2^32 + 65 and wraps to 65, the letter A. An ampersand with no semicolon after
    // it stays as text, while an unknown name closed by one fails.
    const Case cases[] = {
        {"  hi  ", true, "hi  "}, // leading white space is skipped, trailing kept
        {"&#x41;&#65;&#X41;", true, "AAA"},
        {"&#xE9;", true, "\xE9"},
        {"\xC3\xA9", true, "\xE9"}, // UTF-8 is decoded, the low byte kept
        {"&#x1F600;", true, std::string(1, '\0')},
        {"&#;", true, std::string(1, '\0')},
        {"&#x;", true, std::string(1, '\0')},
        {"&#\xD9\xA5;", true, "\x05"}, // any decimal digit character counts
        {"&AMP;&lt;&GT;&quot;&apos;", true, "&<>\"'"},
        {"a & b", true, "a & b"},
        {"R&D", true, "R&D"},
        {"&#4294967361;", true, "A"}, // the value wraps at 32 bits
        {"&foo;", false, ""},
        {"&;", false, ""},
        {"&#12a;", false, ""},
        {"&#xG;", false, ""},
        {"\xC3(", false, ""},
        {"\xE9", false, ""},
    };
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(ParseText(c.inner, value), c.parses) << c.inner;
        // A failed parse returns before the value is set, so there is nothing to compare.
        if (c.parses) {
            EXPECT_EQ(value, c.value) << c.inner;
        }
    }
}

TEST(XmlDocument, NamedEntitiesGoToTheDocument)
{
    struct Entities : XmlDocument {
        // The length returned is the number of source bytes to skip, from the ampersand through
        // the semicolon; the code point is then stored like any other character. Returning false
        // makes the parse fail, as &other; shows below.
        bool ResolveEntity(const char* text, const char* textEnd, uint32_t& length, uint32_t& codePoint) override
        {
            if (strncmp(text, "&nbsp;", 6) == 0) {
                length = 6;
                codePoint = 0xA0;
                return true;
            }
            if (strncmp(text, "&huge;", 6) == 0) {
                // One byte more than what remains up to textEnd. The parser has to check the
                // length against the end and fail, not step past it.
                length = uint32_t(textEnd - text) + 1; // claims more than the text holds
                codePoint = 'x';
                return true;
            }
            return false;
        }
    };
    Entities doc;
    ASSERT_TRUE(doc.Parse("<t a='1&nbsp;2'>&nbsp;</t>"));
    const XmlElement* t = doc.FirstChild("t")->ToElement();
    // The literal is split because the 2 would otherwise be read as a third hex digit of \xA0.
    EXPECT_EQ(Text(t->firstAttribute->value), "1\xA0" "2");
    EXPECT_EQ(Text(t->firstChild->value), "\xA0");

    Entities bad;
    EXPECT_FALSE(bad.Parse("<t>&huge;</t>"));
    EXPECT_FALSE(bad.Parse("<t>&other;</t>"));
}

TEST(XmlDocument, ReadsDeclarationsCommentsAndUnknownMarkup)
{
    XmlDocument doc;
    // The byte order mark is skipped but still counted, so the declaration starts at offset 3. The
    // attribute named other is accepted without effect on the three fields checked below.
    ASSERT_TRUE(doc.Parse("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone=\"yes\" other='x'?>"
                          "<!DOCTYPE r><!-- a &amp; b --><r><![CDATA[x]]></r><?pi?>"));
    ASSERT_EQ(ChildCount(&doc), 5u);
    const XmlNode* node = doc.firstChild;
    ASSERT_EQ(node->type, uint32_t(XmlNode::kDeclaration));
    // The cast relies on the type check just above, which ends the test if the node is of another
    // kind.
    const auto* declaration = static_cast<const XmlDeclaration*>(node);
    EXPECT_EQ(Text(declaration->version), "1.0");
    EXPECT_EQ(Text(declaration->encoding), "UTF-8");
    EXPECT_EQ(Text(declaration->standalone), "yes");
    EXPECT_EQ(declaration->sourceOffset, 3);

    node = node->nextSibling;
    EXPECT_EQ(node->type, uint32_t(XmlNode::kUnknown));
    // Unknown markup keeps everything between "<" and ">" as it stands.
    EXPECT_EQ(Text(node->value), "!DOCTYPE r");
    node = node->nextSibling;
    EXPECT_EQ(node->type, uint32_t(XmlNode::kComment));
    // Comments are decoded like text: &amp; has become a single ampersand.
    EXPECT_EQ(Text(node->value), " a & b ");
    node = node->nextSibling;
    EXPECT_EQ(node->type, uint32_t(XmlNode::kElement));
    ASSERT_NE(node->firstChild, nullptr);
    EXPECT_EQ(node->firstChild->type, uint32_t(XmlNode::kUnknown));
    // A CDATA section is not turned into text. It becomes an unknown node whose value still
    // includes the brackets, so code that collects text nodes will not find its content.
    EXPECT_EQ(Text(node->firstChild->value), "![CDATA[x]]");
    node = node->nextSibling;
    EXPECT_EQ(node->type, uint32_t(XmlNode::kUnknown));
    EXPECT_EQ(Text(node->value), "?pi?");

    XmlDocument several;
    EXPECT_TRUE(several.Parse("<a/> <b/>"));
    EXPECT_EQ(ChildCount(&several), 2u);
    XmlDocument topText;
    EXPECT_FALSE(topText.Parse("<a/>text"));
    EXPECT_EQ(ChildCount(&topText), 1u) << "nodes before the failure stay";
}

TEST(XmlDocument, UnquotedValuesAndLooseSpacingInStartTags)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<a x = 1 y=a&amp;b z=q/>< b\n/>"));
    const XmlElement* a = doc.FirstChild("a")->ToElement();
    // White space around the equals sign is allowed, and an unquoted value ends at white space or
    // at the closing "/>".
    EXPECT_EQ(Text(a->FindAttribute("x", true)->value), "1");
    EXPECT_EQ(Text(a->FindAttribute("y", true)->value), "a&amp;b") << "unquoted values are not decoded";
    EXPECT_EQ(Text(a->FindAttribute("z", true)->value), "q");
    // "<" and white space start unknown markup at the top level.
    EXPECT_EQ(doc.firstChild->nextSibling->type, uint32_t(XmlNode::kUnknown));

    XmlDocument emptyValue;
    // A missing value is accepted before "/>" and is empty, yet the same start tag closed by ">"
    // alone fails in the list below.
    ASSERT_TRUE(emptyValue.Parse("<a x=/>"));
    EXPECT_TRUE(emptyValue.FirstChild("a")->ToElement()->firstAttribute->value.IsEmpty());

    // In order: a slash apart from its bracket, a name without an equals sign, a missing value
    // before ">", a name that starts with a digit, an unfinished end tag and a missing one.
    for (const char* text : {"<a/ >", "<a x>", "<a x=>", "<a 1='2'/>", "<a></a", "<a>"}) {
        XmlDocument bad;
        EXPECT_FALSE(bad.Parse(text)) << text;
    }
}

TEST(XmlDocument, EveryCutOfADocumentFailsUnlessItEndsBetweenTopLevelNodes)
{
    const std::string text = "<?xml version='1.0'?><!--c--><r a='1' b=\"&#x41;\"><b>t&amp;</b><c/>x</r>";
    // The cuts that parse: the empty text, after the declaration, after the comment and the full
    // text. The searches take the first match, so text added in front must not contain "?>" or
    // "-->" earlier.
    const size_t boundaries[] = {0, text.find("?>") + 2, text.find("-->") + 3, text.size()};
    for (size_t n = 0; n <= text.size(); ++n) {
        // An exact-size copy, so that a read past the terminator shows under the sanitizers.
        std::vector<char> cut(text.begin(), text.begin() + long(n));
        cut.push_back(0);
        XmlDocument doc;
        const bool whole = std::find(std::begin(boundaries), std::end(boundaries), n) != std::end(boundaries);
        EXPECT_EQ(doc.Parse(cut.data()), whole) << n;
    }
}

TEST(XmlDocument, NestingIsBoundedSoHostileTextCannotExhaustTheStack)
{
    XmlDocument deepest;
    // The limit is inclusive: kXmlMaxDepth levels parse and one more fails.
    EXPECT_TRUE(deepest.Parse(NestedXml(kXmlMaxDepth).c_str()));
    XmlDocument tooDeep;
    EXPECT_FALSE(tooDeep.Parse(NestedXml(kXmlMaxDepth + 1).c_str()));
    // Far beyond the limit the parse must still return false, not recurse once for each level of
    // the text.
    XmlDocument hostile;
    EXPECT_FALSE(hostile.Parse(NestedXml(100000, false).c_str()));
}

TEST(XmlNode, NavigatesAndEditsChildrenByName)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r><i n='1'/><j/><I n='2'/><i n='3'/></r>"));
    // Lookup by name ignores case: "R" finds r, and "i" also matches the element written I, which
    // is therefore the second of three.
    XmlNode* r = doc.FirstChild("R");
    ASSERT_NE(r, nullptr);
    XmlNode* first = r->FirstChild("i");
    XmlNode* last = r->LastChild("i");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Text(first->ToElement()->firstAttribute->value), "1");
    EXPECT_EQ(Text(last->ToElement()->firstAttribute->value), "3");
    XmlNode* second = first->NextSibling("i");
    EXPECT_EQ(Text(second->ToElement()->firstAttribute->value), "2");
    EXPECT_EQ(last->PreviousSibling("i"), second);
    EXPECT_EQ(first->PreviousSibling("i"), nullptr);
    EXPECT_EQ(r->FirstChild("none"), nullptr);

    // Removing unlinks from both ends and the middle and drops the parent's reference.
    RefPtr<XmlNode> held(second);
    // One reference is the parent's and one is held by the test. Without the second, RemoveChild
    // would free the node and the checks below would read released memory.
    EXPECT_EQ(second->RefCount(), 2);
    EXPECT_TRUE(r->RemoveChild(second));
    EXPECT_EQ(second->RefCount(), 1);
    EXPECT_EQ(second->parent, nullptr);
    // The node has no parent any more, so a second removal finds nothing to do and leaves the
    // count alone.
    EXPECT_FALSE(r->RemoveChild(second));
    EXPECT_TRUE(r->RemoveChild(r->firstChild));
    EXPECT_TRUE(r->RemoveChild(r->lastChild));
    ASSERT_EQ(ChildCount(r), 1u);
    EXPECT_EQ(Text(r->firstChild->value), "j");
    EXPECT_EQ(r->firstChild, r->lastChild);
    EXPECT_EQ(r->firstChild->previousSibling, nullptr);
    EXPECT_EQ(r->firstChild->nextSibling, nullptr);

    // A removed node can be linked again: it goes after j, and the parent takes a new reference,
    // which brings the count back to 2.
    r->LinkEndChild(second);
    EXPECT_EQ(r->lastChild, second);
    EXPECT_EQ(second->previousSibling, r->firstChild);
    EXPECT_EQ(second->RefCount(), 2);
}

TEST(XmlElement, EditsItsAttributeList)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<a x='1' Y='2' z='3'/>"));
    XmlElement* a = doc.FirstChild("a")->ToElement();
    // The second argument asks for an exact match in case: "y" misses Y with true and finds it
    // with false.
    EXPECT_EQ(a->FindAttribute("y", true), nullptr);
    XmlAttribute* y = a->FindAttribute("y", false);
    ASSERT_NE(y, nullptr);
    // A null name matches any attribute, so the first one is returned. A given name is matched
    // without regard to case.
    EXPECT_EQ(a->FirstAttributeNamed(nullptr), a->firstAttribute);
    EXPECT_EQ(a->FirstAttributeNamed("Z"), a->lastAttribute);

    RefPtr<XmlAttribute> held(y);
    EXPECT_TRUE(a->RemoveAttribute(y));
    EXPECT_EQ(y->owner, nullptr);
    EXPECT_EQ(y->next, nullptr);
    EXPECT_EQ(y->RefCount(), 1);
    // Taking out the middle attribute must join its neighbours in both directions.
    EXPECT_EQ(a->firstAttribute->next, a->lastAttribute);
    EXPECT_EQ(a->lastAttribute->previous, a->firstAttribute);
    EXPECT_FALSE(a->RemoveAttribute(y));

    a->AppendAttribute(y);
    EXPECT_EQ(a->lastAttribute, y);
    EXPECT_EQ(y->owner, a);
    // Clearing gives back the list's reference to y, so the one held by the test is left and y can
    // still be read.
    a->ClearAttributes();
    EXPECT_EQ(a->firstAttribute, nullptr);
    EXPECT_EQ(y->RefCount(), 1);
}

TEST(XmlElement, GetAttributeConvertsNonEmptyValuesAndLeavesOutAloneOtherwise)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<a t='TRUE' f='yes' n='300' neg='-1' big='4000000000' r=' 2.5x' e='' Cs='7'/>"));
    const XmlElement* a = doc.FirstChild("a")->ToElement();

    bool flag = false;
    EXPECT_TRUE(a->GetAttribute("t", flag));
    EXPECT_TRUE(flag);
    // The return value says that a non-empty value was found, not that it made sense: "yes" is
    // converted to false and the call still returns true.
    EXPECT_TRUE(a->GetAttribute("f", flag));
    EXPECT_FALSE(flag);

    int32_t i32 = 0;
    int16_t i16 = 0;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    EXPECT_TRUE(a->GetAttribute("n", i32));
    EXPECT_EQ(i32, 300);
    EXPECT_TRUE(a->GetAttribute("n", i8));
    // 300 - 256 = 44. Narrow types are cut without an error, so a caller that needs a range check
    // must read the value into a wider type first.
    EXPECT_EQ(i8, 44); // the low bits of 300
    EXPECT_TRUE(a->GetAttribute("n", u8));
    EXPECT_EQ(u8, 44);
    EXPECT_TRUE(a->GetAttribute("neg", i16));
    EXPECT_EQ(i16, -1);
    // 4000000000 is above the int32_t maximum of 2147483647, so the unsigned conversion has to
    // cover the full 32-bit range.
    EXPECT_TRUE(a->GetAttribute("big", u32));
    EXPECT_EQ(u32, 4000000000u);

    double d = 0;
    float f = 0;
    // Number parsing skips the leading space and stops at the x, so " 2.5x" gives 2.5.
    EXPECT_TRUE(a->GetAttribute("r", d));
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(a->GetAttribute("R", f));
    EXPECT_EQ(f, 2.5f);

    String s("kept");
    // Three ways to miss: an empty value, no such attribute, and a name that differs in case when
    // an exact match is asked for. In each the output keeps its old content, so callers can set a
    // default first.
    EXPECT_FALSE(a->GetAttribute("e", s));
    EXPECT_FALSE(a->GetAttribute("missing", s));
    EXPECT_FALSE(a->GetAttribute("cs", s, true));
    EXPECT_EQ(Text(s), "kept");
    i32 = 99;
    EXPECT_FALSE(a->GetAttribute("e", i32));
    EXPECT_EQ(i32, 99);
    EXPECT_TRUE(a->GetAttribute("Cs", s, true));
    EXPECT_EQ(Text(s), "7");

    EXPECT_EQ(doc.FirstChild("a")->ToElement()->FindAttribute("r", true)->FloatValue(), 2.5f);
    EXPECT_EQ(a->FindAttribute("neg", true)->IntValue(), -1);
}

} // namespace
