/*
 * Takes one message file through a load: LoadFromMemory stores the pointer and size, Fixup
 * converts the bytes in place, and the result code becomes the state that the lookups test.
 * Initialize has to come between two loads, even after a failed one, because a load is accepted
 * only in the empty state.
 */
#include "libsrc2/ravav/data/GcGdlgFile.h"

#include <cstring>

#include "libsrc2/ravav/data/GdlgFixup.h"

GcNode GcGdlgFileList;

namespace {
constexpr int32_t kListPriority = 256;
constexpr int32_t kLoadedFromMemory = 2;
} // namespace

GcGdlgFile::GcGdlgFile()
{
    LinkSorted(&GcGdlgFileList, kListPriority);
}

bool GcGdlgFile::Initialize()
{
    state_ = kEmpty;
    loadStep_ = 0;
    swap_ = 0;
    file_ = nullptr;
    size_ = 0;
    return true;
}

bool GcGdlgFile::LoadFromMemory(void* file, uint32_t size)
{
    if (state_ != kEmpty)
        return false;
    file_ = static_cast<GdlgHeader*>(file);
    size_ = size;
    state_ = kConverting;
    loadStep_ = kLoadedFromMemory;
    const int32_t result = Fixup();
    // kGdlgOk and kReady are both 1, so storing the result opens the lookups; an error such as -4
    // keeps them at -1 or null.
    state_ = result;
    return result == kGdlgOk;
}

int32_t GcGdlgFile::Fixup()
{
    bool swapped = false;
    const int32_t result = GdlgFixup(reinterpret_cast<uint8_t*>(file_), size_, &swapped);
    // Only raised here, so a repeated Fixup, which reports false for a converted file, does not
    // erase the earlier answer.
    if (swapped)
        swap_ = 1;
    return result;
}

int32_t GcGdlgFile::GetGroupCount() const
{
    return Ready() ? file_->groupCount : -1;
}

GdlgGroup* GcGdlgFile::GetGroup(int32_t index) const
{
    return Ready() && index >= 0 ? file_->Group(uint32_t(index)) : nullptr;
}

GdlgGroup* GcGdlgFile::FindGroup(const char* name) const
{
    if (!Ready() || name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < file_->groupCount; ++i) {
        GdlgGroup* group = file_->Group(i);
        if (group->Name() != nullptr && strcmp(group->Name(), name) == 0)
            return group;
    }
    return nullptr;
}
