#pragma once
// The holder of one "GDLG" message file: it converts the file in place once and then answers group
// lookups on it. Every holder lives in the global list GcGdlgFileList at priority 256 from construction.
// The file stays its owner's; the holder never frees it.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"
#include "libsrc2/ravav/data/GdlgData.h"

extern GcNode GcGdlgFileList;

class GcGdlgFile : public GcNode {
public:
    // States; a negative state is the error of the conversion (GdlgFixup.h).
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kReady = 1;
    static constexpr int32_t kConverting = 2;

    GcGdlgFile();

    // Back to the empty state, the file forgotten.
    bool Initialize() override;

    // Takes the size bytes at file and converts them: true and state 1 on success; otherwise the error
    // becomes the state and the result is false. Refused (false, nothing changed) unless the holder is empty.
    bool LoadFromMemory(void* file, uint32_t size);
    // Converts the held file; 1 or an error code of GdlgFixup.h.
    int32_t Fixup();

    // The group count in state 1, else -1.
    int32_t GetGroupCount() const;
    // Group index for 0 <= index < group count in state 1, else null.
    GdlgGroup* GetGroup(int32_t index) const;
    // The first named group whose name equals name byte for byte, in state 1; else null.
    GdlgGroup* FindGroup(const char* name) const;

    int32_t State() const { return state_; }
    int32_t LoadStep() const { return loadStep_; }
    bool Swapped() const { return swap_ != 0; }
    GdlgHeader* File() const { return file_; }

private:
    bool Ready() const { return state_ == kReady && file_ != nullptr; }

    int32_t state_ = kEmpty;
    int32_t loadStep_ = 0;
    uint8_t swap_ = 0;
    GdlgHeader* file_ = nullptr;
    uint32_t size_ = 0;
};
