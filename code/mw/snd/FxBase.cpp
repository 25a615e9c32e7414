/*
 * Gives the effects a common life cycle built around a frame heap placed in the caller's memory.
 * Attaching drops an earlier heap and makes a new one, and both Start and ApplyParam refuse to go
 * on until that heap is large enough. The started flag then lets ProcessBuffer get as far as its
 * argument checks. Destruction detaches the heap; the memory under it stays the caller's.
 */
#include "mw/snd/FxBase.h"

#include "console/heap/OsFrameHeap.h"
#include "mw/db/DbCheck.h"

namespace mw::snd {

FxBase::~FxBase()
{
    DetachWorkMemory();
}

bool FxBase::HasEnoughMemory() const
{
    // The heap's whole size counts its header, as the work memory handed over does.
    return impl.mHandle != nullptr &&
        uint32_t(impl.mHandle->end - reinterpret_cast<uint8_t*>(impl.mHandle)) >= kRequiredMemSize;
}

bool FxBase::AttachWorkMemory(void* buffer, uint32_t size)
{
    // Refused arguments return before the detach, so the heap already attached survives them. The
    // size is not held against kRequiredMemSize here; HasEnoughMemory does that later.
    if (buffer == nullptr || size == 0)
        return false;
    DetachWorkMemory();
    impl.mHandle = OsFrameHeap::Create(buffer, size, 0);
    impl.mAllocCount = 0;
    return impl.mHandle != nullptr;
}

void FxBase::DetachWorkMemory()
{
    if (impl.mHandle == nullptr)
        return;
    OsFrameHeap::Destroy(impl.mHandle);
    impl.mHandle = nullptr;
}

bool FxBase::Start()
{
    if (!HasEnoughMemory())
        return false;
    AxFxImpl::ResetCurrent();
    started = true;
    return true;
}

void FxBase::Stop()
{
    if (!started)
        return;
    started = false;
    AxFxImpl::ResetCurrent();
}

void FxBase::ProcessBuffer(
    uint32_t numChannels, void**, uint32_t bufferSize, uint32_t format, float, uint32_t outputMode)
{
    if (!started || outputMode == 2)
        return;
    MW_ASSERT(numChannels >= 3);
    MW_ASSERT_TEXT_AT(MW_HERE, bufferSize == kAuxBufferSize, "bufferSize == AUX_BUFFER_SIZE");
    MW_ASSERT_TEXT_AT(MW_HERE, format == kSampleFormatPcmS32, "format == SAMPLE_FORMAT_PCM_S32");
}

bool FxBase::ApplyParam(bool maximumChanged)
{
    if (!HasEnoughMemory())
        return false;
    if (maximumChanged) {
        FxAllocHook alloc;
        FxFreeHook free;
        impl.HookAlloc(&alloc, &free);
        AxFxImpl::RestoreHooks(alloc, free);
    }
    return true;
}

} // namespace mw::snd
