/*
 * Carries one file read across many calls: the caller repeats Advance with the same path until the
 * answer is no longer pending, and Fail is the shared exit that stores the reason and parks the
 * phase at kDone. The buffer outlives the closed file because the table is opened over it, so it
 * stays until Release.
 */
#include "game2/debug/tasks/DevListLoad.h"

#include <algorithm>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

// A buffer is never empty, so an empty list still has an address to register.
constexpr uint32_t kDevListSmallestBuffer = 4;

} // namespace

DevListLoad::Result DevListLoad::Fail(const char* why)
{
    failure = why;
    phase = kDone;
    return Result::kFailed;
}

DevListLoad::Result DevListLoad::Advance(const char* path)
{
    switch (phase) {
    case kMakeFile:
        file = new GcFile();
        phase = kOpen;
        return Result::kPending;
    case kOpen:
        // If the file exists but will not open, the phase stays at kOpen and the next call tries
        // again; a missing path ends the load.
        if (!file->Open(path))
            return GcFile::Exists(path) ? Result::kPending : Fail("is not on the disc");
        bufferSize = std::max(file->GetAlignedLength(), kDevListSmallestBuffer);
        buffer = static_cast<uint8_t*>(std::calloc(1, bufferSize));
        if (buffer == nullptr)
            return Fail("does not fit in memory");
        GxRegisterTextureMemory(buffer, bufferSize);
        if (file->ReadAsync(buffer, 0, -1, -1) == nullptr)
            return Fail("is empty or cannot be read");
        phase = kRead;
        return Result::kPending;
    case kRead:
        // ReadFailed is asked only once the state is back at kGcFileOpen, when the read is over.
        if (file->State() != kGcFileOpen)
            return Result::kPending;
        if (file->ReadFailed())
            return Fail("could not be read");
        file->Close();
        table = RslTable::Open(buffer, bufferSize);
        if (table == nullptr)
            return Fail("is not a resource list");
        phase = kDone;
        return Result::kReady;
    default:
        // Later calls repeat the outcome, told by failure alone.
        return failure != nullptr ? Result::kFailed : Result::kReady;
    }
}

void DevListLoad::Release(int32_t frames)
{
    table = nullptr;
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    if (buffer != nullptr) {
        ReleaseAfterFrames(buffer, frames, TextureBlockFreeDeleter);
        buffer = nullptr;
        bufferSize = 0;
    }
}
