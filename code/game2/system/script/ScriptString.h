#pragma once
// The script machine's own string: a heap buffer of zero-terminated bytes (or none), its capacity and the
// text's length. A string without a buffer reads as the empty text but is a distinct "null" string: every
// comparison with it is false. Buffers, and strings created on the heap, come from the text allocation
// hooks. Copies never share buffers.
#include <cstddef>
#include <cstdint>

class ScriptString {
public:
    ScriptString() = default;
    // A null text gives a string without a buffer.
    explicit ScriptString(const char* text);
    // A copy of a string without a buffer has none either.
    ScriptString(const ScriptString& other);
    ScriptString(ScriptString&& other) noexcept;
    virtual ~ScriptString();

    // Copies other's text; a string without a buffer makes this one bufferless too. When the buffer cannot
    // be had the string keeps its text.
    ScriptString& operator=(const ScriptString& other);
    ScriptString& operator=(ScriptString&& other) noexcept;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    // Releases the buffer; capacity and length become 0.
    void Clear();
    // Ensures a buffer of at least n bytes: the larger of n and 64, rounded up to a power of two. False when
    // the buffer cannot be allocated (or n is past 2^31); the old buffer and text then stay.
    bool Reserve(uint32_t n);

    // Replaces the text. A source without a buffer (or a null text) leaves this string unchanged, and so
    // does a failed allocation.
    void Assign(const ScriptString& other);
    void Assign(const char* text);
    void AssignInt(int32_t value);
    void AssignFloat(float value);
    // Appends to the text. A source without a buffer (or a null text) appends nothing; a failed allocation
    // leaves the text as it was. The source may be this string or lie inside its buffer.
    void Append(const ScriptString& other);
    void Append(const char* text);
    void AppendInt(int32_t value);
    void AppendFloat(float value);

    // A new string: this text followed by the other text, the decimal text of value, or its float text.
    ScriptString Concat(const ScriptString& other) const;
    ScriptString Concat(const char* text) const;
    ScriptString Concat(int32_t value) const;
    ScriptString Concat(float value) const;

    // The byte at position, or 0 outside the text or without a buffer.
    char CharAt(int32_t position) const;
    // Copies the text into out (size bytes), cut to size - 1 bytes and zero-terminated. False without a
    // buffer or with size 0 (out untouched).
    bool CopyTo(char* out, uint32_t size) const;

    bool HasBuffer() const { return text != nullptr; }
    // The text; the empty text without a buffer.
    const char* CStr() const { return text ? text : ""; }
    uint32_t Length() const { return length; }
    uint32_t Capacity() const { return capacity; }

    // Comparisons of texts order bytes as unsigned values, a text before any longer text it begins. Against
    // an integer n, the text's length up to its first zero byte is compared with n, both as unsigned 32-bit
    // numbers. Each is false when this string or the other has no buffer (a null text has none).
    bool Less(const ScriptString& other) const;
    bool Less(const char* other) const;
    bool Less(int32_t n) const;
    bool Greater(const ScriptString& other) const;
    bool Greater(const char* other) const;
    bool Greater(int32_t n) const;
    bool LessEqual(const ScriptString& other) const;
    bool LessEqual(const char* other) const;
    bool LessEqual(int32_t n) const;
    bool GreaterEqual(const ScriptString& other) const;
    bool GreaterEqual(const char* other) const;
    bool GreaterEqual(int32_t n) const;
    bool NotEqual(const ScriptString& other) const;
    bool NotEqual(const char* other) const;
    bool NotEqual(int32_t n) const;
    bool Equal(const ScriptString& other) const;
    bool Equal(const char* other) const;
    bool Equal(int32_t n) const;

private:
    void AppendBytes(const char* bytes, uint32_t n);
    void AssignBytes(const char* bytes, uint32_t n);
    // The sign of the text order against other, or false (no order) when either side has no text.
    bool Order(const char* other, int* sign) const;
    bool TextLength(uint32_t* n) const;

    char* text = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;
};

static_assert(sizeof(ScriptString) == 16, "virtual table, text, capacity, length");

// Room for any decimal or float text, with its terminating zero.
constexpr size_t kScriptNumberTextSize = 48;

// Writes the signed decimal text of value ("%d"); returns its length.
uint32_t FormatScriptInt(int32_t value, char (&out)[kScriptNumberTextSize]);

// Writes the float text of value; returns its length. The form is sign, integer part, point and three
// digits: "-" only when the value is below 0.0 (so -0.0 has none), the magnitude truncated toward zero,
// then three times t = t * 10 in single precision, digit = t truncated, mod 10. The digits are cut, never
// rounded: 1.5 gives "1.500", -0.25 "-0.250", 2.0009 "2.000". Where a product t no longer fits a 32-bit
// integer (magnitudes from about 2147483.6), the digits are the true fraction cut to three places instead,
// and integer parts of 2^31 and more are written exactly. NaN gives "nan", the infinities "inf" and "-inf".
uint32_t FormatScriptFloat(float value, char (&out)[kScriptNumberTextSize]);
