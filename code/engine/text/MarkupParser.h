#pragma once
// The inline markup of engine text: tags that push a changed copy of the current text style ("font" with
// size, color, bgcolor and family; "b", "i", "u" and "strike" with an optional color; "center"), closing
// tags that pop it, and the tag "x" that turns markup off until its closing tag. A backslash before "<",
// ">" or another backslash makes that character literal. A tag that does not parse changes nothing and is
// laid out as text.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/text/FontEngine.h"

// Colours are four bytes R, G, B, A in memory order (0xFFFFFFFF opaque white, 0xFF000000 opaque black).
struct TextStyle {
    enum Flags : uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrike = 8, kCentre = 16 };

    int32_t size = 0;           // pixels
    uint32_t colour = 0;
    uint32_t background = 0;    // 0: none
    uint32_t underlineColour = 0; // 0: the text colour
    uint32_t strikeColour = 0;    // 0: the text colour
    String family;              // lower case, as last set by a tag
    uint8_t flags = 0;
    RefPtr<FaceKey> font;
    RefPtr<FaceKey> shadowFont; // set: every glyph also gets a black copy from this font
    int32_t shadowX = 0;        // 1/64 pixel at scale 1.0
    int32_t shadowY = 0;

    bool operator==(const TextStyle& other) const;
};

class MarkupParser {
public:
    // At text[cursor]: consumes one whole tag and changes the style stack or the markup flag (true, the
    // cursor just past ">"), or consumes nothing (false), or only an escaping backslash (false, the
    // cursor past it, so the next character is taken literally). "family" names are looked up in
    // engine's family table (engine may be null: no face is found then). A closing tag that would pop the
    // base style is consumed and keeps it.
    bool ParseTag(const String& text, uint32_t& cursor, const FontEngine* engine);

    // The stack's top. The stack is never empty while a layout uses it.
    TextStyle& Current() { return stack[stack.count - 1]; }
    const TextStyle& Current() const { return stack[stack.count - 1]; }
    // Clears the stack and pushes base.
    void Reset(const TextStyle& base);
    // Keeps a copy of the stack for a later line break.
    void SaveStack() { saved = stack; }
    // Takes the saved copy back when the stack differs from it in depth or in any style; true when it did.
    bool RestoreSavedStack();

    uint32_t Depth() const { return stack.count; }
    bool MarkupEnabled() const { return markup; }
    void SetMarkupEnabled(bool on) { markup = on; }

private:
    bool ParseOpening(const String& text, uint32_t& p, const String& name, const FontEngine* engine);

    Array<TextStyle> stack;
    Array<TextStyle> saved;
    bool markup = true;
};

// The letters and digits at the cursor (the cursor moves past them); false when there is none.
bool ReadMarkupName(const String& text, uint32_t& cursor, String& name);
// The characters up to the next double quote (the cursor stops on it); false when there is none, or no
// closing quote before the end of the text.
bool ReadMarkupQuoted(const String& text, uint32_t& cursor, String& name);
// Steps past one character; when it was "#", reads hexadecimal digits into the colour's bytes in order
// (R, G, B, then A). True when exactly 6 or 8 digits were read; digits past the eighth are never stored.
bool ParseColour(const String& text, uint32_t& cursor, uint32_t& colour);
// Decimal digits at the cursor; false when there is none, or when the number passes 2^31 - 1.
bool ParseDecimal(const String& text, uint32_t& cursor, int32_t& value);
