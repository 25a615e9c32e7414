#pragma once
// A character scanner for C-like source text. A user derives from it, supplies OnError and calls the
// scanners; each scanner starts at the current character and leaves the current character on the first
// byte after what it read.
//
// Bytes read as signed characters: 0xFF reads as -1, the end marker, so a 0xFF byte ends every scanner as
// the end of the text would. The character tests take the low 16 bits of the current value as a code
// point, so bytes above 0x7F are classified as U+FF80 to U+FFFF: the scanners are built for 7-bit text.
//
// Every error goes to OnError and the scanner ends its scan after reporting: the string and character
// scanners give what they read so far, ReadNumber gives a quiet NaN.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"
#include "engine/files/File.h"

class Lexer {
public:
    // ReadNumber flags.
    static constexpr uint32_t kHexAfterZero = 0x1;   // "0x" starts a hexadecimal number
    static constexpr uint32_t kOctalAfterZero = 0x2; // "0" then an octal digit starts an octal number
    static constexpr uint32_t kInFraction = 0x4;     // the caller consumed a "." already
    static constexpr uint32_t kNoPoint = 0x8;        // "." is not part of numbers
    static constexpr uint32_t kExponent = 0x10;      // "e" or "E" starts an exponent

    String text;
    int32_t line = 1;     // moved only by SkipTo and by an escaped line feed in a string
    int32_t column = 0;   // characters read; 0 after a reset and whenever SkipTo passes a line feed
    uint32_t position = 0; // index of the next byte to read
    int32_t current = -1; // the current character, a byte read as signed; -1 at the end of the text
    ByteArray token;      // the text of the token being scanned
    StringBuilder capture; // every character consumed while a scanner's capture flag is set

    Lexer() = default;
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;
    virtual ~Lexer() = default;

    // Takes the text (sharing its buffer) and resets.
    bool SetText(const String& source);
    // The stream's text from its current position as the text; the stream reference is released.
    bool SetTextFromStream(RefPtr<File> file);
    // Position 0, line 1, token and capture emptied, the first character read (column 1).
    void Reset();
    // Appends the current character to the capture when asked and it is not negative, then reads the next.
    int32_t Advance(bool captureIt);
    // Appends the current character to the token, then advances.
    void AcceptChar(bool captureIt);
    // The current character's place in the text.
    const char* CurrentPointer() const;

    // The current character is the opening quote; gives the text between the quotes with C escapes.
    String ReadString(int32_t quote, bool captureIt);
    // The current character is the opening apostrophe; gives the value as a sign-extended byte.
    int32_t ReadCharLiteral(bool captureIt);
    // The current character (already tested by the caller) and the letters, digits and "_" after it.
    String ReadIdentifier(bool captureIt);
    // A decimal, hexadecimal, octal or floating-point number as the flags allow.
    double ReadNumber(uint32_t flags, bool captureIt);
    // Moves to the first place where one of the candidates starts; gives its index, or -1 when the text
    // (or its 7-bit part) ends first.
    int32_t SkipTo(const char* const* candidates, uint32_t count, bool ignoreCase, bool captureIt);

protected:
    // Told of every scanning error; the scanner ends its scan when the handler returns.
    virtual void OnError(const char* message) = 0;

private:
    // The escape after a backslash in a string: its byte goes to the token.
    void ReadStringEscape(bool captureIt);
    // Up to count digits of radix added onto value; the first missing one is reported with message and
    // ends the escape. digits tells how many were read.
    int32_t ReadEscapeDigits(int32_t value, int32_t radix, int32_t count, const char* message, bool captureIt,
        int32_t& digits);
    String TokenText() const;
};
