// The census of installed services, as the program writes it at start-up: every seam is installed with its
// real owner, or left on its default with the reason listed for it; the list names only seams that exist and
// are still on their defaults. The census goes to the log alone, its count first; the error output carries
// none of it.
#include <set>

#include "ProgramRun.h"

namespace {

using ProgramCensus = ProgramRun;

TEST_F(ProgramCensus, LeavesNoSeamOnItsDefaultWithoutAReasonAndWritesTheCensusToTheLogAlone)
{
    ASSERT_EQ(Wait(Start(1)), 0);
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    const std::vector<std::string> lines = ReportValues(log, "census:");
    ASSERT_FALSE(lines.empty()) << "no census in the log: " << log;

    const std::string& count = lines.front();
    std::set<std::string> names;
    std::set<std::string> installedNames;
    std::string faults;
    int installed = 0, onDefault = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string name = line.substr(0, line.find(' '));
        names.insert(name);
        const std::string state = line.substr(name.size() + 1);
        if (state == "installed") {
            ++installed;
            installedNames.insert(name);
        } else if (state.rfind("default, ", 0) == 0 && state != "default, with no reason listed") {
            ++onDefault;
        } else {
            faults += line + '\n';
        }
    }
    EXPECT_TRUE(faults.empty()) << "seams on their defaults with no reason listed, or lists not kept up:\n"
                                << faults;
    EXPECT_EQ(names.size(), lines.size() - 1) << "each seam once";
    EXPECT_EQ(count, std::to_string(installed) + " installed, " + std::to_string(onDefault) +
                         " on their defaults, 0 faults, see below");
    // Seams of every layer are in it, and the ones the start-up installs are counted as installed.
    for (const char* seam : {"GameInputSource", "AudioDecoderMaker", "MainPorts.flow", "ActorPorts.maker",
                             "ActorModelServices", "SavePorts.game", "GamePorts.scene"})
        EXPECT_TRUE(names.count(seam)) << seam;
    EXPECT_GT(installed, 20);
    // The body dynamics' factory serves every model's controllers; its object kinds come with their owners.
    EXPECT_TRUE(installedNames.count("BodyDynamics"));
    EXPECT_TRUE(names.count("DynamicsKind.1"));
    // The hooks the start-up sets, a boss maker's kind and single entries of the partly backed owners have rows of
    // their own, installed.
    for (const char* seam : {"MiniDemoScene", "DemoCast", "GxCutsceneQuery", "SoundEffectTableBuses", "BossFight.37",
                             "PlayerHitWorld.FadeMusic", "PlayerThinkParts.SpawnElectricBolt", "BikeParts.FadeOutScreen"})
        EXPECT_TRUE(installedNames.count(seam)) << seam;

    EXPECT_TRUE(ReportValues(folder.Read("errors.txt"), "census:").empty()) << folder.Read("errors.txt");
}

} // namespace
