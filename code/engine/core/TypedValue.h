#pragma once
// A small variant: empty, or one of a String, a bool, a 32-bit integer or a float, with a text form
// ("long(5)", "String(abc)") that converts both ways and can be extended by registered converters.
//
// The object holds only a pointer to its kind; the value lives in that kind's table, keyed by the object's
// address. An object must therefore stay where it is while it holds a value (it cannot be moved, only
// copied). The tables are created once, thread-safely, on first use but take no lock: typed values are
// for one thread at a time.
#include <cstdint>

#include "engine/core/String.h"

class TypedValue;

// The operations every kind gives its values: drop the owner's entry, and store a source's value into a
// target (which takes the kind).
class TypedValueKind {
public:
    virtual void Destroy(TypedValue& owner) const = 0;
    virtual void Copy(const TypedValue& source, TypedValue& target) const = 0;

protected:
    ~TypedValueKind() = default;
};

// A registered converter: (context, input, output) -> whether it handled the input. A parser gets a text
// and a value to fill, a printer a value and a String to fill.
using TypedValueParser = bool (*)(void* context, const String& text, TypedValue& out);
using TypedValuePrinter = bool (*)(void* context, const TypedValue& value, String& out);

class TypedValue {
public:
    TypedValue() = default;
    TypedValue(const String& value) { Set(value); }
    TypedValue(const char* value) { Set(String(value)); }
    TypedValue(bool value) { Set(value); }
    TypedValue(int32_t value) { Set(value); }
    TypedValue(float value) { Set(value); }
    TypedValue(const TypedValue& other) { *this = other; }
    TypedValue& operator=(const TypedValue& other);
    ~TypedValue();

    // Stores the value in its kind's table; a value of another kind held before is removed first.
    void Set(const String& value);
    void Set(bool value);
    void Set(int32_t value);
    void Set(float value);

    // K is String, bool, int32_t or float. Is: whether K's table holds an entry for this object. Get: that
    // entry's value, or the empty string, false, 0 or 0.0 when there is none.
    template <typename K>
    bool Is() const;
    template <typename K>
    K Get() const;

    // The kind held, or null when empty.
    const TypedValueKind* Kind() const { return kind; }

    // "String(text)", "bool(true)", "long(%d)" or "float(%f)" by the first of those kinds the value has an
    // entry for; an empty value goes to the printers in order. False when nothing printed it.
    static bool ToText(const TypedValue& value, String& out);
    // The built-in forms by their case-sensitive prefixes: "String(" takes the text up to the last
    // character (which closes the form, whatever it is), "bool(" is true when a "t" follows, "long(" is
    // read as a base-10 integer, "float(" as a real. Other texts go to the parsers in order. False when
    // nothing read it; out is changed only on success.
    static bool FromText(const String& text, TypedValue& out);

    // Appends a converter at the end of its list; RemoveParser and RemovePrinter take out the first entry
    // with the same context and function. Converters with both context and function null are passed over.
    static void AddParser(void* context, TypedValueParser parser);
    static void AddPrinter(void* context, TypedValuePrinter printer);
    static void RemoveParser(void* context, TypedValueParser parser);
    static void RemovePrinter(void* context, TypedValuePrinter printer);

private:
    template <typename K>
    friend class TypedValueKindOf;

    const TypedValueKind* kind = nullptr;
};

extern template bool TypedValue::Is<String>() const;
extern template bool TypedValue::Is<bool>() const;
extern template bool TypedValue::Is<int32_t>() const;
extern template bool TypedValue::Is<float>() const;
extern template String TypedValue::Get<String>() const;
extern template bool TypedValue::Get<bool>() const;
extern template int32_t TypedValue::Get<int32_t>() const;
extern template float TypedValue::Get<float>() const;
