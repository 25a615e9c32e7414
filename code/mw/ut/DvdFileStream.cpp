/*
 * Reads one file of the emulated disc, or a span of it, through the stream interface. Opening
 * fills the disc record in block and resets position and span. A read then passes PrepareRead,
 * which checks the call and cuts the length, and goes on to ReadAt or StartRead, which add
 * spanBegin to the position. Completions receive only the record's address and find the stream
 * through the owner stored beside it; they clear the matching flag before running the user's
 * callback.
 */
#include "mw/ut/DvdFileStream.h"

#include <cstring>

#include "console/dvd/Dvd.h"
#include "console/dvd/DvdEntryTable.h"
#include "engine/files/ResourceLoader.h"
#include "mw/db/DbCheck.h"

namespace mw::ut {

namespace {

// Where the stream's reports say they come from.
constexpr const char* kSource = "code/mw/ut/ut_dvdfilestream";

constexpr db::SourcePlace At(int32_t line)
{
    return db::SourcePlace{kSource, line};
}

constexpr const char* kNotOpened = "DvdFileStream is not opened";

// Works in 64 bits so that adding 31 to a sum of two 32-bit values cannot wrap, and stops at the
// largest multiple of 32 that fits: 33 gives 64, 0xFFFFFFF0 gives 0xFFFFFFE0.
uint32_t RoundUp32(uint64_t n)
{
    const uint64_t rounded = (n + 31) & ~uint64_t(31);
    return rounded > 0xFFFFFFE0u ? 0xFFFFFFE0u : uint32_t(rounded);
}

uint32_t SizeOf(File* file)
{
    if (file == nullptr)
        return 0;
    const uint64_t length = file->GetLength();
    return length == kFileError64 ? 0 : length > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(length);
}

} // namespace

// The source lines of one read operation's checks; async 0 for the synchronous ones.
struct DvdFileStream::ReadPlaces {
    int32_t async;
    int32_t buffer;
    int32_t length;
    int32_t position;
    int32_t open;
};

const RuntimeTypeInfo DvdFileStream::typeInfo = {&FileStream::typeInfo};

DvdFileStream::DvdFileStream()
{
    // OnReadDone and OnCancelDone cast the record's address back to its Block, so info must stay
    // the first member and owner must be set before a read is posted.
    block.owner = this;
    block.priority = 2;
}

DvdFileStream::DvdFileStream(const DvdFileInfo* info, bool closeEnable) : DvdFileStream()
{
    Open(info, closeEnable);
}

DvdFileStream::DvdFileStream(const char* path) : DvdFileStream()
{
    MW_NOT_NULL_AT(At(136), path);
    Open(path);
}

DvdFileStream::DvdFileStream(int32_t entryNum) : DvdFileStream()
{
    Open(entryNum);
}

DvdFileStream::~DvdFileStream()
{
    if (ownsFile && closeEnabled && block.info.file != nullptr)
        ReleaseFile();
    // A shared file's reference goes too, once no read of it is running.
    DvdFileRelease(&block.info);
}

bool DvdFileStream::Open(const char* path)
{
    if (!MW_NOT_NULL_AT(At(213), path))
        return false;
    // Close also clears mAvailable, so if DVDOpen then fails the stream is left closed.
    if (ownsFile && block.info.file != nullptr)
        Close();
    if (!DVDOpen(path, &block.info))
        return false;
    mFilePosition.mFileSize = SizeOf(block.info.file);
    mFilePosition.mPosition = 0;
    spanBegin = 0;
    spanned = false;
    ownsFile = true;
    closeEnabled = true;
    mAvailable = true;
    return true;
}

// An unknown number fails before the path Open runs, so the current file stays open.
bool DvdFileStream::Open(int32_t entryNum)
{
    String path;
    if (!DvdEntryTable::Global().PathOf(entryNum, path))
        return false;
    return Open(path.CStr());
}

bool DvdFileStream::Open(const DvdFileInfo* info, bool closeEnable)
{
    if (!MW_NOT_NULL(info))
        return false;
    if (ownsFile && block.info.file != nullptr)
        Close();
    // A file shared before keeps no reference from this stream once it takes another.
    DvdFileRelease(&block.info);
    memcpy(block.info.reserved0, info->reserved0, sizeof block.info.reserved0);
    memcpy(block.info.reserved1, info->reserved1, sizeof block.info.reserved1);
    block.info.busy.store(0);
    block.info.file = info->file;
    if (block.info.file != nullptr)
        block.info.file->AddRef();
    mFilePosition.mFileSize = SizeOf(block.info.file);
    mFilePosition.mPosition = 0;
    spanBegin = 0;
    spanned = false;
    closeEnabled = closeEnable;
    ownsFile = false;
    // A record without a file still succeeds, with size 0; IsOpen tests the file as well, so reads
    // are refused.
    mAvailable = true;
    return true;
}

bool DvdFileStream::SetSpan(uint32_t begin, uint32_t length)
{
    // Measured against the whole file, so a second span replaces the first instead of nesting in
    // it. Testing begin first keeps fileSize - begin from wrapping: in a 100-byte file, begin 40
    // takes lengths up to 60, and length 0 gives 60.
    const uint32_t fileSize = SizeOf(block.info.file);
    if (!IsOpen() || begin > fileSize || length > fileSize - begin)
        return false;
    spanBegin = begin;
    mFilePosition.mFileSize = length != 0 ? length : fileSize - begin;
    mFilePosition.mPosition = 0;
    spanned = true;
    return true;
}

void DvdFileStream::ReleaseFile()
{
    // The release runs inside the checked condition, so this line does the work as well as the
    // reporting.
    MW_CHECK_MESSAGE_AT(At(310), DvdFileRelease(&block.info) == 1, "Can't Close DVD File. It still has been used\n");
}

void DvdFileStream::Close()
{
    // With closeEnabled off the file reference is kept for now, yet the stream counts as closed.
    if (closeEnabled && block.info.file != nullptr)
        ReleaseFile();
    mAvailable = false;
}

// Misalignment is only reported; a stream that is not open is the one case that stops the read,
// leaving clamped untouched.
bool DvdFileStream::PrepareRead(const ReadPlaces& places, const void* buffer, uint32_t length, uint32_t& clamped) const
{
    if (places.async != 0)
        MW_CHECK_MESSAGE_AT(At(places.async), CanAsync(), kNoAsync);
    MW_ALIGNED_AT(At(places.buffer), buffer, 32, "buf");
    MW_ALIGNED_AT(At(places.length), length, 32, "length");
    MW_ALIGNED_AT(At(places.position), mFilePosition.Tell(), 4, "mFilePosition.Tell()");
    if (!MW_CHECK_MESSAGE_AT(At(places.open), IsOpen(), kNotOpened))
        return false;
    // Reads go in whole 32-byte units up to the rounded end of the file, but never past the caller's
    // length: a length that is not a multiple of 32 must not be overrun.
    const uint32_t size = mFilePosition.mFileSize;
    const uint32_t position = mFilePosition.mPosition;
    clamped = length;
    if (spanned) {
        // Past a span's end lie other bytes of the file, not the zeroes past a file's end.
        const uint32_t left = position < size ? size - position : 0;
        if (left < clamped)
            clamped = left;
    } else if (RoundUp32(size) < RoundUp32(uint64_t(position) + length)) {
        // With size 100 the rounded end is 128. A 64-byte read at position 64 passes whole, at 96
        // it is cut to 32 (4 bytes left, rounded up), and at 100 to 0.
        const uint32_t left = RoundUp32(position < size ? size - position : 0);
        if (left < clamped)
            clamped = left;
    }
    // The disc layer takes signed lengths and offsets.
    if (clamped > 0x7FFFFFE0u)
        clamped = 0x7FFFFFE0u;
    return true;
}

int32_t DvdFileStream::ReadAt(void* buffer, uint32_t length, bool move)
{
    const int32_t count =
        DvdRead(&block.info, buffer, int32_t(length), int32_t(uint64_t(spanBegin) + mFilePosition.mPosition));
    // A failed read leaves the position alone. A transfer may run past the end, so the position
    // stops at the size: 64 bytes read at 64 of 100 leave it at 100.
    if (move && count > 0) {
        const uint64_t end = uint64_t(mFilePosition.mPosition) + uint32_t(count);
        mFilePosition.mPosition = end < mFilePosition.mFileSize ? uint32_t(end) : mFilePosition.mFileSize;
    }
    return count;
}

int32_t DvdFileStream::Read(void* buffer, uint32_t length)
{
    uint32_t clamped = 0;
    if (!PrepareRead({0, 330, 331, 332, 333}, buffer, length, clamped))
        return 0;
    return ReadAt(buffer, clamped, true);
}

int32_t DvdFileStream::Peek(void* buffer, uint32_t length)
{
    uint32_t clamped = 0;
    if (!PrepareRead({0, 395, 396, 397, 398}, buffer, length, clamped))
        return 0;
    return ReadAt(buffer, clamped, false);
}

bool DvdFileStream::StartRead(void* buffer, uint32_t length, uint32_t offset, Callback callback, void* arg)
{
    // The read may complete before DvdReadAsync returns, so callback, argument and busy are set
    // first; a flag raised afterwards would stay set. There is one callback slot, so one
    // asynchronous read runs at a time.
    mCallback = callback;
    mArg = arg;
    busy.store(1, std::memory_order_release);
    DvdReadAsync(&block.info, buffer, int32_t(length), int32_t(uint64_t(spanBegin) + offset), OnReadDone);
    return true;
}

bool DvdFileStream::PeekAsync(void* buffer, uint32_t length, Callback callback, void* arg)
{
    uint32_t clamped = 0;
    if (!PrepareRead({420, 421, 422, 423, 424}, buffer, length, clamped))
        return false;
    return StartRead(buffer, clamped, mFilePosition.mPosition, callback, arg);
}

bool DvdFileStream::ReadAsync(void* buffer, uint32_t length, Callback callback, void* arg)
{
    uint32_t clamped = 0;
    if (!PrepareRead({360, 361, 362, 363, 364}, buffer, length, clamped))
        return false;
    // The read itself is the asynchronous peek, with its own checks.
    if (!PrepareRead({420, 421, 422, 423, 424}, buffer, length, clamped))
        return false;
    // The position moves before the read is posted, so a completion running on the loop meanwhile never
    // sees it half-way.
    const uint32_t offset = mFilePosition.mPosition;
    // Moves by the clamped length, not by what arrives, and a failed read does not move it back.
    // At 64 of 100 with 64 clamped, the position becomes 100 while the read starts at 64.
    if (clamped > 0) {
        const uint64_t end = uint64_t(offset) + clamped;
        mFilePosition.mPosition = end < mFilePosition.mFileSize ? uint32_t(end) : mFilePosition.mFileSize;
    }
    return StartRead(buffer, clamped, offset, callback, arg);
}

void DvdFileStream::OnReadDone(int32_t result, DvdFileInfo* fileInfo)
{
    if (!MW_NOT_NULL_AT(At(41), fileInfo))
        return;
    DvdFileStream* stream = reinterpret_cast<Block*>(fileInfo)->owner;
    // Stored before the release store, so a thread that sees busy at 0 through IsBusy also sees
    // this result. The callback comes last and may therefore start the next read.
    stream->mAsyncResult = result;
    stream->busy.store(0, std::memory_order_release);
    if (stream->mCallback != nullptr)
        stream->mCallback(result, stream, stream->mArg);
}

void DvdFileStream::Seek(int32_t offset, uint32_t origin)
{
    MW_ALIGNED_AT(At(451), offset, 4, "offset");
    MW_CHECK_MESSAGE_AT(At(452), IsOpen(), kNotOpened);
    mFilePosition.Seek(offset, origin);
}

void DvdFileStream::Cancel()
{
    // Nothing else changes: busy stays set and a running read still delivers its own callback.
    MW_CHECK_MESSAGE_AT(At(470), CanCancel(), kNoAsync);
    MW_ASSERT_AT(At(471), mAvailable);
}

bool DvdFileStream::CancelAsync(CancelCallback callback, void* arg)
{
    MW_CHECK_MESSAGE_AT(At(489), CanCancel(), kNoAsync);
    MW_CHECK_MESSAGE_AT(At(490), IsOpen(), "file not opened");
    mCancelCallback = callback;
    mCancelArg = arg;
    cancelPending.store(1, std::memory_order_release);
    ResourceLoader* loop = ResourceLoader::Instance();
    // On the loader thread the callback runs inside this call, so its fields and cancelPending are
    // set beforehand.
    if (loop != nullptr && loop->IsLoaderThread())
        OnCancelDone(kDvdResultCancelled, &block.info);
    else
        DvdPostCancel(&block.info, [](int32_t result, DvdFileInfo* info) { OnCancelDone(result, info); });
    return true;
}

bool DvdFileStream::OnCancelDone(int32_t result, DvdFileInfo* block)
{
    if (!MW_NOT_NULL_AT(At(67), block))
        return false;
    DvdFileStream* stream = reinterpret_cast<Block*>(block)->owner;
    // Cleared first so that the callback can request another cancel. The read's busy flag and
    // mAsyncResult are left alone.
    stream->cancelPending.store(0, std::memory_order_release);
    if (stream->mCancelCallback == nullptr)
        return false;
    return stream->mCancelCallback(result, stream, stream->mCancelArg);
}

} // namespace mw::ut
