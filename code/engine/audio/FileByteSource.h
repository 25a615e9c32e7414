#pragma once
// The byte source over an engine File: it keeps its own position and seeks the file to it before every
// read, so clones over clones of the file never disturb one another.
#include "engine/audio/AudioByteSource.h"
#include "engine/files/File.h"

class FileByteSource final : public AudioByteSource {
public:
    explicit FileByteSource(File* file) : file(file) {}

    // A source over a clone of the file; false when the file cannot be cloned.
    bool Clone(AudioByteSource** out) override;
    uint32_t Tell() override { return position; }
    // Refuses a target past the file's end (when its length fits 32 bits); from the end the offset counts
    // back; an unknown origin means 0.
    bool Seek(int32_t offset, Origin origin) override;
    // A failed file read counts as 0 bytes.
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Close() override { file.Reset(); }
    String GetName() override { return file ? file->name : String(); }

private:
    ~FileByteSource() override = default;

    RefPtr<File> file;
    uint32_t position = 0;
};
