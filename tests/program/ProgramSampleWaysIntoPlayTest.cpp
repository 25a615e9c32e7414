// The ways a player comes into the sample's first stage leave the player and play alike at the first tick of
// play: a new user's first run without a save (the logos and the opening lead straight into play), NEW GAME on
// the title after a save, and NEW GAME again after the pause menu's TITLE SCREEN. Each run reports the state
// (SampleEntryState.h) at each entry into play; the runs are played with the pad alone, the first without a
// save, the second after one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "SampleEntryState.h"
#include "SampleGameDriver.h"
#include "SamplePauseMenu.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/system/main/GameMain.h"

namespace program_sample_ways_in {
namespace {

std::string g_waysReport;
GameHookTable g_waysGame;
sample_game::SampleGameDriver g_waysDriver;
sample_game::PlayEntryWatch g_waysEntry;
sample_game::QuitToTitlePad g_waysQuit;
// The entries into play the run reports before it ends.
int32_t g_waysEntries = 1;
int32_t g_waysSeen = 0;
int32_t g_waysTick = 0;
constexpr int32_t kWaysTickLimit = 6000;

void WaysLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_waysReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each entry into play: "entry STATE". Once the sword is out after an entry that is not the run's last, the
// pause menu's way to the title, whose NEW GAME the driver chooses; the run ends at its last entry.
bool WaysTick()
{
    const bool result = g_waysGame.tick();
    ++g_waysTick;
    const bool entered = g_waysEntry.Entered();
    Player* player = g_waysDriver.Step();
    if (entered) {
        WaysLine("entry " + sample_game::EntryState());
        if (++g_waysSeen == g_waysEntries)
            _exit(0);
        g_waysQuit = sample_game::QuitToTitlePad();
    }
    if (player != nullptr && sample_game::SampleGameDriver::SwordReady(*player))
        g_waysQuit.Step(g_waysDriver.PlayTicks());
    if (g_waysTick >= kWaysTickLimit)
        _exit(0);
    return result;
}

class ProgramSampleWaysIntoPlay : public ProgramSampleRun {
protected:
    ProgramSampleWaysIntoPlay() : ProgramSampleRun(SampleStart::FirstRun) {}

    // The "entry" lines of a run that reports `entries` entries into play.
    std::vector<std::string> Play(int32_t entries)
    {
        g_waysReport = folder.Path("report.txt");
        std::remove(g_waysReport.c_str());
        g_waysGame = GameMainHooks();
        g_waysDriver = sample_game::SampleGameDriver();
        g_waysEntry = sample_game::PlayEntryWatch();
        g_waysQuit = sample_game::QuitToTitlePad();
        g_waysEntries = entries;
        g_waysSeen = 0;
        g_waysTick = 0;
        GameHookTable hooks = g_waysGame;
        hooks.tick = WaysTick;
        EXPECT_EQ(Wait(StartWithHooks(kWaysTickLimit + 1000, hooks)), 0) << folder.Read("errors.txt");
        return ReportValues(folder.Read("report.txt"), "entry");
    }
};

// A first run goes into play as a new game does: shown, its status display enabled, the sword away, full life
// and battery, no slow motion running and every element of the display closed until the sword's show puts the
// status up. NEW GAME after the pause menu's TITLE SCREEN, and NEW GAME on the title of a later start after a
// save, enter play alike, field by field.
TEST_F(ProgramSampleWaysIntoPlay, AFirstRunANewGameAfterTheTitleScreenAndANewGameAfterASaveEnterPlayAlike)
{
    const std::vector<std::string> firstRun = Play(2);
    ASSERT_EQ(firstRun.size(), 2u) << folder.Read("report.txt");
    const std::string padded = " " + firstRun[0] + " ";
    for (const char* field : {"visible 1", "display-enable 1", "hit-stop 0", "shake 0", "sword 0/0/0/0",
                              "life 50/50", "battery 1000/1000", "slow-motion 0/0/0/0", "instant-finish 0",
                              "elements 000000000000"})
        EXPECT_NE(padded.find(std::string(" ") + field + " "), std::string::npos) << field << " in\n" << firstRun[0];
    EXPECT_EQ(sample_game::EntryDifferences(firstRun[0], firstRun[1]), "") << "NEW GAME after TITLE SCREEN";

    WriteASave();
    const std::vector<std::string> afterASave = Play(1);
    ASSERT_EQ(afterASave.size(), 1u) << folder.Read("report.txt");
    EXPECT_EQ(sample_game::EntryDifferences(firstRun[0], afterASave[0]), "") << "NEW GAME after a save";
}

} // namespace
} // namespace program_sample_ways_in
