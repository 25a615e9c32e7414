// The census's lines: the count first, then each registered seam once in name order, with its state, the
// reason listed for those on their defaults, and a fault for each seam left on its default with no reason
// listed, each listed seam that is installed and each listed name that no seam has.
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

// The lines for the test's own seams (the library's seams register too), and the count's line.
std::string OwnLines(const std::vector<std::string>& lines, std::string* count)
{
    std::string own;
    for (const std::string& line : lines)
        if (line.find("CensusTest.") != std::string::npos || line.find("Missing.") != std::string::npos)
            own += line + '\n';
    *count = lines.empty() ? "" : lines.front();
    return own;
}

int Faults(const std::string& countLine)
{
    const size_t end = countLine.rfind(" faults, see below");
    return std::stoi(countLine.substr(countLine.rfind(' ', end - 1) + 1));
}

TEST(ServiceCensus, CountsFirstThenListsEachSeamInNameOrderWithItsStateAndTheReasonListed)
{
    const AwaitedOwner awaited[] = {{"CensusTest.Beta", "awaited from [X01]"}};
    g_zetaInstalled = true;
    std::string count;
    const std::vector<std::string> lines = CensusLines(awaited);
    EXPECT_EQ(OwnLines(lines, &count), "census: CensusTest.Alpha installed\n"
                                       "census: CensusTest.Beta default, awaited from [X01]\n"
                                       "census: CensusTest.Gamma default, with no reason listed\n"
                                       "census: CensusTest.Zeta installed\n");
    EXPECT_EQ(count.rfind("census: ", 0), 0u);
    EXPECT_NE(count.find(" on their defaults, "), std::string::npos) << count;
    EXPECT_NE(count.find(" faults, see below"), std::string::npos) << count;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST(ServiceCensus, CountsUnlistedDefaultsStaleAndUnknownListEntriesAsFaults)
{
    // The count counts every seam of the test program; compare with and without the test's faults.
    const AwaitedOwner clean[] = {{"CensusTest.Beta", "nothing reads beta"}, {"CensusTest.Gamma", "no gamma"}};
    const AwaitedOwner faulty[] = {
        {"CensusTest.Beta", "nothing reads beta"}, {"CensusTest.Alpha", "no alpha"}, {"Missing.Seam", "no seam"}};
    g_zetaInstalled = false;
    std::string cleanCount, faultyCount;
    OwnLines(CensusLines(clean), &cleanCount);
    EXPECT_EQ(OwnLines(CensusLines(faulty), &faultyCount),
              "census: CensusTest.Alpha installed, still listed on its default: no alpha\n"
              "census: CensusTest.Beta default, nothing reads beta\n"
              "census: CensusTest.Gamma default, with no reason listed\n"
              "census: CensusTest.Zeta default, with no reason listed\n"
              "census: Missing.Seam unknown, listed on its default: no seam\n");
    // Zeta counts in both; the faulty list adds Gamma unlisted, Alpha stale and the unknown name.
    EXPECT_EQ(Faults(faultyCount) - Faults(cleanCount), 3) << cleanCount << " / " << faultyCount;
}

} // namespace
