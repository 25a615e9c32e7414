// The shipped pipeline cache file in the running program: the build makes it beside the program from the
// shipped key list, and the program's start replays every key of that list from it, so those pipelines are
// found at their first use rather than generated and compiled. A run asked to record the pipelines it
// builds takes the option.
#include <algorithm>
#include <cstdio>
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

// A run that draws on the fixture archives: with a faulty cache file in the game folder (which the program
// reads before the one beside it) it builds each pipeline it draws with and reports its key, and every one
// is a shipped key; with the shipped file it builds none of them.
TEST_F(ProgramPipelineKeys, AFixtureRunBuildsNoPipelineThatTheShippedCacheFileHolds)
{
    DrawWithGl();
    const std::vector<std::string> shipped = ShippedKeys();
    folder.Write("game/Shaders/pipeline.win32.cache", "not a cache");
    ASSERT_EQ(Wait(Start(kFrames, "offscreen", {"--record-pipeline-keys"})), 0) << folder.Read("errors.txt");
    const std::string uncached = folder.Read("saved/KVZ2/kvz2.log");
    const std::vector<std::string> built = ReportValues(uncached, "pipeline key");
    ASSERT_FALSE(built.empty()) << "the run draws" << uncached;
    for (const std::string& key : built)
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), key), shipped.end()) << key;

    std::remove(folder.Path("game/Shaders/pipeline.win32.cache").c_str());
    std::remove(folder.Path("saved/KVZ2/kvz2.log").c_str());
    ASSERT_EQ(Wait(Start(kFrames, "offscreen", {"--record-pipeline-keys"})), 0) << folder.Read("errors.txt");
    const std::string cached = folder.Read("saved/KVZ2/kvz2.log");
    EXPECT_EQ(ReportOne(cached, "graphics:"),
              std::to_string(shipped.size()) + " pipelines from Shaders\\pipeline.win32.cache")
        << cached;
    EXPECT_TRUE(ReportValues(cached, "pipeline key").empty()) << cached;
}

} // namespace
