#pragma once
// The middleware's run-time checks. Each evaluates to whether the check held; a failed one reports its
// fixed message through ReportPanic and nothing else happens, so callers go on unless continuing would
// crash or corrupt memory. The _AT forms report a given source place instead of their own.
#include <cstdint>

#include "mw/db/DbReport.h"

namespace mw::db {

// A place a report names: the source file and line.
struct SourcePlace {
    const char* file;
    int32_t line;
};

} // namespace mw::db

#define MW_HERE (::mw::db::SourcePlace{__FILE__, __LINE__})

// "MW:Failed assertion <condition as written>". The text is taken where the condition is written, before
// any macro in it (NULL) is expanded.
#define MW_ASSERT_TEXT_AT(place, condition, text) \
    ((condition) ? true : (::mw::db::ReportPanic((place).file, (place).line, "MW:Failed assertion " text), false))
#define MW_ASSERT_AT(place, condition) MW_ASSERT_TEXT_AT(place, condition, #condition)
#define MW_ASSERT(condition) MW_ASSERT_TEXT_AT(MW_HERE, condition, #condition)

// "MW:Pointer must not be NULL (<name>)".
#define MW_NOT_NULL_TEXT_AT(place, pointer, text) \
    ((pointer) != nullptr \
            ? true \
            : (::mw::db::ReportPanic((place).file, (place).line, "MW:Pointer must not be NULL (" text ")"), false))
#define MW_NOT_NULL_AT(place, pointer) MW_NOT_NULL_TEXT_AT(place, pointer, #pointer)
#define MW_NOT_NULL(pointer) MW_NOT_NULL_TEXT_AT(MW_HERE, pointer, #pointer)

// "MW:Alignment Error(0x<value>)\n<name> must be aligned to <n> bytes boundary."; name is a text.
#define MW_ALIGNED_AT(place, value, n, name) \
    ((uintptr_t(value) % (n)) == 0 \
            ? true \
            : (::mw::db::ReportPanic((place).file, (place).line, \
                   "MW:Alignment Error(0x%x)\n" name " must be aligned to " #n " bytes boundary.", \
                   unsigned(uintptr_t(value))), \
                  false))

// A plain message of its own when the condition fails.
#define MW_CHECK_MESSAGE_AT(place, condition, message) \
    ((condition) ? true : (::mw::db::ReportPanic((place).file, (place).line, "%s", message), false))

// "MW:Pointer Error\n<name>(=<pointer>) is not valid pointer.": valid pointers lie in the console's
// cached and uncached main-memory windows (top four address bits 8 or C). No host address does, so on
// the host every such check reports.
#define MW_VALID_POINTER_AT(place, pointer) \
    (::mw::db::IsConsolePointer(pointer) \
            ? true \
            : (::mw::db::ReportPanic((place).file, (place).line, \
                   "MW:Pointer Error\n" #pointer "(=%p) is not valid pointer.", static_cast<const void*>(pointer)), \
                  false))
#define MW_VALID_POINTER(pointer) MW_VALID_POINTER_AT(MW_HERE, pointer)

// Bounds of integer values (reported with %d) and of real values (with %f).
#define MW_MIN_ASSERT(value, minimum) \
    ((value) >= (minimum) ? true \
                          : (::mw::db::ReportPanic(__FILE__, __LINE__, \
                                 #value " is out of bounds(%d)\n%d <= " #value " not satisfied.", int(value), \
                                 int(minimum)), \
                                false))
#define MW_MINMAX_ASSERT(value, minimum, maximum) \
    ((value) >= (minimum) && (value) <= (maximum) \
            ? true \
            : (::mw::db::ReportPanic(__FILE__, __LINE__, \
                   #value " is out of bounds(%d)\n%d <= " #value " <= %d not satisfied.", int(value), int(minimum), \
                   int(maximum)), \
                  false))
#define MW_MINMAXLT_ASSERT(value, minimum, limit) \
    ((value) >= (minimum) && (value) < (limit) \
            ? true \
            : (::mw::db::ReportPanic(__FILE__, __LINE__, \
                   #value " is out of bounds(%d)\n%d <= " #value " < %d not satisfied.", int(value), int(minimum), \
                   int(limit)), \
                  false))
#define MW_FMINMAX_ASSERT(value, minimum, maximum) \
    ((value) >= (minimum) && (value) <= (maximum) \
            ? true \
            : (::mw::db::ReportPanic(__FILE__, __LINE__, \
                   #value " is out of bounds(%f)\n%f <= " #value " <= %f not satisfied.", double(value), \
                   double(minimum), double(maximum)), \
                  false))

namespace mw::db {

inline bool IsConsolePointer(const volatile void* pointer)
{
    const uint32_t window = uint32_t(reinterpret_cast<uintptr_t>(pointer)) >> 28;
    return window == 0x8 || window == 0xC;
}

} // namespace mw::db
