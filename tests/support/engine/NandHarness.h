#pragma once
// The console flash storage over a temporary Saved Games folder: the host file system, the platform
// services (whose save state preloads the saves folder) and a resource loop whose records the test runs
// itself (loop->Update() on the test's thread), so it sees what is still pending. Save files lie on the
// host packed with zlib, as the save cache writes them.
#include <string>
#include <utility>
#include <vector>

#include "console/nand/Nand.h"
#include "engine/app/PlatformServices.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/Zlib.h"

class NandHarness {
public:
    // Writes the saves (name, unpacked content) into the saves folder, then starts everything. False when a
    // part does not start.
    bool Start(const std::vector<std::pair<std::string, std::string>>& saves)
    {
        if (!temp.Ok())
            return false;
        env.Set("XDG_DATA_HOME", temp.Path().c_str());
        for (const auto& save : saves)
            temp.Write("KVZ2/saves/" + save.first, ZlibCompress(save.second));
        if (!FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())))
            return false;
        services = ComPtr<PlatformServices>(new PlatformServices());
        services->Init(String("KVZ2\\saves"));
        loop = RefPtr<ResourceLoader>(new ResourceLoader());
        return NandInit() == NAND_RESULT_OK;
    }
    ~NandHarness()
    {
        loop.Reset();
        NandShutdown();
        services.Reset();
        FileSystem::Shutdown();
    }
    // The host file in the saves folder as it lies there (packed).
    std::string Host(const std::string& name) { return temp.Read("KVZ2/saves/" + name); }

    TempFolder temp;
    ScopedEnvironment env;
    ComPtr<PlatformServices> services;
    RefPtr<ResourceLoader> loop;
};
