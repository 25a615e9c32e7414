/*
 * Prints vectors, quaternions and matrices as text with printf, for reading values while
 * debugging. Each overload supplies a type name and a shape and hands the address of the first
 * float to Rows for matrices or to Line for single tuples. Both helpers step through consecutive
 * floats, so a record's elements must lie in memory without gaps, row after row.
 */
#include "mw/db/DbDump.h"

#include <cstdio>

namespace mw::db {

namespace {

// Rows of n elements: the first opened by "<", the others indented, the last closed by ">".
void Rows(const float* elements, int rows, int n, const char* title, const char* type, bool newline)
{
    printf("%s\n", title != nullptr ? title : type);
    for (int r = 0; r < rows; ++r) {
        // Row r starts r * n floats in: row 2 of a 3x4 matrix starts at float 8.
        const float* e = elements + r * n;
        printf(r == 0 ? "<" : "      ");
        for (int i = 0; i < n; ++i)
            printf(i + 1 < n ? "%f, " : "%f", double(e[i]));
        printf(r + 1 == rows ? ">\n" : "\n");
    }
    // The last row has already ended its line, so this adds an empty one.
    if (newline)
        printf("\n");
}

// One line: "<a, b, ...>", broken only when asked.
void Line(const float* elements, int n, const char* title, const char* type, bool newline)
{
    printf("%s\n", title != nullptr ? title : type);
    printf("<");
    for (int i = 0; i < n; ++i)
        printf(i + 1 < n ? "%f, " : "%f>", double(elements[i]));
    // Without this the output stays on the line of the closing ">" and the next print continues
    // it.
    if (newline)
        printf("\n");
}

} // namespace

void DbDump(const math::MTX44& m, const char* title, bool newline)
{
    Rows(&m.m[0][0], 4, 4, title, "MTX44", newline);
}

void DbDump(const math::MTX34& m, const char* title, bool newline)
{
    Rows(&m.m[0][0], 3, 4, title, "MTX34", newline);
}

void DbDump(const math::MTX33& m, const char* title, bool newline)
{
    Rows(&m.m[0][0], 3, 3, title, "MTX33", newline);
}

void DbDump(const math::QUAT& q, const char* title, bool newline)
{
    Line(&q.x, 4, title, "QUAT", newline);
}

void DbDump(const math::VEC4& v, const char* title, bool newline)
{
    Line(&v.x, 4, title, "VEC4", newline);
}

void DbDump(const math::VEC3& v, const char* title, bool newline)
{
    Line(&v.x, 3, title, "VEC3", newline);
}

void DbDump(const math::VEC2& v, const char* title, bool newline)
{
    Line(&v.x, 2, title, "VEC2", newline);
}

} // namespace mw::db
