/*
 * Cuts the caller's memory into voices and moves each between a free list and an active list
 * sorted by priority; both use the voice's one link, so it sits on one list at a time. Allocation
 * takes the front free voice, dropping the lowest active one first if none is free. In a sound
 * frame, UpdateVoices runs before the mix and FinishRamps after it. The stage class at the end
 * forwards the frame's calls here or to the AX-voice manager.
 */
#include "mw/snd/VoiceManager.h"

#include <new>

#include "mw/db/DbCheck.h"
#include "mw/db/DbReport.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/DisposeCallbackManager.h"

namespace mw::snd {

VoiceManager& VoiceManager::GetInstance()
{
    // Never destroyed: the sound frame runs on the engine's thread until the process ends.
    static VoiceManager* instance = new VoiceManager();
    return *instance;
}

void VoiceManager::Setup(void* memory, uint32_t size)
{
    if (initialized)
        return;
    uint8_t* p = static_cast<uint8_t*>(memory);
    uint8_t* const end = p + size;
    // p never passes end, so the unsigned difference cannot wrap. Memory for two and a half voices
    // yields two and leaves the rest unused. The block must already be aligned for Voice, as p is
    // not rounded up.
    while (uint32_t(end - p) >= sizeof(Voice)) {
        freeList.PushBack(new (p) Voice());
        p += sizeof(Voice);
    }
    MW_ASSERT_TEXT_AT(MW_HERE, p <= end, "ptr <= reinterpret_cast<u8*>( mem ) + memSize");
    initialized = true;
}

void VoiceManager::Shutdown()
{
    if (!initialized)
        return;
    {
        AxLock lock;
        StopAll();
    }
    while (!freeList.IsEmpty()) {
        // Unlinked before destruction, because the list link lives inside the voice.
        Voice* voice = &freeList.GetFront();
        freeList.PopFront();
        voice->~Voice();
    }
    initialized = false;
}

Voice* VoiceManager::AllocVoice(
    int32_t channelCount, int32_t voiceOutCount, int32_t priority, Voice::Callback callback, void* data)
{
    AxLock lock;
    if (freeList.IsEmpty()) {
        // The front has the lowest priority, so it alone decides. Equals give way: with 64 at the
        // front, a request at 64 drops it and one at 63 gets null.
        if (activeList.IsEmpty() || activeList.GetFront().priority > priority)
            return nullptr;
        if (DropFront() == 0)
            return nullptr;
    }
    Voice* voice = &freeList.GetFront();
    // The voice is still on the free list here, so a failed Alloc leaves nothing to undo.
    if (!voice->Alloc(channelCount, voiceOutCount, priority, callback, data)) {
        db::ReportWarning(__FILE__, __LINE__, "Voice Acquisition failed!\n");
        return nullptr;
    }
    // Only the low eight bits count: 255 stays 255, 256 becomes 0. This must precede the
    // insertion, which sorts by it.
    voice->priority = priority & 0xFF;
    freeList.Erase(voice);
    InsertByPriority(voice);
    UpdateAxPriorities(voice);
    DisposeCallbackManager::GetInstance().RegisterDisposeCallback(voice);
    return voice;
}

void VoiceManager::FreeVoice(Voice* voice)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, voice, "voice"))
        return;
    AxLock lock;
    ReturnVoice(voice);
}

// Only the lists and the dispose registration change here; giving back the engine voices is
// Voice::Free's part. The lock is the caller's.
void VoiceManager::ReturnVoice(Voice* voice)
{
    DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(voice);
    activeList.Erase(voice);
    freeList.PushBack(voice);
}

void VoiceManager::InsertByPriority(Voice* voice)
{
    // Searching from the back puts a new voice behind its equals: 64 inserted into 1, 64, 128
    // lands just before 128. The oldest of equals is therefore dropped first.
    auto it = activeList.GetEndIter();
    while (it != activeList.GetBeginIter()) {
        auto before = it;
        --before;
        if (before->priority <= voice->priority)
            break;
        it = before;
    }
    activeList.Insert(it, voice);
}

