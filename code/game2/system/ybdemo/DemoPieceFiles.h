#pragma once
// The costume's file reads: one whole-file read per slot (the model and texture files of eight pieces),
// each buffer registered as texture memory while it lives. The game's file objects stand behind it
// (GcPieceFiles); tests give a scripted one. Main thread only.
#include <cstdint>

class DemoPieceFiles {
public:
    enum Status : int32_t { kPending = 0, kDone = 1, kFailed = -1 };

    virtual ~DemoPieceFiles() = default;
    // Opens the file and starts reading it whole into a new buffer; false when it cannot be opened or
    // the read cannot start (nothing is kept then).
    virtual bool Begin(int32_t slot, const char* path) = 0;
    virtual Status Poll(int32_t slot) = 0;
    // The finished read's buffer and the file's length; the file is closed, the buffer kept.
    virtual void* Finish(int32_t slot, uint32_t* size) = 0;
    // Closes the file and frees the slot's buffer.
    virtual void Free(int32_t slot) = 0;
};
