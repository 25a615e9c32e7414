#include "console/ax/AxSystem.h"

#include <cstring>

#include "platform/win32/Interlocked.h"
#include "platform/win32/Thread.h"

namespace {

AxSystem* volatile engineInstance = nullptr;

} // namespace

AxSystem::AxSystem()
{
    memset(voices, 0, sizeof(voices));
    for (AxListNode& list : lists) {
        list.next = &list;
        list.previous = &list;
    }
    for (uint32_t i = 0; i < kVoiceCount; ++i) {
        voices[i].block.index = i;
        LinkVoice(&voices[i].block);
    }
}

AxSystem* AxSystem::Instance()
{
    return engineInstance;
}

void AxSystem::SetInstance(AxSystem* engine)
{
    engineInstance = engine;
    MemoryBarrier();
}

void AxSystem::Lock()
{
    LONG self = LONG(GetCurrentThreadId());
    if (lockOwner != self) {
        while (InterlockedCompareExchange(&lockOwner, self, 0) != 0)
            __builtin_ia32_pause();
    }
    ++lockDepth;
}

void AxSystem::Unlock()
{
    if (--lockDepth == 0)
        InterlockedExchange(&lockOwner, 0);
}

void AxSystem::LockVoiceLists()
{
    while (InterlockedExchange(&voiceListLock, 1) == 1)
        __builtin_ia32_pause();
}

void AxSystem::UnlockVoiceLists()
{
    InterlockedExchange(&voiceListLock, 0);
}

void AxSystem::FreeVoice(AxVoiceRecord* record)
{
    AxVoiceBlock* voice = &record->block;
    record->mixerBlock.state = 0;
    voice->params.state = 0;
    voice->callback = nullptr;
    voice->userValue = 0;
    UnlinkVoice(&voice->links);
    voice->priority = 0;
    LinkVoice(voice);
}

void AxSystem::LinkVoice(AxVoiceBlock* voice)
{
    AxListNode* list = &lists[voice->priority];
    AxListNode* node = &voice->links;
    node->next = list;
    node->previous = list->previous;
    list->previous->next = node;
    list->previous = node;
}

void AxSystem::UnlinkVoice(AxListNode* node)
{
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->next = nullptr;
    node->previous = nullptr;
}

void AxSystem::PauseOutput()
{
    Lock();
    if (outputPauses++ == 0) {
        if (device)
            device->StopEngine();
        if (outputVoice != nullptr)
            outputVoice->Pause();
        if (streamVoice != nullptr)
            streamVoice->Pause();
    }
    Unlock();
}

void AxSystem::PauseInstanceOutput()
{
    if (AxSystem* engine = Instance())
        engine->PauseOutput();
}

void AxSystem::ResumeInstanceOutput()
{
    if (AxSystem* engine = Instance())
        engine->ResumeOutput();
}

void AxSystem::ResumeOutput()
{
    Lock();
    if (outputPauses != 0 && --outputPauses == 0) {
        if (outputVoice != nullptr)
            outputVoice->Start();
        if (streamVoice != nullptr)
            streamVoice->Start();
        if (device)
            device->StartEngine();
    }
    Unlock();
}
