// The census's report: each registered seam once in name order, with its state, the work awaited for those
// on their defaults, and a fault for each seam left on its default unawaited, each awaited seam that is
// installed and each awaited name that no seam has.
#include <gtest/gtest.h>

#include "engine/core/ServiceCensus.h"

namespace {

bool g_zetaInstalled = false;

const CensusEntry g_entries[] = {
    {"CensusTest.Zeta", [] { return g_zetaInstalled; }},
    {"CensusTest.Alpha", [] { return true; }},
    {"CensusTest.Beta", [] { return false; }},
    {"CensusTest.Gamma", [] { return false; }},
};

// The report's lines for the test's own seams (the library's seams register too) and its last line.
std::string OwnLines(const std::string& report, std::string* last)
{
    std::string own;
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        if (line.find("CensusTest.") != std::string::npos || line.find("Missing.") != std::string::npos)
            own += line + '\n';
        *last = line;
        start = end + 1;
    }
    return own;
}

TEST(ServiceCensus, ReportsEachSeamInNameOrderWithItsStateAndAwaitedWork)
{
    const AwaitedOwner awaited[] = {{"CensusTest.Beta", "[X01]"}};
    g_zetaInstalled = true;
    std::string last;
    EXPECT_EQ(OwnLines(CensusReport(awaited), &last), "census: CensusTest.Alpha installed\n"
                                                      "census: CensusTest.Beta default, awaited from [X01]\n"
                                                      "census: CensusTest.Gamma default, no owner awaited\n"
                                                      "census: CensusTest.Zeta installed\n");
    EXPECT_EQ(last.rfind("census: ", 0), 0u);
    EXPECT_NE(last.find(" faults"), std::string::npos) << last;
}

TEST(ServiceCensus, CountsUnawaitedDefaultsStaleAndUnknownListEntriesAsFaults)
{
    // The faults line counts every seam of the test program; compare with and without the test's faults.
    const AwaitedOwner clean[] = {{"CensusTest.Beta", "[X01]"}, {"CensusTest.Gamma", "[X02]"}};
    const AwaitedOwner faulty[] = {{"CensusTest.Beta", "[X01]"}, {"CensusTest.Alpha", "[X03]"}, {"Missing.Seam", "[X04]"}};
    g_zetaInstalled = false;
    std::string cleanLast, faultyLast;
    OwnLines(CensusReport(clean), &cleanLast);
    EXPECT_EQ(OwnLines(CensusReport(faulty), &faultyLast),
              "census: CensusTest.Alpha installed, still listed as awaited from [X03]\n"
              "census: CensusTest.Beta default, awaited from [X01]\n"
              "census: CensusTest.Gamma default, no owner awaited\n"
              "census: CensusTest.Zeta default, no owner awaited\n"
              "census: Missing.Seam unknown, listed as awaited from [X04]\n");
    auto faults = [](const std::string& line) {
        const size_t end = line.rfind(" faults");
        return std::stoi(line.substr(line.rfind(' ', end - 1) + 1));
    };
    // Zeta counts in both; the faulty list adds Gamma unawaited, Alpha stale and the unknown name.
    EXPECT_EQ(faults(faultyLast) - faults(cleanLast), 3) << cleanLast << " / " << faultyLast;
}

} // namespace
