#include "game2/system/main/SoundArchiveLoad.h"

#include "console/ax/AxSampleMemory.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/system/main/GamePorts.h"
#include "libsrc2/ravav/file/GcFile.h"

std::atomic<int32_t> SoundArchiveHandshake{-1};

namespace {

bool ReadArchive()
{
    GcFile file;
    if (!file.Open(SoundArchiveLoad::kArchivePath))
        return false;
    const uint32_t length = file.GetAlignedLength();
    // Sample memory: groups whose waves stay in the archive are played from the image itself.
    auto* image = length != 0 ? static_cast<uint8_t*>(AxAllocSampleMemory(length)) : nullptr;
    // The whole file at once: this thread has nothing else to do meanwhile.
    if (image == nullptr || file.ReadSync(image, -1) == nullptr) {
        AxFreeSampleMemory(image);
        file.Close();
        return false;
    }
    file.Close();
    // The memory archive reads the image for the rest of the run: it is never freed.
    if (GameSoundControl* sound = GamePortSet.sound)
        sound->SetUpMemoryArchive(image, length, SoundArchiveLoad::kStreamRoot);
    return true;
}

} // namespace

namespace SoundArchiveLoad {

bool Step()
{
    switch (SoundArchiveHandshake.load(std::memory_order_acquire)) {
    case 0:
        if (ReadArchive())
            SoundArchiveHandshake.store(100, std::memory_order_release);
        return false;
    case 10:
        SoundArchiveHandshake.store(200, std::memory_order_release);
        return false;
    case 20:
        SoundArchiveHandshake.store(300, std::memory_order_release);
        return false;
    case 100:
    case 200:
    case 300:
        return true;
    default:
        return false;
    }
}

} // namespace SoundArchiveLoad
