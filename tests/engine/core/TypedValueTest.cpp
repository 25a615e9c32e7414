#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

#include "engine/core/TypedValue.h"
#include "support/engine/StringText.h"

namespace {

std::string ToText(const TypedValue& value)
{
    String out("unset");
    EXPECT_TRUE(TypedValue::ToText(value, out));
    return Text(out);
}

TEST(TypedValue, SettingAnotherKindReplacesTheValueAndItsEntry)
{
    TypedValue v(int32_t(5));
    EXPECT_EQ(ToText(v), "long(5)");
    EXPECT_TRUE(v.Is<int32_t>());

    v.Set(String("abc"));
    EXPECT_EQ(ToText(v), "String(abc)");
    EXPECT_FALSE(v.Is<int32_t>());
    EXPECT_EQ(v.Get<int32_t>(), 0);
    EXPECT_EQ(Text(v.Get<String>()), "abc");

    v.Set(0.5f);
    EXPECT_EQ(ToText(v), "float(0.500000)");
    EXPECT_FALSE(v.Is<String>());
    EXPECT_TRUE(v.Get<String>().IsEmpty());
    v.Set(true);
    EXPECT_EQ(ToText(v), "bool(true)");
    v.Set(false);
    EXPECT_EQ(ToText(v), "bool(false)");
    EXPECT_TRUE(v.Is<bool>());

    // A text literal is a String, not a bool.
    TypedValue literal("text");
    EXPECT_EQ(ToText(literal), "String(text)");
}

TEST(TypedValue, ValuesOfManyObjectsStayApart)
{
    // Enough objects to share buckets: each must still find its own entry.
    TypedValue values[300];
    for (int32_t i = 0; i < 300; ++i)
        values[i].Set(i * 7);
    for (int32_t i = 0; i < 300; i += 2)
        values[i].Set(String::Format("s%d", i));
    for (int32_t i = 0; i < 300; ++i) {
        if (i % 2 == 0) {
            EXPECT_EQ(Text(values[i].Get<String>()), "s" + std::to_string(i));
            EXPECT_FALSE(values[i].Is<int32_t>());
        } else {
            EXPECT_EQ(values[i].Get<int32_t>(), i * 7);
        }
    }
}

TEST(TypedValue, FromTextReadsTheBuiltInFormsByTheirExactPrefixes)
{
    struct Case {
        const char* text;
        std::string asText; // the value's own text form, after reading
    };
    const Case cases[] = {
        // Only a "t" right after the prefix reads as true.
        {"bool(true)", "bool(true)"},
        {"bool(t", "bool(true)"},
        {"bool(false)", "bool(false)"},
        {"bool(no)", "bool(false)"},
        {"bool(yes)", "bool(false)"},
        {"bool(", "bool(false)"},
        {"long(12abc)", "long(12)"},
        {"long(-7)", "long(-7)"},
        {"long(99999999999)", "long(2147483647)"}, // saturates instead of overflowing
        {"long()", "long(0)"},
        {"float(2.5)", "float(2.500000)"},
        {"String(x)", "String(x)"},
        {"String(xy", "String(x)"}, // the last character closes the form, whatever it is
        {"String(", "String()"},
        {"String(a(b))", "String(a(b))"},
    };
    for (const Case& c : cases) {
        TypedValue v;
        ASSERT_TRUE(TypedValue::FromText(String(c.text), v)) << c.text;
        EXPECT_EQ(ToText(v), c.asText) << c.text;
    }

    TypedValue untouched(int32_t(3));
    for (const char* text : {"Long(5)", "string(x)", "", "5"})
        EXPECT_FALSE(TypedValue::FromText(String(text), untouched)) << text;
    EXPECT_EQ(untouched.Get<int32_t>(), 3);
}

bool ParseHex(void* context, const String& text, TypedValue& out)
{
    ++*static_cast<int*>(context);
    if (!text.StartsWith("hex("))
        return false;
    out.Set(int32_t(strtol(text.CStr() + 4, nullptr, 16)));
    return true;
}

bool PrintEmpty(void* context, const TypedValue& value, String& out)
{
    ++*static_cast<int*>(context);
    if (value.Kind() != nullptr)
        return false;
    out = "empty()";
    return true;
}

bool Decline(void*, const TypedValue&, String&)
{
    return false;
}

TEST(TypedValue, ConvertersHandleWhatTheBuiltInFormsDoNot)
{
    TypedValue empty;
    String out("kept");
    EXPECT_FALSE(TypedValue::ToText(empty, out));
    EXPECT_EQ(Text(out), "kept");

    int printed = 0;
    int parsed = 0;
    TypedValue::AddPrinter(nullptr, nullptr); // an empty entry is passed over
    TypedValue::AddPrinter(nullptr, Decline);
    TypedValue::AddPrinter(&printed, PrintEmpty);
    TypedValue::AddParser(&parsed, ParseHex);

    EXPECT_TRUE(TypedValue::ToText(empty, out));
    EXPECT_EQ(Text(out), "empty()");
    EXPECT_EQ(printed, 1);
    TypedValue number(int32_t(1));
    EXPECT_EQ(ToText(number), "long(1)");
    EXPECT_EQ(printed, 1) << "values of a built-in kind do not reach the printers";

    TypedValue v;
    ASSERT_TRUE(TypedValue::FromText(String("hex(1F)"), v));
    EXPECT_EQ(v.Get<int32_t>(), 31);
    EXPECT_FALSE(TypedValue::FromText(String("oct(7)"), v));
    EXPECT_EQ(parsed, 2);
    EXPECT_TRUE(TypedValue::FromText(String("long(4)"), v));
    EXPECT_EQ(parsed, 2);

    TypedValue::RemovePrinter(&printed, PrintEmpty);
    TypedValue::RemovePrinter(nullptr, Decline);
    TypedValue::RemovePrinter(nullptr, nullptr);
    TypedValue::RemoveParser(&parsed, ParseHex);
    EXPECT_FALSE(TypedValue::ToText(empty, out));
    EXPECT_FALSE(TypedValue::FromText(String("hex(1F)"), v));
    EXPECT_EQ(printed + parsed, 3);
}

TEST(TypedValue, CopiesTakeTheSourceKindAndAnEmptySourceEmptiesTheTarget)
{
    TypedValue s(String("abc"));
    TypedValue i(int32_t(9));
    TypedValue copy(s);
    EXPECT_EQ(ToText(copy), "String(abc)");

    s = i;
    EXPECT_FALSE(s.Is<String>());
    EXPECT_EQ(ToText(s), "long(9)");
    EXPECT_EQ(ToText(copy), "String(abc)");

    const TypedValue& same = s;
    s = same;
    EXPECT_EQ(ToText(s), "long(9)");

    copy = TypedValue();
    EXPECT_FALSE(copy.Is<String>());
    EXPECT_EQ(copy.Kind(), nullptr);
    String out;
    EXPECT_FALSE(TypedValue::ToText(copy, out));
}

TEST(TypedValue, DestroyingAnObjectRemovesItsEntry)
{
    // A value made later at the same address must not find the old one's entry.
    alignas(TypedValue) unsigned char storage[sizeof(TypedValue)];
    auto* first = new (storage) TypedValue(String("old"));
    EXPECT_TRUE(first->Is<String>());
    first->~TypedValue();
    auto* second = new (storage) TypedValue();
    EXPECT_FALSE(second->Is<String>());
    EXPECT_TRUE(second->Get<String>().IsEmpty());
    second->~TypedValue();
}

} // namespace
