/*
 * Reads files through the DVD calls, with each object moving between closed, open and reading.
 * ReadAsync posts a whole read at once, or records a chunked one whose pieces Update posts one by
 * one; the completion callback stores the result and sets the state back to open. The deliveries
 * counter holds the callbacks still owed to an object, and Close and the destructor wait until it
 * is zero. The objects form a global list, which UpdateAll and DrawBusyList walk under its lock.
 */
#include "libsrc2/ravav/file/GcFile.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>

#include "console/dvd/Dvd.h"
#include "console/os/OsReport.h"
#include "console/os/OsThread.h"
#include "engine/core/CriticalSection.h"

// The callbacks cast a DvdFileInfo pointer back to its GcFile, which holds only while info sits at
// offset 0.
static_assert(std::is_standard_layout_v<GcFile>, "the file info is the first part of the object");

namespace {

// Guards the links of the global list; the objects' own fields belong to their users.
CriticalSection& ListLock()
{
    // Built on first use, so a GcFile constructed during static initialization finds the lock
    // ready.
    static CriticalSection lock;
    return lock;
}

GcFile* listHead = nullptr;
std::atomic<GcDebugPrinter> debugPrinter{nullptr};

// Names the path of a failed read in the log, the first time only: a loader that goes the way of a missing
// file tries the same file again on each tick. The set holds paths of the data archives, so it stays small.
// Any thread: completions run on the resource loop.
void NameFailedRead(const char* path)
{
    static CriticalSection lock;
    static std::set<std::string> named;
    {
        // Held for the set alone; the log call below runs after its release.
        CriticalSectionLock hold(&lock);
        if (!named.insert(path).second)
            return;
    }
    OsLogFormat("GcFile: \"%s\" is in the data archives but could not be read", path);
}

uint32_t RoundUp32(uint64_t n)
{
    // The sum is 64-bit so that it cannot wrap. With an alignment of 32, 33 gives 64. The cap is
    // the largest multiple of 32 that fits an int32_t, the type of the read lengths.
    uint64_t rounded = (n + GcFile::kAlignment - 1) & ~uint64_t(GcFile::kAlignment - 1);
    return rounded > 0x7FFFFFE0u ? 0x7FFFFFE0u : uint32_t(rounded);
}

} // namespace

GcFile::GcFile()
{
    memset(info.reserved0, 0, sizeof info.reserved0);
    info.busy.store(0);
    memset(info.reserved1, 0, sizeof info.reserved1);
    info.file = nullptr;
    CriticalSectionLock lock(&ListLock());
    next = listHead;
    if (listHead != nullptr)
        listHead->previous = this;
    listHead = this;
}

GcFile::~GcFile()
{
    if (State() == kGcFileOpen || State() == kGcFileReading)
        Close();
    // A cancellation posted by Cancel may still be on its way.
    WaitForDeliveries();
    {
        CriticalSectionLock lock(&ListLock());
        if (previous != nullptr)
            previous->next = next;
        else
            listHead = next;
        if (next != nullptr)
            next->previous = previous;
    }
    if (info.file != nullptr) {
        info.file->Release();
        info.file = nullptr;
    }
}

GcFile* GcFile::First()
{
    CriticalSectionLock lock(&ListLock());
    return listHead;
}

bool GcFile::Open(const char* newPath)
{
    if (State() != kGcFileClosed || newPath == nullptr)
        return false;
    // strncpy leaves no terminator when the path fills the field, hence the next line. DVDOpen
    // gets the full path, so the cut affects only the stored copy.
    strncpy(path, newPath, kPathChars);
    path[kPathChars] = 0;
    if (!DVDOpen(newPath, &info))
        return false;
    result.store(0, std::memory_order_relaxed);
    state.store(kGcFileOpen, std::memory_order_release);
    return true;
}

uint32_t GcFile::GetAlignedLength() const
{
    if (State() == kGcFileClosed || info.file == nullptr)
        return 0;
    uint64_t length = info.file->GetLength();
    // Zero stands for an error and for an empty file alike, and both read methods refuse it.
    return length == kFileError64 ? 0 : RoundUp32(length);
}

bool GcFile::Exists(const char* path)
{
    return DVDConvertPathToEntrynum(path) != -1;
}

void GcFile::OnReadDone(int32_t count, DvdFileInfo* doneInfo)
{
    auto* file = reinterpret_cast<GcFile*>(doneInfo);
    // Named before the state says so, so that the log has it by the time a waiter sees the failure.
    if (count == kDvdResultFailed)
        NameFailedRead(file->path);
    file->lastStatus.store(doneInfo->busy.load(), std::memory_order_relaxed);
    file->result.store(count, std::memory_order_relaxed);
    file->state.store(kGcFileOpen, std::memory_order_release);
    // Must stay the last access to the object: once the count is zero, a waiting destructor may
    // finish.
    file->deliveries.fetch_sub(1, std::memory_order_release);
}

// A cancelled read can bring this callback as well as its own, so each is counted separately. No
// path is logged here.
void GcFile::OnCancelled(int32_t count, DvdFileInfo* doneInfo)
{
    auto* file = reinterpret_cast<GcFile*>(doneInfo);
    file->lastStatus.store(doneInfo->busy.load(), std::memory_order_relaxed);
    file->result.store(count, std::memory_order_relaxed);
    file->state.store(kGcFileOpen, std::memory_order_release);
    file->deliveries.fetch_sub(1, std::memory_order_release);
}

void GcFile::PostRead(void* destination, int32_t length, int32_t offset)
{
    // State and count are set before the call because the completion may run on another thread
    // before it returns; set afterwards, they could overwrite the open state with reading.
    state.store(kGcFileReading, std::memory_order_release);
    deliveries.fetch_add(1);
    DvdReadAsync(&info, destination, length, offset, OnReadDone);
}

