/*
 * Gives the stream classes their fallback operations and FilePosition its arithmetic. A fallback
 * moves no data and calls no callback: it reports when the matching Can query says no, then
 * returns a fixed answer, so a stream that claims a capability has to override the operation too.
 * GetAsyncResult serves derived streams as it stands, relying on their IsBusy and on mAsyncResult.
 */
#include "mw/ut/IOStream.h"

#include <thread>

#include "mw/db/DbCheck.h"

namespace mw::ut {

namespace {

// Where the stream reports say they come from.
constexpr const char* kIoStreamSource = "code/mw/ut/ut_iostream";
constexpr const char* kFileStreamSource = "code/mw/ut/ut_filestream";

constexpr const char* kNoRead = "Stream don't support READ function\n";
constexpr const char* kNoWrite = "Stream don't support WRITE function\n";
constexpr const char* kNoSeek = "Stream don't support SEEK function\n";
constexpr const char* kNoCancel = "Stream don't support CANCEL function\n";

constexpr db::SourcePlace At(const char* file, int32_t line)
{
    return db::SourcePlace{file, line};
}

} // namespace

// The null parent ends the chain that kind-of tests walk.
const RuntimeTypeInfo IOStream::typeInfo = {nullptr};
const RuntimeTypeInfo FileStream::typeInfo = {&IOStream::typeInfo};

int32_t IOStream::Read(void*, uint32_t)
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 40), CanRead(), kNoRead);
    return 0;
}

bool IOStream::ReadAsync(void*, uint32_t, Callback, void*)
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 61), CanRead(), kNoRead);
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 62), CanAsync(), kNoAsync);
    return false;
}

int32_t IOStream::Write(const void*, uint32_t)
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 81), CanWrite(), kNoWrite);
    return 0;
}

bool IOStream::WriteAsync(const void*, uint32_t, Callback, void*)
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 101), CanWrite(), kNoWrite);
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 102), CanAsync(), kNoAsync);
    return false;
}

bool IOStream::IsBusy() const
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 141), CanAsync(), kNoAsync);
    return false;
}

int32_t IOStream::GetAsyncResult() const
{
    MW_CHECK_MESSAGE_AT(At(kIoStreamSource, 121), CanAsync(), kNoAsync);
    // Spins on the derived IsBusy. The thread that delivers completions must not wait here for one
    // still queued, as it would hold back the very one it waits for.
    while (IsBusy())
        std::this_thread::yield();
    return mAsyncResult;
}

uint32_t FilePosition::Skip(int32_t offset)
{
    if (offset != 0) {
        // With position 40 and size 100, offset -10 gives 30, while -50 wraps to a huge sum and
        // lands on 100.
        const uint32_t sum = mPosition + uint32_t(offset);
        mPosition = sum < mFileSize ? sum : mFileSize;
    }
    return mPosition;
}

uint32_t FilePosition::Append(int32_t n)
{
    mPosition += uint32_t(n);
    if (mPosition > mFileSize)
        mFileSize = mPosition;
    return mPosition;
}

uint32_t FilePosition::Seek(int32_t offset, uint32_t origin)
{
    // Origin 1, like other values, keeps the position. With size 100, offset -32 from origin 2
    // gives 68.
    if (origin == 0)
        mPosition = 0;
    else if (origin == 2)
        mPosition = mFileSize;
    return Skip(offset);
}

void FileStream::Seek(int32_t, uint32_t)
{
    MW_CHECK_MESSAGE_AT(At(kFileStreamSource, 43), CanSeek(), kNoSeek);
}

void FileStream::Cancel()
{
    MW_CHECK_MESSAGE_AT(At(kFileStreamSource, 59), CanCancel(), kNoCancel);
}

bool FileStream::CancelAsync(CancelCallback, void*)
{
    MW_CHECK_MESSAGE_AT(At(kFileStreamSource, 76), CanCancel(), kNoCancel);
    MW_CHECK_MESSAGE_AT(At(kFileStreamSource, 77), CanAsync(), kNoAsync);
    // Unlike the other fallbacks this one answers true, though no callback follows.
    return true;
}

} // namespace mw::ut
