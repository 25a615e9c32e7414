#pragma once
// A pending output: a stream built in memory (or elsewhere) that Commit writes out as a whole file
// through the virtual file system.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"

class OutputFile {
public:
    RefPtr<File> held;
    String path;
    bool closeAfter = false;

    OutputFile(const RefPtr<File>& held, const String& path, bool closeAfter);

    // Opens path with flags 0xE through FileSystem::Open and copies the whole held stream into it; then
    // closes the held stream when closeAfter is set. The held data is read completely before the target
    // is opened, so a held stream that cannot be read leaves the old file alone; on the host the new
    // content replaces the old only once all of it is written (see HostFile). True when every byte was
    // written.
    bool Commit();
};
