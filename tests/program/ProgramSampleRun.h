#pragma once
// Runs of the program's start-up on the sample's data set, as the play-through tests start them: the game
// folder written by the sample-data tool and, unless the run is a new user's first run, a save with one slot in
// use, so that the boot check goes on to the title (whose NEW GAME the sample's driver chooses) rather than
// straight through the logos and the opening into play.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"

// How a run meets the game: as a player who has saved before, or as a new user, without a save.
enum class SampleStart { AfterASave, FirstRun };

inline const char* SampleStartName(SampleStart start)
{
    return start == SampleStart::FirstRun ? "FirstRun" : "AfterASave";
}

inline void PrintTo(SampleStart start, std::ostream* out)
{
    *out << SampleStartName(start);
}

class ProgramSampleRun : public ProgramRun {
protected:
    explicit ProgramSampleRun(SampleStart start = SampleStart::AfterASave) : start_(start) {}

    void SetUp() override
    {
        ProgramRun::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CopySampleDataSet(), "");
        if (start_ == SampleStart::AfterASave)
            WriteASave();
    }

    // The save of a player who has saved before: slot 0 in use, the last saved.
    void WriteASave()
    {
        const std::vector<uint8_t> file =
            SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
        folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    }

private:
    SampleStart start_;
};

// A run taken both ways (TEST_P): the test's name ends in "/AfterASave" or "/FirstRun".
class ProgramSampleEitherStart : public ProgramSampleRun, public ::testing::WithParamInterface<SampleStart> {
protected:
    ProgramSampleEitherStart() : ProgramSampleRun(GetParam()) {}
};

// The two starts, and their names for the tests' names, for the suites taken both ways:
//   INSTANTIATE_TEST_SUITE_P(, Suite, BothSampleStarts(), SampleStartTestName);
inline auto BothSampleStarts()
{
    return ::testing::Values(SampleStart::AfterASave, SampleStart::FirstRun);
}

inline std::string SampleStartTestName(const ::testing::TestParamInfo<SampleStart>& info)
{
    return SampleStartName(info.param);
}
