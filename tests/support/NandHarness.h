#pragma once
// The console flash storage over a temporary Saved Games folder: the host file system, the platform
// services (whose save state preloads the saves folder) and a resource loop whose records the test runs
// itself (loop->Update() on the test's thread), so it sees what is still pending. Save files lie on the
// host packed with zlib, as the save cache writes them.
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

#include "console/nand/Nand.h"
#include "engine/app/PlatformServices.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

inline std::string Zlib(const std::string& content)
{
    uLongf size = compressBound(uLong(content.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              uLong(content.size()), 6);
    out.resize(size);
    return out;
}

// "(bad)" when the bytes do not unpack to at most 1 MiB.
inline std::string Unzlib(const std::string& packed)
{
    std::string out(1 << 20, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK)
        return "(bad)";
    out.resize(size);
    return out;
}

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
            temp.Write("KVZ2/saves/" + save.first, Zlib(save.second));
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
