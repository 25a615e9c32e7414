#pragma once
// Text helpers of the engine's markup parser and console: blank skipping over UTF-8 and the splitting of
// pasted UTF-16 text into trimmed lines. Blank is UnicodeHelper::IsWhitespace; code points above U+FFFF,
// which the character table does not cover, are never blank.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/WideString.h"

// The byte offset of the first code point from offset on that is not blank (or of the terminating zero);
// offset itself when it is at or past the text's end.
uint32_t SkipBlanks(const String& text, uint32_t offset);

// Splits the zero-terminated text at each line feed, trims each piece and appends the non-empty ones to
// lines in order; a text that ends with a line feed appends one empty string last. Returns lines' count.
uint32_t SplitTrimmedLines(const char16_t* text, Array<WideString>& lines);
