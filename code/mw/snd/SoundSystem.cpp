/*
 * Lays two thread stacks and the AX-voice, voice and channel pools out in one block of memory, and
 * brings the parts of the sound middleware up and down in dependency order. Start-up prepares the
 * output stage, then the pools, then the stages that point at them, and registers the sound frame
 * last, so that the first frame finds them in place. Shut-down takes the frame out before it
 * touches the pools. The initialized flag is a plain bool with no lock, so these calls belong on
 * one thread.
 */
#include "mw/snd/SoundSystem.h"

#include "console/os/OsTime.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/RemoteSpeaker.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/TaskManager.h"
#include "mw/snd/TaskThread.h"
#include "mw/snd/VoiceManager.h"

namespace mw::snd {

namespace {

constexpr uint32_t kAxVoiceBytes = AxVoiceManager::GetRequiredMemSize(SoundSystem::kMaxVoiceCount);
constexpr uint32_t kVoiceBytes = VoiceManager::GetRequiredMemSize(SoundSystem::kMaxVoiceCount);
constexpr uint32_t kChannelBytes = ChannelManager::GetRequiredMemSize(SoundSystem::kMaxVoiceCount);
// By the sizes in the message, 8064 + 23808 + 20952 make 52824, exactly kRecordBytes, so a larger
// record or voice count stops the build until kRecordBytes grows with it.
static_assert(kAxVoiceBytes + kVoiceBytes + kChannelBytes <= SoundSystem::kRecordBytes,
    "the pools fit the work area of 112 x 72 + 96 x 248 + 97 x 216 bytes");
static_assert(kAxVoiceBytes % 8 == 0 && kVoiceBytes % 8 == 0, "each pool starts 8-byte aligned");

bool initialized = false;

// The game's work area: both stacks 0.
alignas(32) uint8_t gameWorkArea[SoundSystem::kRecordBytes];

// Takes size bytes of the area for one manager; reports when the layout has run past the end.
uint8_t* Carve(uint8_t** cursor, uint32_t size, const uint8_t* end)
{
    uint8_t* part = *cursor;
    *cursor += size;
    // The cursor moves even when the part does not fit and the check only reports, so the total
    // must be verified before carving, as InitSoundSystem does.
    const uint8_t* ptr = *cursor;
    MW_ASSERT_TEXT_AT(MW_HERE, ptr <= end, "ptr <= reinterpret_cast<u8*>( mem ) + memSize");
    return part;
}

void CheckStackSizes(const SoundSystemParam& param)
{
    MW_ASSERT_TEXT_AT(MW_HERE, param.soundThreadStackSize % 8 == 0, "param.soundThreadStackSize %% 8 == 0");
    MW_ASSERT_TEXT_AT(MW_HERE, param.dvdThreadStackSize % 8 == 0, "param.dvdThreadStackSize %% 8 == 0");
}

} // namespace

uint32_t SoundSystem::GetRequiredMemSize(const SoundSystemParam& param)
{
    CheckStackSizes(param);
    return param.soundThreadStackSize + param.dvdThreadStackSize + kRecordBytes;
}

void SoundSystem::InitSoundSystem(const SoundSystemParam& param)
{
    // gameWorkArea has room for the records alone. A param with one 4096-byte stack needs 56920
    // bytes against 52824, so the call reports it and sets nothing up.
    InitSoundSystem(param, gameWorkArea, sizeof gameWorkArea);
}

void SoundSystem::InitSoundSystem(const SoundSystemParam& param, void* workMem, uint32_t workMemSize)
{
    AxVoiceManager& axVoices = AxVoiceManager::GetInstance();
    VoiceManager& voices = VoiceManager::GetInstance();
    ChannelManager& channels = ChannelManager::GetInstance();
    // Summed in 64 bits so that huge stack sizes cannot wrap round to a small total and pass the
    // check.
    const uint64_t required = uint64_t(param.soundThreadStackSize) + param.dvdThreadStackSize + kRecordBytes;
    CheckStackSizes(param);
    // The layout is only carved from an area that holds it.
    if (!MW_ASSERT_TEXT_AT(MW_HERE, workMem != nullptr && workMemSize >= required,
            "workMemSize >= GetRequiredMemSize( param )"))
        return;
    if (initialized)
        return;
    initialized = true;

    AxManager& output = AxManager::GetInstance();
    output.Init();
    RemoteSpeakerManager& speakers = RemoteSpeakerManager::GetInstance();
    if (!speakers.IsInitialized())
        speakers.Setup();

    auto* area = static_cast<uint8_t*>(workMem);
    const uint8_t* end = area + workMemSize;
    uint8_t* cursor = area;
    // With both stack sizes 0 the first two carves take nothing, and taskStack, soundStack and
    // axVoiceMemory are the same address.
    uint8_t* taskStack = Carve(&cursor, param.dvdThreadStackSize, end);
    uint8_t* soundStack = Carve(&cursor, param.soundThreadStackSize, end);
    uint8_t* axVoiceMemory = Carve(&cursor, kAxVoiceBytes, end);
    uint8_t* voiceMemory = Carve(&cursor, kVoiceBytes, end);
    uint8_t* channelMemory = Carve(&cursor, kChannelBytes, end);
    axVoices.Setup(axVoiceMemory, kAxVoiceBytes);
    voices.Setup(voiceMemory, kVoiceBytes);
    channels.Setup(channelMemory, kChannelBytes);
    // Installed only after Setup, since a frame calls whatever stage it finds.
    SoundVoiceStage::Install(&VoiceStage::GetInstance());
    SoundChannelStage::Install(&channels);

    // Without it queued loads never run; the sound goes on.
    const bool result = TaskThread::GetInstance().Create(param.dvdThreadPriority, taskStack, param.dvdThreadStackSize);
    MW_ASSERT(result);
    SoundThread::GetInstance().Create(param.soundThreadPriority, soundStack, param.soundThreadStackSize);
    const uint8_t* ptr = cursor;
    MW_ASSERT_TEXT_AT(MW_HERE, ptr <= end, "ptr <= reinterpret_cast<u8*>( workMem ) + workMemSize");
}

bool SoundSystem::IsInitializedSoundSystem()
{
    return initialized;
}

void SoundSystem::ShutdownSoundSystem()
{
    if (!initialized)
        return;
    // The order matters: the frame leaves the chain so that it no longer drives the managers,
    // queued loads are cancelled before their thread ends, and the pools go in the reverse order
    // of their set-up.
    SoundThread::GetInstance().Shutdown();
    TaskManager::GetInstance().CancelAll();
    TaskThread::GetInstance().Destroy();
    RemoteSpeakerManager::GetInstance().Shutdown();
    {
        AxLock lock;
        ChannelManager::GetInstance().Shutdown();
    }
    VoiceManager::GetInstance().Shutdown();
    AxVoiceManager::GetInstance().Shutdown();
    SoundChannelStage::Install(nullptr);
    SoundVoiceStage::Install(nullptr);
    AxManager& output = AxManager::GetInstance();
    if (output.IsInitialized())
        output.Shutdown();
    initialized = false;
}

void SoundSystem::WaitForResetReady()
{
    if (!initialized)
        return;
    const int64_t start = OsGetTicks();
    const AxManager& output = AxManager::GetInstance();
    while (output.GetResetReadyCounter() != 0) {
        // Compares elapsed ticks, so the starting value does not matter. On a time-out the counter
        // was still not 0, and the warning is the only sign of it.
        if (OsGetTicks() - start >= kOsTicksPerSecond) {
            db::ReportWarning(__FILE__, __LINE__, "SoundSystem::WaitForResetReady is TIME OUT.\n");
            return;
        }
    }
}

} // namespace mw::snd
