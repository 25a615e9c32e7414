#pragma once
// Button tags in message texts. The texts name the console pad's buttons by two-letter action codes after
// a tag ("|-" in narrow texts, "|_" in wide ones); before a text is shown each tag and its code are
// replaced by the name of the matching button of the PC pad, or (wide texts) by the letter the game's
// sheet font draws as that button's icon. A code the table does not hold is replaced by nothing.
#include <cstdint>

#include "engine/core/String.h"
#include "engine/core/WideString.h"

enum ButtonTagKind : int32_t {
    kButtonTagName = 0,
    kButtonTagIcon = 1,
};

// The button name of a zero-terminated code; empty when the table has no such code.
const char* ButtonName(const char* code);
const char16_t* ButtonNameWide(const char16_t* code);
// The icon letter of a code as a one-unit text; empty when the table has no such code.
const char16_t* ButtonIconWide(const char16_t* code);

// With once below 1 every tag is replaced, from left to right; otherwise only the first. A tag with fewer
// than two units after it takes what there is as its code. Kinds other than the two above replace the tag
// by nothing.
String ReplaceButtonTags(const String& text, int32_t once);
WideString ReplaceButtonTagsWide(const WideString& text, int32_t once, int32_t kind);
// Every tag, by button name and by icon letter: the message windows' and the tutorial window's forms.
WideString ReplaceButtonTagsWithNames(const WideString& text);
WideString ReplaceButtonTagsWithIcons(const WideString& text);