void GcFile::PostCancel()
{
    deliveries.fetch_add(1);
    DvdPostCancel(&info, OnCancelled);
}

void GcFile::WaitForDeliveries() const
{
    // The acquire load pairs with the callbacks' release decrement, so their writes are visible
    // once the wait ends.
    while (deliveries.load(std::memory_order_acquire) != 0)
        OsYieldThread();
}

void* GcFile::ReadAsync(void* destination, int32_t offset, int32_t size, int32_t chunk)
{
    if (State() != kGcFileOpen || destination == nullptr)
        return nullptr;
    uint32_t length = GetAlignedLength();
    // A negative size asks for the whole file. The destination must have room for the rounded
    // size: at an alignment of 32, a request for 100 bytes reads 128.
    uint32_t rounded = size < 0 ? length : RoundUp32(uint32_t(size));
    if (length == 0 || offset < 0 || uint64_t(uint32_t(offset)) + rounded > length)
        return nullptr;
    auto* bytes = static_cast<uint8_t*>(destination);
    total = rounded;
    if (chunk > 0 && uint32_t(chunk) < rounded) {
        fileOffset = offset;
        buffer = bytes;
        chunkSize = uint32_t(chunk);
        // -1 means no chunk has been posted, which keeps Update from taking an earlier read's
        // result for a failed chunk.
        chunkIndex = -1;
        // Rounds up: 160 bytes in chunks of 64 make (160 + 63) / 64 = 3. Nothing is posted yet and
        // the state stays open, so the read advances only through Update.
        chunkCount = (rounded + chunkSize - 1) / chunkSize;
        chunked = true;
        return destination;
    }
    chunked = false;
    PostRead(destination, int32_t(rounded), offset);
    return destination;
}

void* GcFile::ReadSync(void* destination, int32_t size)
{
    if (State() != kGcFileOpen || info.busy.load() != 0 || destination == nullptr)
        return nullptr;
    uint32_t length = GetAlignedLength();
    uint32_t rounded = size < 0 ? length : RoundUp32(uint32_t(size));
    if (length == 0 || rounded > length)
        return nullptr;
    // Reads from the start of the file and leaves the state and the stored result alone; the
    // outcome is only in the return value.
    int32_t count = DvdRead(&info, destination, int32_t(rounded), 0);
    if (count == kDvdResultFailed)
        NameFailedRead(path);
    if (count == kDvdResultFailed || count == kDvdResultCancelled)
        return nullptr;
    return destination;
}

bool GcFile::Cancel()
{
    if (State() == kGcFileClosed)
        return false;
    if (State() == kGcFileReading)
        PostCancel();
    return true;
}

bool GcFile::Close()
{
    if (State() == kGcFileClosed)
        return false;
    if (State() == kGcFileReading)
        PostCancel();
    DvdFileRelease(&info);
    // The read's own callback and the cancellation still write to this object after the busy flag clears.
    WaitForDeliveries();
    chunked = false;
    // Stored after the wait, because a late callback would set the state to open again.
    state.store(kGcFileClosed, std::memory_order_release);
    return true;
}

void GcFile::Update()
{
    uint32_t now = State();
    if (now == kGcFileReading)
        lastStatus.store(info.busy.load(), std::memory_order_relaxed);
    if (!chunked)
        return;
    if (now == kGcFileOpen) {
        // A chunk that failed ends the read with its failure as the result.
        if (chunkIndex >= 0 && Result() == kDvdResultFailed) {
            chunked = false;
            return;
        }
        ++chunkIndex;
        // With 160 bytes in chunks of 64, three updates post 64, 64 and 32 bytes at 0, 64 and 128;
        // the next finds index 3 equal to the count and ends the read.
        if (uint32_t(chunkIndex) == chunkCount) {
            chunked = false;
            return;
        }
        uint32_t start = uint32_t(chunkIndex) * chunkSize;
        uint32_t length = total - start < chunkSize ? total - start : chunkSize;
        PostRead(buffer + start, int32_t(length), fileOffset + int32_t(start));
    } else if (now != kGcFileReading) {
        chunked = false;
    }
}

void GcFile::UpdateAll()
{
    // Completions do not take this lock, so they can finish during the walk.
    CriticalSectionLock lock(&ListLock());
    for (GcFile* file = listHead; file != nullptr; file = file->next)
        file->Update();
}

bool GcFile::IsInFlight() const
{
    // Between chunks the state is open, so the index decides. The count is cast to signed because
    // -1 compared as unsigned would make an unstarted read look finished.
    return State() == kGcFileReading || (chunked && chunkIndex < int32_t(chunkCount));
}

void GcFile::SetDebugPrinter(GcDebugPrinter printer)
{
    debugPrinter.store(printer);
}

void GcFile::DrawBusyLine(int32_t x, int32_t y) const
{
    // Loaded once, so that the pointer tested is the one called even if another thread replaces
    // it.
    GcDebugPrinter printer = debugPrinter.load();
    if (printer == nullptr)
        return;
    char line[96];
    snprintf(line, sizeof line, "%-12s  %-4dKB", path, int32_t(total / 1024));
    printer(x, y, line);
}

void GcFile::DrawBusyList(int32_t x, int32_t y)
{
    CriticalSectionLock lock(&ListLock());
    int32_t row = 0;
    for (GcFile* file = listHead; file != nullptr; file = file->next) {
        // The row advances only for files in flight, so the list has no gaps.
        if (file->IsInFlight())
            file->DrawBusyLine(x, y + row++);
    }
}
