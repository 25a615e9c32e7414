/*
 * Commit works through a MemoryStream copy of the held stream, and success rests on two length
 * checks: one before the target is opened, one after the copy.
 */
#include "engine/files/OutputFile.h"

#include "engine/files/FileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"

OutputFile::OutputFile(const RefPtr<File>& held, const String& path, bool closeAfter)
    : held(held), path(path), closeAfter(closeAfter)
{
}

bool OutputFile::Commit()
{
    if (!held)
        return false;
    bool ok = false;
    uint64_t length = held->GetLength();
    MemoryStream whole(*held);
    if (whole.IsOpen() && whole.length == length) {
        RefPtr<File> target = FileSystem::Open(path, kOpenWrite | kOpenCreate | kOpenTruncate);
        if (target) {
            ok = Stream::CopyFrom(*target, whole, -1) == int32_t(whole.length);
            target->Close();
        }
    }
    // Reached after a failure too, so closeAfter closes the held stream either way.
    if (closeAfter)
        held->Close();
    return ok;
}
