#pragma once
// A handle on one file of a DX archive loaded whole into memory (the game's global archive unless another
// is given): opening looks the file up by name and extension and points the handle at its bytes inside the
// loaded image; nothing is copied. Users read the file from data when it is set, else from buffer when
// bufferSize is above 0. Main thread only.
#include <cstdint>

class DxArchive;

class DxArchiveFile {
public:
    // The longest name and extension joined (without the terminator); longer ones name no file.
    static constexpr int32_t kPathCapacity = 255;

    DxArchiveFile() = default;
    ~DxArchiveFile() { FreeBuffer(); }
    DxArchiveFile(const DxArchiveFile&) = delete;
    DxArchiveFile& operator=(const DxArchiveFile&) = delete;

    // Opens name followed directly by extension in the global archive. Every open first frees the owned
    // buffer and clears aux; then size is the file's size and data its first byte inside the image, or -1
    // and null when the archive has no such file (or none is loaded). True when the file was found.
    bool Open(const char* name, const char* extension);
    bool Open(const DxArchive& archive, const char* name, const char* extension);

    int32_t size = 0;
    uint8_t* data = nullptr;
    int32_t aux = 0;
    int32_t bufferSize = 0;
    uint8_t* buffer = nullptr; // owned, allocated with new[]

private:
    void FreeBuffer();
};
