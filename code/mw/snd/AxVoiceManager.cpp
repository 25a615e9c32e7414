/*
 * Hands out AxVoice handles built in place in memory the caller supplies, moving each between a
 * free, an in-use and a dropped list. Setup must come first, and that memory must stay valid until
 * Shutdown. Acquire pairs a handle with an engine voice; Release undoes the pairing. When the
 * engine takes a voice back, MarkDropped only moves the handle, and ReleaseDropped later tells the
 * owner and frees it.
 */
#include "mw/snd/AxVoiceManager.h"

#include <new>

#include "console/ax/AxSystem.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

AxVoiceManager& AxVoiceManager::GetInstance()
{
    // Never destroyed: the engine's thread may still drop voices while the process ends.
    static AxVoiceManager* instance = new AxVoiceManager();
    return *instance;
}

void AxVoiceManager::Setup(void* memory, uint32_t size)
{
    if (initialized)
        return;
    uint8_t* p = static_cast<uint8_t*>(memory);
    uint8_t* const end = p + size;
    // Comparing the bytes left keeps p from passing end: with 72-byte handles, 200 bytes give two
    // and leave 56 unused.
    while (uint32_t(end - p) >= sizeof(AxVoice)) {
        freeList.PushBack(new (p) AxVoice());
        ++voiceCount;
        p += sizeof(AxVoice);
    }
    MW_ASSERT_TEXT_AT(MW_HERE, p <= end, "ptr <= reinterpret_cast<u8*>( mem ) + memSize");
    // The engine installs it on each voice inside its acquisition, under its voice-list lock: a voice
    // taken from its new owner at any later moment reaches that owner's handle.
    AxSystem::RegisterVoiceCallback(&AxVoice::DropCallback);
    initialized = true;
}

void AxVoiceManager::Shutdown()
{
    if (!initialized)
        return;
    AxLock lock;
    // Release puts each handle on the free list, so the loop after this one destroys them too.
    for (List* list : {&inUseList, &droppedList}) {
        while (!list->IsEmpty()) {
            AxVoice* voice = &list->GetFront();
            voice->Stop();
            if (voice->callback != nullptr)
                voice->callback(voice, kShutdown, voice->callbackData);
            // The owner's callback may already have released it.
            if (!list->IsEmpty() && &list->GetFront() == voice)
                Release(voice);
        }
    }
    while (!freeList.IsEmpty()) {
        AxVoice* voice = &freeList.GetFront();
        freeList.PopFront();
        voice->~AxVoice();
    }
    voiceCount = 0;
    AxSystem::RegisterVoiceCallback(nullptr);
    initialized = false;
}

// The caller holds the lock. The handle is unlinked before it is rebuilt, because construction
// resets its link along with all state of the previous use.
AxVoice* AxVoiceManager::TakeFree()
{
    if (freeList.IsEmpty())
        return nullptr;
    AxVoice* voice = &freeList.GetFront();
    freeList.PopFront();
    voice->~AxVoice();
    new (voice) AxVoice();
    inUseList.PushBack(voice);
    return voice;
}

AxVoice* AxVoiceManager::Acquire(uint32_t priority, void (*callback)(AxVoice*, uint32_t, void*), void* owner)
{
    AxLock lock;
    // Refills the free list first, so dropped handles can serve this request.
    ReleaseDropped();
    AxSystem* engine = AxSystem::Instance();
    AxVoice* voice = engine != nullptr ? TakeFree() : nullptr;
    if (voice == nullptr)
        return nullptr;
    AxVoiceHeader* header = engine->AcquireVoice(priority, uint32_t(reinterpret_cast<uintptr_t>(voice)));
    // TakeFree already listed the handle as in use, so a failed acquisition must move it back.
    if (header == nullptr) {
        inUseList.Erase(voice);
        freeList.PushBack(voice);
        return nullptr;
    }
    // Both volumes at 0x8000 and the first volume still to come (the handle's reset and SetVoice).
    voice->SetVoice(header);
    voice->callback = callback;
    voice->callbackData = owner;
    return voice;
}

AxVoice* AxVoiceManager::Alloc()
{
    AxLock lock;
    ReleaseDropped();
    return TakeFree();
}

void AxVoiceManager::Release(AxVoice* voice)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, voice, "voice"))
        return;
    AxLock lock;
    if (AxVoiceHeader* header = voice->GetVoice()) {
        if (AxSystem* engine = AxSystem::Instance())
            engine->ReleaseVoice(header);
        voice->ClearVoice();
    }
    (voice->IsDropped() ? droppedList : inUseList).Erase(voice);
    voice->dropped = false;
    voice->callback = nullptr;
    voice->callbackData = nullptr;
    freeList.PushBack(voice);
}

void AxVoiceManager::MarkDropped(AxVoice* voice)
{
    AxLock lock;
    // A handle linked in no list has nothing to move.
    if (voice->link.mNext == nullptr)
        return;
    voice->dropped = true;
    inUseList.Erase(voice);
    droppedList.PushBack(voice);
}

void AxVoiceManager::ReleaseDropped()
{
    AxLock lock;
    while (!droppedList.IsEmpty()) {
        AxVoice* voice = &droppedList.GetFront();
        if (voice->callback != nullptr)
            voice->callback(voice, kDropped, voice->callbackData);
        // The callback may have released the handle itself; releasing it again would erase it from
        // a list it has left.
        if (!droppedList.IsEmpty() && &droppedList.GetFront() == voice)
            Release(voice);
    }
}

} // namespace mw::snd
