// The census's lines: each registered seam once in name order, with its state, the work awaited for those
// on their defaults, and a fault for each seam left on its default unawaited, each awaited seam that is
// installed and each awaited name that no seam has. Every seam that runs no real owner, and every fault, is
// marked for the person running the program; the installed seams and the count are not.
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

// The lines for the test's own seams (the library's seams register too), each with a "!" before it when it
// is marked unbacked, and the last line.
std::string OwnLines(const std::vector<CensusLine>& lines, std::string* last)
{
    std::string own;
    for (const CensusLine& line : lines)
        if (line.text.find("CensusTest.") != std::string::npos || line.text.find("Missing.") != std::string::npos)
            own += (line.unbacked ? "!" : "") + line.text + '\n';
    *last = lines.empty() ? "" : lines.back().text;
    return own;
}

int Faults(const std::string& countLine)
{
    const size_t end = countLine.rfind(" faults");
    return std::stoi(countLine.substr(countLine.rfind(' ', end - 1) + 1));
}

TEST(ServiceCensus, ListsEachSeamInNameOrderWithItsStateAndAwaitedWorkAndMarksThoseWithoutTheirOwner)
{
    const AwaitedOwner awaited[] = {{"CensusTest.Beta", "[X01]"}};
    g_zetaInstalled = true;
    std::string last;
    const std::vector<CensusLine> lines = CensusLines(awaited);
    EXPECT_EQ(OwnLines(lines, &last), "census: CensusTest.Alpha installed\n"
                                      "!census: CensusTest.Beta default, awaited from [X01]\n"
                                      "!census: CensusTest.Gamma default, no owner awaited\n"
                                      "census: CensusTest.Zeta installed\n");
    EXPECT_EQ(last.rfind("census: ", 0), 0u);
    EXPECT_NE(last.find(" faults"), std::string::npos) << last;
    EXPECT_FALSE(lines.back().unbacked) << "the count is for the log";
    for (const CensusLine& line : lines)
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST(ServiceCensus, CountsUnawaitedDefaultsStaleAndUnknownListEntriesAsFaultsAndMarksThem)
{
    // The faults line counts every seam of the test program; compare with and without the test's faults.
    const AwaitedOwner clean[] = {{"CensusTest.Beta", "[X01]"}, {"CensusTest.Gamma", "[X02]"}};
    const AwaitedOwner faulty[] = {{"CensusTest.Beta", "[X01]"}, {"CensusTest.Alpha", "[X03]"}, {"Missing.Seam", "[X04]"}};
    g_zetaInstalled = false;
    std::string cleanLast, faultyLast;
    OwnLines(CensusLines(clean), &cleanLast);
    EXPECT_EQ(OwnLines(CensusLines(faulty), &faultyLast),
              "!census: CensusTest.Alpha installed, still listed as awaited from [X03]\n"
              "!census: CensusTest.Beta default, awaited from [X01]\n"
              "!census: CensusTest.Gamma default, no owner awaited\n"
              "!census: CensusTest.Zeta default, no owner awaited\n"
              "!census: Missing.Seam unknown, listed as awaited from [X04]\n");
    // Zeta counts in both; the faulty list adds Gamma unawaited, Alpha stale and the unknown name.
    EXPECT_EQ(Faults(faultyLast) - Faults(cleanLast), 3) << cleanLast << " / " << faultyLast;
}

} // namespace
