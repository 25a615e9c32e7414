#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/XmlTokenizer.h"
#include "support/NestedXml.h"

namespace {

WideString Wide(const std::string& ascii)
{
    std::u16string units(ascii.begin(), ascii.end());
    return WideString(units.data(), uint32_t(units.size()));
}

// ASCII as it is, other units as \uXXXX.
std::string Narrow(const char16_t* units, uint32_t n)
{
    std::string out;
    for (uint32_t i = 0; i < n; ++i) {
        if (units[i] < 0x80) {
            out.push_back(char(units[i]));
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(units[i]));
            out += escaped;
        }
    }
    return out;
}

std::string Narrow(const char16_t* units)
{
    uint32_t n = 0;
    while (units[n] != 0)
        ++n;
    return Narrow(units, n);
}

// Logs each event as "<id>:<event> <element>[ <attribute>][ <value>]" and answers a start event with the
// handler registered for that element's name.
struct Recorder : XmlHandler {
    Recorder(std::string name, std::vector<std::string>& events) : id(std::move(name)), log(events) {}

    XmlHandler* OnEvent(XmlTokenizer& tokenizer, int32_t event, const WideString& element,
        const char16_t* attribute, const char16_t* value) override
    {
        std::string line = id + ":" + std::to_string(event) + " " + Narrow(element.CStr(), element.Length());
        if (attribute != nullptr)
            line += " " + Narrow(attribute);
        if (value != nullptr)
            line += " " + Narrow(value);
        log.push_back(line);
        if (event == abortOnEvent)
            tokenizer.SetErrorCode(abortCode);
        if (event != kStartElement)
            return nullptr;
        auto found = handlers.find(Narrow(element.CStr(), element.Length()));
        return found != handlers.end() ? found->second : nullptr;
    }

    std::string id;
    std::vector<std::string>& log;
    std::map<std::string, XmlHandler*> handlers;
    int32_t abortOnEvent = -1;
    int32_t abortCode = 0;
};

TEST(XmlTokenizer, ReportsEventsToTheHandlerEachElementChooses)
{
    std::vector<std::string> log;
    Recorder top("H", log), a("A", log), b("B", log);
    top.handlers["a"] = &a;
    a.handlers["b"] = &b;
    XmlTokenizer tokenizer(Wide("<a x='1'>hi<b/></a>"));
    ASSERT_TRUE(tokenizer.Parse(&top));
    EXPECT_EQ(tokenizer.ErrorCode(), 0);
    EXPECT_EQ(tokenizer.GetErrorText(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"H:0 a", "A:1 a x 1", "A:2 a", "A:3 a hi", "A:0 b", "B:2 b", "B:4 b",
                       "A:4 a"}));
}

TEST(XmlTokenizer, PassesOverPrologAndMarkupAndReportsWhiteSpaceAsText)
{
    std::vector<std::string> log;
    Recorder r("R", log);
    r.handlers["r"] = &r;
    XmlTokenizer tokenizer(Wide("<?xml version='1.0'?>\n<!-- c -->\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n"
                                "<r> <?pi x?><!--c--><![CDATA[x]]>\n</r>trailing text is never read <"));
    ASSERT_TRUE(tokenizer.Parse(&r));
    EXPECT_EQ(log, (std::vector<std::string>{"R:0 r", "R:2 r", "R:3 r  ", "R:3 r \n", "R:4 r"}));
}

TEST(XmlTokenizer, DecodesReferencesToSixteenBitUnits)
{
    std::vector<std::string> log;
    Recorder r("R", log);
    r.handlers["a"] = &r;
    XmlTokenizer tokenizer(Wide("<a v='&#65;&#x41;&amp;&apos;&quot;&lt;&gt;'>&#x1F600;&#0;</a>"));
    ASSERT_TRUE(tokenizer.Parse(&r));
    EXPECT_EQ(log, (std::vector<std::string>{"R:0 a", "R:1 a v AA&'\"<>", "R:2 a", "R:3 a \\uF600", "R:4 a"}));
}

TEST(XmlTokenizer, FailuresSetNumberedCodesWithFixedTexts)
{
    struct Case {
        const char* text;
        int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {"", 9, "no document tag found"},
        {"   ", 9, "no document tag found"},
        {"<!-- only -->", 9, "no document tag found"},
        {"text<r/>", 9, "no document tag found"},
        {"<![CDATA[x]]><a/>", 9, "no document tag found"},
        {"<a></b>", 10, "mismatched end tag"},
        {"<a><b></a></b>", 10, "mismatched end tag"},
        {"<a>", 3, "unexpected end of xml data"},
        {"<a/", 3, "unexpected end of xml data"},
        {"<a x=", 3, "unexpected end of xml data"},
        {"<a x='1", 3, "unexpected end of xml data"},
        {"<a x=1/>", 6, "quote (either ' or \") expected"},
        {"<a x '1'/>", 12, "equal sign (=) expected"},
        {"<a x", 12, "equal sign (=) expected"},
        {"<a/ >", 5, "greater than sign (>) expected"},
        {"<a>&bogus;</a>", 4, "illegal use of ampersand (&)"},
        {"<a>&#X41;</a>", 4, "illegal use of ampersand (&)"},
        {"<a>&#12a;</a>", 4, "illegal use of ampersand (&)"},
        {"<a v='&amp'/>", 4, "illegal use of ampersand (&)"},
    };
    for (const Case& c : cases) {
        XmlTokenizer tokenizer(Wide(c.text));
        EXPECT_FALSE(tokenizer.Parse(nullptr)) << c.text;
        EXPECT_EQ(tokenizer.ErrorCode(), c.code) << c.text;
        ASSERT_NE(tokenizer.GetErrorText(), nullptr) << c.text;
        EXPECT_STREQ(tokenizer.GetErrorText(), c.message) << c.text;
    }
}

