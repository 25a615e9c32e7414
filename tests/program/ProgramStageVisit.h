#pragma once
// What a program test that visits one stage writes and does: the start-up data (the player camera's tables,
// the base sound tables, the sound archive's resident group), the first character with its default
// equipment, the stage's list with its model and other tables, the tick's steps that bring the game into
// play and ask for the stage, and the report lines the run's child appends for the test to read afterwards.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/MainTaskPort.h"
#include "support/CameraTableWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/TempFolder.h"
#include "support/ravav/CharacterListWriter.h"
#include "support/ravav/RslWriter.h"

namespace program_stage {

// Appends one line to the report file at path; the file is opened per line, so the lines a run wrote stand
// even when the run ends early.
inline void ReportLine(const std::string& path, const std::string& line)
{
    if (FILE* report = std::fopen(path.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

inline std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The data every visit starts from: the global archive with the player camera's tables, the base sound
// tables and the sound archive (with it the start-up goes on to the main task).
inline VfsWriter VisitData()
{
    GdPackWriter pack;
    CameraTableWriter::AddEverySituationTables(pack);
    VfsWriter data;
    AddGameStartDataWithPack(data, pack);
    AddResidentSoundArchive(data);
    return data;
}

// A model of one root node of the given name.
inline Bytes SmallModel(const char* node)
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "PIX0000";
    Gm2Writer::Node root;
    root.name = node;
    model.roots = {root};
    return model.Build(false);
}

// The first character's blade: the two nodes its trail runs between.
inline std::string BladeModel()
{
    Gm2Writer blade;
    Gm2Writer::Node tip;
    tip.name = "LASERT";
    Gm2Writer::Node base;
    base.name = "LASERB";
    blade.roots = {tip, base};
    return Text(blade.Build(false));
}

// The list of blade 1's motion set.
inline constexpr char kFirstSetListPath[] = "CHR/KEL0011.rsl";
inline std::string FirstSetList()
{
    return Text(SetMotionListBytes({"KELA10000.ga2", "KELA10001.ga2"}));
}

// The first character's default equipment without the motion set's list: blade 1 and the seven costume
// parts, each a texture and the given model.
inline void AddFirstCharacterParts(VfsWriter& data, const std::string& partModel)
{
    data.AddFile("CHR/OBJ1100.GM2", BladeModel());
    for (const char* part : {"G", "J", "S", "P", "B", "T", "H"}) {
        data.AddFile(std::string("CHR/KEL") + part + "0000.BIN", Text(Bytes(64, 0)));
        data.AddFile(std::string("CHR/KEL") + part + "00.GM2", partModel);
    }
}

// The first character's default equipment: the parts and blade 1's motion set.
inline void AddFirstCharacterEquipment(VfsWriter& data, const std::string& partModel)
{
    AddFirstCharacterParts(data, partModel);
    data.AddFile(kFirstSetListPath, FirstSetList());
}

// The first character with its default equipment, each costume part a small model.
inline void AddFirstCharacter(VfsWriter& data)
{
    data.AddFile("CHR/KEL001.rsl", Text(CharacterList({"KEL_IDLE.ga2"})));
    AddFirstCharacterEquipment(data, Text(SmallModel("PART")));
}

// A stage list (LZ-packed, as stages are stored) whose "MODEL" table holds the given stage model. The caller
// adds the stage's other tables to list.
inline std::string StageListOf(const std::string& stage, const Gm2Writer& model, RslWriter list = RslWriter())
{
    RslWriter modelTable;
    modelTable.stringTable = false;
    modelTable.Item(stage + ".GM2", model.Build(true));
    RslWriter packed;
    packed.Table("MODEL", modelTable);
    for (const RslWriter::Entry& entry : list.entries)
        packed.Add(entry);
    return Text(LzWriter::Compress(packed.Build(true), 0xFE));
}

// A stage list whose model is a "GROUND" root and the given further roots.
inline std::string StageList(const std::string& stage, RslWriter list = RslWriter(),
                             const std::vector<Gm2Writer::Node>& roots = {})
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    model.roots.insert(model.roots.end(), roots.begin(), roots.end());
    return StageListOf(stage, model, std::move(list));
}

// Writes the game's data archive: data with the stage's list under the stage's folder.
inline void WriteVisit(TempFolder& folder, VfsWriter& data, const std::string& stage, const std::string& list)
{
    data.AddFile("STG/" + stage + "/" + stage + ".BIN", list);
    folder.Write("game/data.vfs", data.Build());
}

// The steps a visit's tick takes each frame before it looks at the stage: once the main task plays, it
// moves the task into play proper (so that the first character comes in ready), when asked to; once the
// stage manager and the stage port stand, it asks for the stage, once.
struct VisitSteps {
    bool entered = false;
    bool requested = false;

    void Advance(const char* stage, bool enterPlay)
    {
        YbGameTask* playing = MainTask::current;
        if (enterPlay && !entered && playing != nullptr && playing->mode == YbGameTask::kModePlay) {
            playing->step = 48;
            entered = true;
        }
        if (!requested && StageManager::Instance() != nullptr && MainPortSet.stage != nullptr)
            requested = MainPortSet.stage->RequestStageByName(stage, kStageNoSetUp, 0, 0);
    }
};

}  // namespace program_stage
