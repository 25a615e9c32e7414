#pragma once
// A FileStream over a file of the emulated disc. Reads want 32-byte aligned buffers and lengths and a
// position on a 4-byte boundary; a misaligned call is reported and read all the same. Asynchronous reads
// and cancels complete on the resource loop (at once when the caller is on that loop, or when no loop
// takes posted work); the busy flag and the result are written there and read by the caller.
//
// A stream that is not open reports the call and touches no file: its reads give 0 (or false).
#include <atomic>
#include <cstdint>

#include "console/dvd/DvdFileInfo.h"
#include "mw/ut/IOStream.h"

namespace mw::ut {

class DvdFileStream : public FileStream {
public:
    static const RuntimeTypeInfo typeInfo;

    DvdFileStream();
    // Each opens as the matching Open does.
    DvdFileStream(const DvdFileInfo* info, bool closeEnable);
    explicit DvdFileStream(const char* path);
    explicit DvdFileStream(int32_t entryNum);
    // Releases a file it opened itself (as Close does), then drops its reference to the file.
    ~DvdFileStream() override;

    // Opens a disc path; closes a file this stream opened first. The stream owns the file and releases it
    // on Close.
    bool Open(const char* path);
    // The path of a disc entry number; false for a number the disc never handed out.
    bool Open(int32_t entryNum);
    // Shares the file of another record (taking its own reference); Close releases it only when
    // closeEnable is set.
    bool Open(const DvdFileInfo* info, bool closeEnable);
    // Narrows the open stream to the bytes [begin, begin + length) of its file (length 0: from begin to
    // the file's end): size, position and seeks count within that span, position 0 is its first byte,
    // and no read goes past its last byte. False, leaving the stream as it was, when no file is open or
    // the span does not lie inside the file. Every Open widens the stream to its whole file again.
    bool SetSpan(uint32_t begin, uint32_t length);

    const RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    void Close() override;
    // Reads at the position, at most length bytes (and no more than the 32-byte rounding of what is left);
    // the rest of that span past the end of the file is zero-filled. Moves the position by what arrived.
    int32_t Read(void* buffer, uint32_t length) override;
    // Starts the read and moves the position by its length at once; the callback gets the count.
    bool ReadAsync(void* buffer, uint32_t length, Callback callback, void* arg) override;
    bool IsBusy() const override { return busy.load(std::memory_order_acquire) != 0; }
    bool CanAsync() const override { return true; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    uint32_t GetOffsetAlign() const override { return 4; }
    uint32_t GetSizeAlign() const override { return 32; }
    uint32_t GetBufferAlign() const override { return 32; }

    uint32_t GetSize() const override { return mFilePosition.mFileSize; }
    void Seek(int32_t offset, uint32_t origin) override;
    // Reports misuse only: a running read cannot be stopped.
    void Cancel() override;
    // Delivers the cancel callback with -3 on the resource loop, after any read posted before it.
    bool CancelAsync(CancelCallback callback, void* arg) override;
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return true; }
    uint32_t Tell() const override { return mFilePosition.mPosition; }

    // Read and ReadAsync without moving the position.
    virtual int32_t Peek(void* buffer, uint32_t length);
    virtual bool PeekAsync(void* buffer, uint32_t length, Callback callback, void* arg);

    bool IsCancelPending() const { return cancelPending.load(std::memory_order_acquire) != 0; }

private:
    // The disc record and what the completions need to find their stream.
    struct Block {
        DvdFileInfo info;
        DvdFileStream* owner;
        int32_t priority;
    };

    struct ReadPlaces;
    // Runs the read checks (reported at the given lines) and gives the length to transfer: length, cut to
    // the 32-byte rounding of what is left of the file. False when no file is open.
    bool PrepareRead(const ReadPlaces& places, const void* buffer, uint32_t length, uint32_t& clamped) const;
    int32_t ReadAt(void* buffer, uint32_t length, bool move);
    bool StartRead(void* buffer, uint32_t length, uint32_t offset, Callback callback, void* arg);
    // Releases the file as Close does, reporting a refusal.
    void ReleaseFile();

    bool IsOpen() const { return mAvailable && block.info.file != nullptr; }

    // Completions, on the resource loop: they find the stream through the record's owner.
    static void OnReadDone(int32_t result, DvdFileInfo* fileInfo);
    static bool OnCancelDone(int32_t result, DvdFileInfo* block);

    // Sizes: the sound archive builds these streams in a room of 116 bytes.
    FilePosition mFilePosition; // within the span
    CancelCallback mCancelCallback = nullptr;
    void* mCancelArg = nullptr;
    Block block{};
    uint32_t spanBegin = 0; // the file offset of position 0
    std::atomic<uint8_t> busy{0};
    std::atomic<uint8_t> cancelPending{0};
    bool ownsFile : 1 = false;
    bool closeEnabled : 1 = false;
    bool spanned : 1 = false;
};

} // namespace mw::ut
