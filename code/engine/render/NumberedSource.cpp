/*
 * Copies shader text into a builder with line numbers, in one pass.
 */
#include "engine/render/NumberedSource.h"

void BuildNumberedSource(const char* text, StringBuilder& listing)
{
    int line = 1;
    listing.Format("%d\t: ", line);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            listing.AppendIndent();
            listing.AppendChar('\n');
            // Text ending in a line feed therefore gets a last, empty numbered line.
            listing.Format("%d\t: ", ++line);
        } else if (*p != '\r') {
            listing.AppendChar(*p);
        }
    }
}

void DumpNumberedSource(const char* text)
{
    StringBuilder listing;
    BuildNumberedSource(text, listing);
}
