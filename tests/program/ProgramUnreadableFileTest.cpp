// A data archive whose entry for the first character's motion-set list cannot be read (its record cut short
// under the packed bytes): the program names the file once in its log, makes nothing of the zeros the read
// leaves, and goes on as it does when the archive lacks the file, with the player waiting for the list.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "engine/files/VfsFormat.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/MainTaskPort.h"

namespace program_unreadable_file {
namespace {

GameHookTable g_unreadableGame;
std::string g_unreadableReport;

// Each tick once the first player is there:
//   unreadable P S R        the player's set list still awaited (1) or taken (0), its set motions, and
//                           whether its equipment is ready
//   unreadable-flow M S     the main task's mode and step
bool UnreadableTick()
{
    const bool result = g_unreadableGame.tick();
    const ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (player == nullptr)
        return result;
    const bool awaited = player->setMotionState >= 1 && player->setMotionState <= 2;
    program_stage::ReportLine(g_unreadableReport, "unreadable " + std::to_string(awaited) + " " +
                                                      std::to_string(player->setMotionCount) + " " +
                                                      std::to_string(player->IsEquipmentReady()));
    if (const YbGameTask* main = MainTask::current)
        program_stage::ReportLine(g_unreadableReport, "unreadable-flow " + std::to_string(main->mode) + " " +
                                                          std::to_string(main->step));
    return result;
}

enum class SetList { kIntact, kMissing, kCut };

class ProgramUnreadableFile : public ProgramRun {
protected:
    // The start-up's data and the first character, its set list as given; the run's report.
    std::string Run(SetList setList)
    {
        VfsWriter data = program_stage::VisitData();
        data.AddFile("CHR/KEL001.rsl", program_stage::Text(CharacterList({"KEL_IDLE.ga2"})));
        program_stage::AddFirstCharacterParts(data, program_stage::Text(program_stage::SmallModel("PART")));
        if (setList != SetList::kMissing)
            data.AddFile(program_stage::kFirstSetListPath, program_stage::FirstSetList(),
                         setList == SetList::kCut ? uint32_t(kVfsDeflate) : 0u);
        std::string bytes = data.Build();
        if (setList == SetList::kCut) {
            // The record keeps half the packed bytes: the entry opens, and its read runs out of data.
            const size_t record =
                data.FileRecordAt(uint32_t(data.FileIndex(std::string("/") + program_stage::kFirstSetListPath)));
            VfsWriter::PutU32(bytes, record + 8, VfsWriter::GetU32(bytes, record + 8) / 2);
        }
        folder.Write("game/data.vfs", bytes);
        std::remove(folder.Path("report.txt").c_str());
        g_unreadableReport = folder.Path("report.txt");
        g_unreadableGame = GameMainHooks();
        GameHookTable hooks = g_unreadableGame;
        hooks.tick = UnreadableTick;
        EXPECT_EQ(Wait(StartWithHooks(kRunFrames, hooks)), 0) << "nothing crashes\n" << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }

    static constexpr int kRunFrames = 240;
};

TEST_F(ProgramUnreadableFile, ASetListThatCannotBeReadIsNamedOnceAndThePlayWaitsForItAsForAMissingOne)
{
    const std::string intact = Run(SetList::kIntact);
    const std::string missing = Run(SetList::kMissing);
    const std::string missingLog = folder.Read("saved/KVZ2/kvz2.log");
    const std::string cut = Run(SetList::kCut);
    const std::string cutLog = folder.Read("saved/KVZ2/kvz2.log");

    ASSERT_FALSE(ReportValues(intact, "unreadable").empty()) << "the first player came\n" << intact;
    EXPECT_EQ(ReportValues(intact, "unreadable").back(), "0 2 1") << "read whole, the set loads\n" << intact;
    EXPECT_EQ(ReportValues(missing, "unreadable").back(), "1 0 0") << "without the list the player waits\n"
                                                                       << missing;
    EXPECT_EQ(ReportValues(cut, "unreadable").back(), "1 0 0") << "as it does when the list does not read\n" << cut;
    const std::vector<std::string> missingFlow = ReportValues(missing, "unreadable-flow");
    const std::vector<std::string> cutFlow = ReportValues(cut, "unreadable-flow");
    ASSERT_FALSE(missingFlow.empty()) << missing;
    ASSERT_FALSE(cutFlow.empty()) << cut;
    EXPECT_EQ(cutFlow.back(), missingFlow.back()) << "the flow stands where it stands without the file\n" << cut;
    EXPECT_NE(ReportValues(intact, "unreadable-flow").back(), missingFlow.back()) << "and goes on with it\n"
                                                                                   << intact;

    const std::string named = "GcFile: \"CHR/KEL0011.rsl\" is in the data archives but could not be read";
    const size_t at = cutLog.find(named);
    EXPECT_NE(at, std::string::npos) << cutLog;
    EXPECT_EQ(cutLog.find(named, at + 1), std::string::npos) << "said once, however often it is tried\n" << cutLog;
    EXPECT_EQ(missingLog.find(named), std::string::npos) << missingLog;
}

} // namespace
} // namespace program_unreadable_file
