#pragma once
// The save system's storage requests: one object for the whole program, holding the open file of
// "savedata.bin", the banner image, the issue result of the last request and the context word every
// completion receives. Each operation issues one request of the flash storage with the save system's
// completion for it, or with the default completion (which only keeps the result) where the caller gives
// none. Requests run in the order issued, so a write issued right after an open writes to the file that
// open produced.
//
// Operations are called on the main thread; completions run where the storage runs its requests (the
// resource loop, or inline).
#include <atomic>
#include <cstdint>

#include "game2/save/FlashStorage.h"

// The storage banner for that many icons: header, title texts and picture, then the icons.
constexpr uint32_t SaveBannerSize(uint32_t icons)
{
    return 0x60A0 + 0x1200 * icons;
}

class SaveStorage {
public:
    static constexpr uint32_t kMaxBannerIcons = 8;
    static constexpr uint32_t kBannerSize = SaveBannerSize(kMaxBannerIcons); // 61,600
    static constexpr uint16_t kCreatePermissions = 0x30;

    static SaveStorage& Instance();

    // The storage the requests go to; null puts the console's flash storage back.
    void SetBackend(FlashStorage* storage);

    // Each gives true when the request was taken; the issue result is the storage's answer (0 taken).
    bool Open(const char* path, NANDAsyncCallback completion = nullptr);
    bool Read(void* buffer, uint32_t size);                                         // OnSaveReadDone
    bool Write(const void* data, uint32_t size, NANDAsyncCallback completion = nullptr);
    // OnSaveCloseDone unless another completion is given.
    bool Close(NANDAsyncCallback completion = nullptr);
    bool Create(const char* path);                                                  // OnSaveCreateDone
    // Free-space check; the storage writes its answer to SpaceAnswer().
    bool Check(uint32_t blocks, uint32_t entries);                                  // OnSaveCheckDone
    // Moves the path to an empty destination path.
    bool Move(const char* path, NANDAsyncCallback completion = nullptr);
    // Writes the banner image for that many icons (at most eight: the image holds no more).
    bool WriteBanner(NANDAsyncCallback completion, uint32_t icons);
    // Takes the platform's save-state service afresh (releasing the one held) and clears the issue result.
    void StartService();

    // Keeps the result and does nothing else.
    static void DefaultCompletion(int32_t result, void* context);

    int32_t LastResult() const { return issueResult; }
    bool Idle() const { return issueResult == 0; }
    // The result the default completion kept last.
    int32_t DefaultCompletionResult() const { return defaultResult.load(); }
    uint32_t SpaceAnswer() const { return spaceAnswer; }
    NANDFileInfo& File() { return file; }
    uint8_t* Banner() { return banner; }

private:
    FlashStorage& Flash();
    bool Taken(int32_t result);

    FlashStorage* backend = nullptr;
    uint32_t context = 0;
    uint8_t banner[kBannerSize] = {};
    NANDFileInfo file = {};
    int32_t issueResult = 0;
    uint32_t spaceAnswer = 0;
    std::atomic<int32_t> defaultResult{0};
};
