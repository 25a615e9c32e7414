#pragma once
// A File over a file of the host system (see platform/win32/FileApi.h). Opened with the engine's open
// flags: 1 read (the file must exist), else 2 read and write with the creation rule of 4 and 8, and
// 0x10000 for overlapped access at the file's own position.
//
// Opening with 2, 4 and 8 together replaces the file as a whole: the data goes to a new file beside it
// (the target itself is created empty at once when it is missing, so the name is taken), and Close
// renames the new file over the target after flushing it. Until then readers see the old content, and a
// write that failed leaves the old content in place: Close then removes the new file instead.
#include "engine/files/File.h"
#include "engine/files/OpenFlags.h"
#include "platform/win32/WinTypes.h"

// The Windows creation rule for flags 4 and 8: both = always create, 4 = open or create, 8 = truncate an
// existing file, neither = open an existing file.
DWORD HostCreationRule(uint32_t flags);

class HostFile : public File {
public:
    HANDLE handle;
    uint32_t openFlags = 0;
    uint64_t position = 0; // overlapped access only

    HostFile();
    ~HostFile() override;

    // False when the file cannot be opened, or when flags ask for neither reading nor writing.
    bool Open(const String& path, uint32_t flags);

    bool IsOpen() override;
    bool IsEof() override;
    void Close() override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override;
    bool Flush() override;
    uint64_t Tell() override;
    // All ones when the host refuses the move (a target before the start); 0 when closed or for an
    // unknown origin.
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override;
    bool Truncate() override;
    RefPtr<File> Clone() override;
    uint64_t GetWriteTime() override;

private:
    bool Overlapped() const { return (openFlags & kOpenOverlapped) != 0; }
    uint32_t Transfer(void* data, uint32_t count, bool write);

    String replacement;       // the new file being written when the open replaces the target
    bool writeFailed = false; // a write or flush of the replacement failed: keep the old target
};
