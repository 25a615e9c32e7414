// The shipped pipeline cache file in the running program: the build makes it beside the program from the
// shipped key list, and the program's start replays every key of that list from it, so those pipelines are
// found at their first use rather than generated and compiled. A run asked to record the pipelines it
// builds takes the option.
#include <fstream>

#include "ProgramRun.h"

namespace {

class ProgramPipelineKeys : public ProgramRun {
protected:
    // The keys of the shipped list: every line that is neither blank nor a comment.
    static std::vector<std::string> ShippedKeys()
    {
        std::ifstream list(program_paths::kPipelineKeyList);
        std::vector<std::string> keys;
        for (std::string line; std::getline(list, line);)
            if (!line.empty() && line[0] != '#')
                keys.push_back(line);
        return keys;
    }
};

TEST_F(ProgramPipelineKeys, TheStartReplaysEveryKeyOfTheShippedListFromTheCacheFileBesideTheProgram)
{
    const std::vector<std::string> shipped = ShippedKeys();
    ASSERT_FALSE(shipped.empty()) << "the list at " << program_paths::kPipelineKeyList << " ships keys";
    ASSERT_EQ(Wait(Start(kFrames, "offscreen", {"--headless", "--record-pipeline-keys"})), 0)
        << folder.Read("errors.txt");
    EXPECT_EQ(folder.Read("errors.txt").find("unknown argument"), std::string::npos) << folder.Read("errors.txt");
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    EXPECT_EQ(ReportOne(log, "graphics:"),
              std::to_string(shipped.size()) + " pipelines from Shaders\\pipeline.win32.cache")
        << log;
}

} // namespace
