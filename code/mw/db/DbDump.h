#pragma once
// Dumps of the middleware's maths records to the process's standard output: the title (the type's name
// when none is given), the elements row by row between "<" and ">", then a line break when asked.
#include "mw/math/MathTypes.h"

namespace mw::db {

void DbDump(const math::MTX44& m, const char* title = nullptr, bool newline = false);
void DbDump(const math::MTX34& m, const char* title = nullptr, bool newline = false);
void DbDump(const math::MTX33& m, const char* title = nullptr, bool newline = false);
void DbDump(const math::QUAT& q, const char* title = nullptr, bool newline = false);
void DbDump(const math::VEC4& v, const char* title = nullptr, bool newline = false);
void DbDump(const math::VEC3& v, const char* title = nullptr, bool newline = false);
void DbDump(const math::VEC2& v, const char* title = nullptr, bool newline = false);

} // namespace mw::db
