/*
 * Start opens the file and launches the read. The caller then polls IsIdle, and the poll that
 * finds the read ended runs Finish, which passes the block on. A non-null file marks a read in
 * hand: a second Start is refused and the destructor frees the block.
 */
#include "game2/system/ybdemo/DemoPlainReader.h"

#include <cstdlib>

#include "libsrc2/ravav/file/GcFile.h"

DemoPlainReader::~DemoPlainReader()
{
    if (file != nullptr) {
        file->Close();
        delete file;
        std::free(buffer);
    }
}

bool DemoPlainReader::Start(const char* path, void** destination_, uint8_t)
{
    if (file != nullptr)
        return false;
    auto* opened = new GcFile();
    if (!opened->Open(path)) {
        delete opened;
        return false;
    }
    uint32_t size = opened->GetAlignedLength();
    if (size == 0)
        size = 4;
    auto* block = static_cast<uint8_t*>(std::calloc(1, size));
    if (block == nullptr || opened->ReadAsync(block, 0, -1, kChunkSize) == nullptr) {
        std::free(block);
        opened->Close();
        delete opened;
        return false;
    }
    // Members are set once the read has begun, so a failed Start leaves *destination untouched.
    // The pointer must stay valid until IsIdle returns true.
    file = opened;
    buffer = block;
    destination = destination_;
    outputSize = size;
    return true;
}

bool DemoPlainReader::IsIdle() const
{
    if (file == nullptr)
        return true;
    if (file->State() == kGcFileReading)
        return false;
    Finish();
    return true;
}

void DemoPlainReader::Finish() const
{
    const bool read = file->State() == kGcFileOpen && file->Result() >= 0;
    file->Close();
    delete file;
    file = nullptr;
    if (!read) {
        std::free(buffer);
        buffer = nullptr;
        outputSize = 0;
    }
    *destination = buffer;
    buffer = nullptr;
}
