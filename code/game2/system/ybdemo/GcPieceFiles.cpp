/*
 * Runs each slot through Begin, Poll until the read ends, Finish to get the bytes, and Free. The
 * slot keeps the buffer after Finish, so the returned pointer holds only until Free, the next
 * Begin on that slot or the destructor.
 */
#include "game2/system/ybdemo/GcPieceFiles.h"

#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/file/GcFile.h"

GcPieceFiles::GcPieceFiles() = default;

GcPieceFiles::~GcPieceFiles()
{
    for (int32_t i = 0; i < kSlots; ++i)
        Free(i);
}

bool GcPieceFiles::Begin(int32_t index, const char* path)
{
    Slot* slot = At(index);
    if (slot == nullptr || path == nullptr)
        return false;
    Free(index);
    slot->file = std::make_unique<GcFile>();
    if (!slot->file->Open(path)) {
        slot->file.reset();
        return false;
    }
    const uint32_t length = slot->file->GetAlignedLength();
    const uint32_t bytes = length == 0 ? 4 : length;
    // aligned_alloc needs a size that is a multiple of the alignment, hence the rounding up. An
    // empty file still gets a buffer, from 4 bytes rounded up, while the slot's size stays 0.
    slot->buffer = std::aligned_alloc(GcFile::kAlignment, (bytes + GcFile::kAlignment - 1) / GcFile::kAlignment * GcFile::kAlignment);
    if (slot->buffer == nullptr) {
        Free(index);
        return false;
    }
    GxRegisterTextureMemory(slot->buffer, bytes);
    slot->size = length;
    if (slot->file->ReadAsync(slot->buffer, 0, -1, -1) == nullptr) {
        Free(index);
        return false;
    }
    return true;
}

DemoPieceFiles::Status GcPieceFiles::Poll(int32_t index)
{
    Slot* slot = At(index);
    // Finish drops the file, so a finished slot also polls as kFailed.
    if (slot == nullptr || slot->file == nullptr)
        return kFailed;
    if (slot->file->State() == kGcFileOpen)
        return slot->file->Result() < 0 ? kFailed : kDone;
    return kPending;
}

void* GcPieceFiles::Finish(int32_t index, uint32_t* size)
{
    Slot* slot = At(index);
    if (slot == nullptr)
        return nullptr;
    if (slot->file != nullptr) {
        slot->file->Close();
        slot->file.reset();
    }
    *size = slot->size;
    return slot->buffer;
}

void GcPieceFiles::Free(int32_t index)
{
    Slot* slot = At(index);
    if (slot == nullptr)
        return;
    // The file closes before its buffer is freed, since a read started by Begin may still be
    // writing there.
    if (slot->file != nullptr)
        slot->file->Close();
    slot->file.reset();
    if (slot->buffer != nullptr) {
        GxUnregisterTextureMemory(slot->buffer);
        std::free(slot->buffer);
    }
    slot->buffer = nullptr;
    slot->size = 0;
}
