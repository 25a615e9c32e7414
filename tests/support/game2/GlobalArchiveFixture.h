#pragma once
// Loads a global archive built by the test through the archive load of DaRidiziVude, with a fake file
// reader, and forgets it (freeing the image) when it goes; the log observer collects the warnings.
#include <string>
#include <vector>

#include "console/os/OsReport.h"
#include "game2/system/DaRidiziVude.h"
#include "support/DxWriter.h"
#include "support/ravav/FakeStreamedReader.h"

class GlobalArchiveFixture {
public:
    GlobalArchiveFixture()
    {
        DaRidiziVude::fileReader = &reader;
        Log().clear();
        OsSetLogObserver([](const char* message) { Log().push_back(message); });
    }
    ~GlobalArchiveFixture()
    {
        OsSetLogObserver(nullptr);
        free(DaRidiziVude::globalArchive.image);
        DaRidiziVude::globalArchive.view.Detach();
        DaRidiziVude::globalArchive = GlobalArchiveState();
        DaRidiziVude::fileReader = nullptr;
    }
    GlobalArchiveFixture(const GlobalArchiveFixture&) = delete;
    GlobalArchiveFixture& operator=(const GlobalArchiveFixture&) = delete;

    // Runs the whole load over the archive's bytes; true when it ended loaded.
    bool Load(const Bytes& archive)
    {
        if (!StartGlobalArchiveLoad() || PollGlobalArchiveLoad())
            return false;
        reader.Finish(archive);
        return PollGlobalArchiveLoad();
    }

    // An archive with an "Interface" folder of the named files, each holding its own name.
    static Bytes InterfaceArchive(const std::vector<std::string>& names)
    {
        std::vector<DxWriter::Node> files;
        for (const std::string& name : names)
            files.push_back(DxWriter::File(name, Bytes(name.begin(), name.end())));
        DxWriter writer;
        writer.root.children = {DxWriter::Dir("Interface", files)};
        return writer.Build();
    }

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    FakeStreamedReader reader;
};