void VoiceManager::UpdateAxPriorities(Voice* from)
{
    for (auto it = List::GetIteratorFromPointer(from); it != activeList.GetEndIter(); ++it) {
        Voice& voice = *it;
        // As the list ascends, this stops the walk only at its first step, when the given voice is
        // itself releasing.
        if (voice.priority <= Voice::kPriorityRelease)
            break;
        if (voice.priority == Voice::kPriorityNoDrop)
            continue;
        for (int32_t c = 0; c < voice.channelCount; ++c)
            for (int32_t o = 0; o < voice.voiceOutCount; ++o)
                if (AxVoice* axVoice = voice.axVoice[c][o])
                    axVoice->SetPriority(Voice::kAxPriorityNormal);
    }
}

// The voice must be on the active list with its new priority already stored.
void VoiceManager::Reposition(Voice* voice)
{
    AxLock lock;
    activeList.Erase(voice);
    InsertByPriority(voice);
    UpdateAxPriorities(voice);
}

int32_t VoiceManager::DropLowest(int32_t priority)
{
    AxLock lock;
    if (!freeList.IsEmpty() || activeList.IsEmpty() || activeList.GetFront().priority > priority)
        return 0;
    return DropFront();
}

int32_t VoiceManager::DropFront()
{
    Voice* lowest = &activeList.GetFront();
    const int32_t freed = lowest->GetAxVoiceCount();
    // The count, callback and data are read before Free puts the voice back in the pool. The owner
    // then gets a pointer to a voice it no longer holds.
    const Voice::Callback callback = lowest->callback;
    void* const data = lowest->callbackData;
    lowest->Stop();
    lowest->Free();
    if (callback != nullptr)
        callback(lowest, Voice::kDropVoice, data);
    return freed;
}

int32_t VoiceManager::CountAxVoicesInUse()
{
    AxLock lock;
    int32_t count = 0;
    ForEachActive([&](Voice& voice) { count += voice.GetAxVoiceCount(); });
    return count;
}

int32_t VoiceManager::CountAxVoicesUpTo(int32_t priority)
{
    int32_t count = 0;
    for (auto it = activeList.GetBeginIter(); it != activeList.GetEndIter() && it->priority <= priority; ++it)
        count += it->GetAxVoiceCount();
    return count;
}

void VoiceManager::StopAll()
{
    AxLock lock;
    while (!activeList.IsEmpty()) {
        // The front is read afresh on each pass, since a callback may free other voices too and
        // spoil a saved iterator.
        Voice* voice = &activeList.GetFront();
        voice->Stop();
        if (voice->callback != nullptr)
            voice->callback(voice, Voice::kCanceled, voice->callbackData);
        // The owner frees it in its callback; one that does not is freed here.
        if (!activeList.IsEmpty() && &activeList.GetFront() == voice)
            voice->Free();
    }
}

void VoiceManager::MarkAllDirty(uint8_t bits)
{
    AxLock lock;
    ForEachActive([&](Voice& voice) { voice.MarkDirty(bits); });
}

void VoiceManager::UpdateVoices()
{
    AxLock lock;
    // Each step covers the whole list before the next begins. Calc comes before UpdateRunState so
    // that a voice starting this frame has its parameters in place. ForEachActive advances before
    // visiting, so an owner may free the visited voice when told it finished.
    ForEachActive([](Voice& voice) { voice.CheckFinished(); });
    ForEachActive([](Voice& voice) { voice.Calc(); });
    ForEachActive([](Voice& voice) { voice.UpdateRunState(); });
}

void VoiceManager::FinishRamps()
{
    AxLock lock;
    ForEachActive([](Voice& voice) { voice.FinishRamps(); });
}

VoiceStage& VoiceStage::GetInstance()
{
    static VoiceStage* instance = new VoiceStage();
    return *instance;
}

void VoiceStage::ReleaseDroppedAxVoices()
{
    AxVoiceManager::GetInstance().ReleaseDropped();
}

void VoiceStage::MarkAxVoiceDropped(AxVoice* voice)
{
    AxVoiceManager::GetInstance().MarkDropped(voice);
}

void VoiceStage::MarkAllVoicesDirty(uint32_t bits)
{
    VoiceManager::GetInstance().MarkAllDirty(uint8_t(bits));
}

void VoiceStage::UpdateVoices()
{
    VoiceManager::GetInstance().UpdateVoices();
}

void VoiceStage::FinishRamps()
{
    VoiceManager::GetInstance().FinishRamps();
}

} // namespace mw::snd
