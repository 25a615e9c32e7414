#pragma once
// Runs of the program's start-up on the sample's data set, as the play-through tests start them: the game
// folder written by the sample-data tool, and a save with one slot in use, so that the boot check goes on to
// the title rather than the logos.
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"

class ProgramSampleRun : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(Wait(StartTool({program_paths::kSampleDataTool, folder.Path("game")})), 0)
            << folder.Read("errors.txt");
        const std::vector<uint8_t> file =
            SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
        folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    }
};