TEST(XmlTokenizer, AHandlerStopsTheParseWithACodeOfItsOwn)
{
    std::vector<std::string> log;
    Recorder r("R", log);
    r.handlers["a"] = &r;
    r.abortOnEvent = XmlHandler::kAttribute;
    r.abortCode = 1001;
    XmlTokenizer tokenizer(Wide("<a x='1' y='2'><b/></a>"));
    EXPECT_FALSE(tokenizer.Parse(&r));
    EXPECT_EQ(log, (std::vector<std::string>{"R:0 a", "R:1 a x 1"}));
    EXPECT_STREQ(tokenizer.GetErrorText(), "parsing aborted");

    for (int32_t code : {500, 13, -1}) {
        tokenizer.SetErrorCode(code);
        EXPECT_STREQ(tokenizer.GetErrorText(), "unknown error") << code;
    }
    tokenizer.SetErrorCode(XmlTokenizer::kOutOfMemory);
    EXPECT_STREQ(tokenizer.GetErrorText(), "out of memory");
    tokenizer.SetErrorCode(XmlTokenizer::kBadHandler);
    EXPECT_STREQ(tokenizer.GetErrorText(), "illegal xml handler specified");
    tokenizer.SetErrorCode(XmlTokenizer::kAttributeExpected);
    EXPECT_STREQ(tokenizer.GetErrorText(), "attribute expected");
}

TEST(XmlTokenizer, ParsesEachTextOnce)
{
    XmlTokenizer tokenizer(Wide("<a/>"));
    EXPECT_STREQ(tokenizer.GetErrorText(), "parsing has not yet started");
    EXPECT_TRUE(tokenizer.Parse(nullptr));
    EXPECT_FALSE(tokenizer.Parse(nullptr));
    EXPECT_EQ(tokenizer.ErrorCode(), XmlTokenizer::kNotInitialized);
    EXPECT_STREQ(tokenizer.GetErrorText(), "xml parser not initialized");

    EXPECT_FALSE(tokenizer.SetText(WideString()));
    EXPECT_EQ(tokenizer.ErrorCode(), XmlTokenizer::kNotInitialized);
    ASSERT_TRUE(tokenizer.SetText(Wide("<b></b>")));
    EXPECT_EQ(tokenizer.ErrorCode(), XmlTokenizer::kNotStarted);
    EXPECT_EQ(tokenizer.Position(), 0);
    EXPECT_TRUE(tokenizer.Parse(nullptr));
}

TEST(XmlTokenizer, ForwardsItsOwnEventsToTheBoundCallback)
{
    std::vector<std::string> log;
    Recorder sink("C", log);
    XmlEventCallback bound;
    bound.context = &sink;
    bound.function = [](void* context, XmlTokenizer& tokenizer, int32_t event, const WideString& element,
                         const char16_t* attribute, const char16_t* value) -> XmlHandler* {
        static_cast<Recorder*>(context)->OnEvent(tokenizer, event, element, attribute, value);
        return nullptr; // the tokenizer stays the handler, so every event comes back here
    };
    XmlTokenizer tokenizer(Wide("<a x='1'>hi<b/></a>"));
    tokenizer.BindCallback(bound);
    ASSERT_TRUE(tokenizer.Parse(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"C:0 a", "C:1 a x 1", "C:2 a", "C:3 a hi", "C:0 b", "C:2 b", "C:4 b",
                       "C:4 a"}));
}

TEST(XmlTokenizer, KeepsPositionAndLineOfAFailure)
{
    // LF, CR before CR, CR LF: three line ends; a CR in the last unit ends none.
    const std::string text = "<a>\n\r\r\n<b>\r";
    XmlTokenizer tokenizer(Wide(text));
    EXPECT_FALSE(tokenizer.Parse(nullptr));
    EXPECT_EQ(tokenizer.ErrorCode(), XmlTokenizer::kUnexpectedEnd);
    EXPECT_EQ(tokenizer.LineNumber(), 3);
    EXPECT_EQ(tokenizer.Position(), int32_t(text.size()));

    XmlTokenizer mismatch(Wide("<a>\n\n</b>"));
    EXPECT_FALSE(mismatch.Parse(nullptr));
    EXPECT_EQ(mismatch.LineNumber(), 2);
}

TEST(XmlTokenizer, NestingIsBoundedSoHostileTextCannotExhaustTheStack)
{
    XmlTokenizer deepest(Wide(NestedXml(XmlTokenizer::kMaxDepth)));
    EXPECT_TRUE(deepest.Parse(nullptr));
    XmlTokenizer tooDeep(Wide(NestedXml(XmlTokenizer::kMaxDepth + 1)));
    EXPECT_FALSE(tooDeep.Parse(nullptr));
    EXPECT_EQ(tooDeep.ErrorCode(), XmlTokenizer::kOutOfMemory);
    XmlTokenizer hostile(Wide(NestedXml(100000, false)));
    EXPECT_FALSE(hostile.Parse(nullptr));
    EXPECT_EQ(hostile.ErrorCode(), XmlTokenizer::kOutOfMemory);
}

} // namespace
