/*
 * Captures standard output while a matrix, a vector and a quaternion are dumped, and compares it
 * as one string. The type's name heads a dump unless a label replaces it, and the quaternion's
 * dump ends at its bracket without a newline.
 */
#include <gtest/gtest.h>

#include "mw/db/DbDump.h"

namespace {

using namespace mw;

TEST(DbDump, MatricesPrintRowByRowBetweenBracketsAndVectorsOnOneLine)
{
    const math::MTX34 m = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
    testing::internal::CaptureStdout();
    db::DbDump(m);
    db::DbDump(math::VEC3{1, 2, 3}, "where", true);
    db::DbDump(math::QUAT{0, 0, 0, 1});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "MTX34\n"
        "<1.000000, 2.000000, 3.000000, 4.000000\n"
        "      5.000000, 6.000000, 7.000000, 8.000000\n"
        "      9.000000, 10.000000, 11.000000, 12.000000>\n"
        "where\n"
        "<1.000000, 2.000000, 3.000000>\n"
        "QUAT\n"
        "<0.000000, 0.000000, 0.000000, 1.000000>");
}

} // namespace
