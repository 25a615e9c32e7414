#pragma once
// The driver of the host's own file system, used for every folder mount and for direct host access.
// Its base folder is the program's folder; paths are joined with '\'.
#include "engine/files/FileSystemDriver.h"

class HostFileSystem : public FileSystemDriver {
public:
    HostFileSystem();

    bool CreateDirectory(const String& path) override;
    String MakeTempName() override;
    RefPtr<File> Open(const String& path, uint32_t flags) override;
    bool Delete(const String& path) override;
    bool Move(const String& from, const String& to) override;
    bool Copy(const String& from, const String& to) override;
    bool GetInfo(const String& path, uint32_t& kind, uint64_t* writeTime, uint64_t* size) override;
    bool SetCurrentDirectory(const String& path) override;
    RefPtr<FileEnumerator> CreateEnumerator(const String& path) override;

    // The program file's path (Windows form), or empty when it cannot be had.
    static String ModulePath();
    // The base folder for a program path: up to and including its last '\', or "\" without one.
    static String BaseFolderOf(const String& programPath);
};
