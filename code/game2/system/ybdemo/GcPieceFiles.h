#pragma once
// The costume's piece reads over the game library's file objects: each slot opens its file, takes a
// buffer of the file's rounded length registered as texture memory, and reads the file whole.
#include <cstdint>
#include <memory>

#include "game2/system/ybdemo/DemoPieceFiles.h"

class GcFile;

class GcPieceFiles final : public DemoPieceFiles {
public:
    static constexpr int32_t kSlots = 16;

    GcPieceFiles();
    ~GcPieceFiles() override;

    bool Begin(int32_t slot, const char* path) override;
    Status Poll(int32_t slot) override;
    void* Finish(int32_t slot, uint32_t* size) override;
    void Free(int32_t slot) override;

private:
    struct Slot {
        std::unique_ptr<GcFile> file;
        void* buffer = nullptr;
        uint32_t size = 0;
    };
    Slot* At(int32_t slot) { return slot >= 0 && slot < kSlots ? &slots[slot] : nullptr; }

    Slot slots[kSlots];
};
