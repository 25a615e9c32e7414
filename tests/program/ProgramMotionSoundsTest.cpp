// The motion sound-effect name table through the program's start-up: the start-up reads it from the data
// pack, and an actor the installed class maker builds takes its entry when it loads.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/actor/Actor.h"
#include "game2/motion/MotionSoundTable.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/VfsWriter.h"

namespace program_motion_sounds {
namespace {

GameHookTable g_soundsGame;
std::string g_soundsReport;
bool g_soundsDone = false;

int32_t GroupOf(const MotionSoundEntry* entry)
{
    return entry != nullptr ? entry->soundGroup : -2;
}

// Once the start-up is done: "find" with the groups the game's table gives three names; "cat" with the group
// of the entry the cat (kind 45) takes as it loads. The stage has no resource list for it, so it has no name.
bool SoundsTick()
{
    const bool result = g_soundsGame.tick();
    if (!g_soundsDone && GameSystem.startUpState == 900) {
        g_soundsDone = true;
        int32_t cat = -3;
        if (std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(45)) {
            if (auto* actor = dynamic_cast<Actor*>(made.get())) {
                actor->LoadResources();
                cat = GroupOf(actor->motionSoundTable);
                actor->finished = 1;
                actor->Unload();
            }
        }
        if (FILE* report = std::fopen(g_soundsReport.c_str(), "a")) {
            std::fprintf(report, "find %d %d %d\n", GroupOf(MotionSoundTable::Find("NPC0001.RSL")),
                         GroupOf(MotionSoundTable::Find("KEL01.RSL")), GroupOf(MotionSoundTable::Find("OBJ")));
            std::fprintf(report, "cat %d\n", cat);
            std::fclose(report);
        }
    }
    return result;
}

class ProgramMotionSounds : public ProgramRun {
protected:
    void WriteGameData()
    {
        const std::string groups = "# first entry: names that no prefix begins\nANY 7\nNPC 12\nKEL 2\n";
        GdPackWriter pack;
        pack.Add(MotionSoundTable::kItemName, Bytes(groups.begin(), groups.end()));
        VfsWriter data;
        AddGameStartDataWithPack(data, pack);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramMotionSounds, TheStartUpReadsTheTableFromTheDataPackAndALoadingActorTakesItsEntry)
{
    WriteGameData();
    g_soundsReport = folder.Path("report.txt");
    g_soundsGame = GameMainHooks();
    GameHookTable hooks = g_soundsGame;
    hooks.tick = SoundsTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "find"), "12 2 7") << report;
    EXPECT_EQ(ReportOne(report, "cat"), "7") << "without a name the first entry: " << report;
}

} // namespace
} // namespace program_motion_sounds
