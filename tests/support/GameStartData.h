#pragma once
// What every start of the game reads before it can go on, else the program ends with exit code 1: the
// global archive (LZ-packed, as the game stores it) and the base set-up's three sound tables, each as small
// as the start-up takes it. Only the sound archive is left out: without it the start-up waits in the sound
// set-up.
#include <string>

#include "support/DxWriter.h"
#include "support/GdPackWriter.h"
#include "support/LzWriter.h"
#include "support/RsarWriter.h"
#include "support/SestWriter.h"
#include "support/StmdWriter.h"
#include "support/StsdWriter.h"
#include "support/VfsWriter.h"

inline std::string PackedGlobalArchive(const DxWriter& global)
{
    const Bytes packed = LzWriter::Compress(global.Build(), 0xFE);
    return std::string(packed.begin(), packed.end());
}

inline void AddBaseSoundTables(VfsWriter& data)
{
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    StsdWriter stage;
    stage.sets = {{"st01", {StsdWriter::Area{"wind"}}}};
    data.AddFile("SOUND/StageSE.BIN", text(stage.Build()));
    StmdWriter timing;
    timing.records = {{"swing", {StmdWriter::Entry{0, "whoosh"}}}};
    data.AddFile("SOUND/SETiming.BIN", text(timing.Build()));
    SestWriter effects;
    effects.records.resize(1);
    effects.records[0].name = "cave";
    data.AddFile("SOUND/SoundEffectTable.BIN", text(effects.Build()));
}

// An empty global archive and the base sound tables.
inline void AddGameStartData(VfsWriter& data)
{
    data.AddFile("Global/Global.bin", PackedGlobalArchive(DxWriter()));
    AddBaseSoundTables(data);
}

// A global archive that holds only the data pack, and the base sound tables.
inline void AddGameStartDataWithPack(VfsWriter& data, const GdPackWriter& pack)
{
    DxWriter global;
    global.root.children = {DxWriter::File("gd_pack.pc", pack.Build())};
    data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
    AddBaseSoundTables(data);
}

// The sound archive with its resident group (one small file) and an empty group of every sound: with it the
// sound set-up ends and the start-up goes on to the MAIN task.
inline void AddResidentSoundArchive(VfsWriter& data)
{
    RsarWriter archive;
    archive.groups = {{"GROUP_RESIDENT", "", {{0, CountingBytes(96), {}}}}, {"GROUP_ALL", "", {}}};
    archive.files = {{}};
    const std::vector<uint8_t> bytes = archive.Build();
    data.AddFile("SOUND/qe_sound.brsar", std::string(bytes.begin(), bytes.end()));
}
