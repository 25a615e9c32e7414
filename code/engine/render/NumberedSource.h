#pragma once
// Numbered listings of shader source, built when a compile fails.
#include "engine/core/StringBuilder.h"

// Appends "<n>\t: " before each line of text (from 1), dropping carriage returns; every line feed is
// preceded by the builder's indent.
void BuildNumberedSource(const char* text, StringBuilder& listing);
// Builds the listing of text and discards it; the shader compilers call it before logging the failure.
void DumpNumberedSource(const char* text);
