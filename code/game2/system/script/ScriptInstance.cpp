/*
 * Loads script programs from files, runs their functions as threads and takes both down again.
 * Update is the per-tick entry: it moves loadState on by at most one stage, then calls Step once
 * per display frame, and StepThread drives one slot's machine until its function yields or ends.
 * ScriptWalk objects count how deeply these passes nest; while the count is above 0, Delete only
 * marks an instance, and the outermost walk's destructor does the destroying. Unload drops the
 * threads before it gives "Terminate" its steps, and only then releases the program and what
 * belongs to it.
 */
#include "game2/system/script/ScriptInstance.h"


#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "console/os/OsReport.h"
#include "game2/motion/Motion.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/script/ScriptVarStore.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/system/script/SubMissionScript.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/Deleters.h"

int32_t CurrentScriptId = 0;
int32_t MainScriptId = 0;
int32_t SubMissionScriptId = 0;
JobMission* ScriptJobMission = nullptr;

namespace {

constexpr int32_t kReleaseFrames = 30;
// Steps an unload gives the script's "Terminate" (ten seconds of frames, all in the unloading frame): one that
// waits on a game condition could otherwise hold the main thread for good.
constexpr int32_t kTerminateStepLimit = 600;

// Never destroyed: a list head deletes its nodes when it goes, and instances must not be torn down
// after the rest of the game at process exit.
GcNode& InstanceList()
{
    static GcNode* head = new GcNode;
    return *head;
}

int32_t g_nextId = 1;
// Number of ScriptWalk objects alive. Walks nest: Update holds one while each Step it calls opens
// another.
int32_t g_walkDepth = 0;

void ReleaseLater(void* target, void (*deleter)(void*))
{
    ReleaseAfterFrames(target, kReleaseFrames, deleter);
}

int32_t FramesPerTick()
{
    return GameSystem.framesPerTick;
}

} // namespace

ScriptThread::~ScriptThread()
{
    delete machine;
    ClearValues();
}

ScriptWalk::ScriptWalk()
{
    ++g_walkDepth;
}

ScriptWalk::~ScriptWalk()
{
    if (--g_walkDepth != 0)
        return;
    // Destroying one instance may run its "Terminate", which may delete others: those join the walk
    // that the destruction itself opens, so repeat until none is left.
    for (bool again = true; again;) {
        // Destroy unlinks its node and may take others along, so the scan starts again from the
        // head instead of following a Next() that may be gone.
        again = false;
        for (GcNode* n = InstanceList().Next(); n != nullptr; n = n->Next()) {
            auto* instance = static_cast<ScriptInstance*>(n);
            if (instance->deletePending) {
                instance->Destroy();
                again = true;
                break;
            }
        }
    }
}

bool ScriptWalk::Active()
{
    return g_walkDepth > 0;
}

ScriptInstance::ScriptInstance()
{
    // Ids count from 1, which leaves 0 free to mean "none", as parentId and SubMissionScriptId use
    // it.
    id = g_nextId++;
    ScriptJobMission = nullptr;
    InsertSorted(&InstanceList(), kListPriority);
}

ScriptInstance::~ScriptInstance() = default;

void ScriptInstance::ResetIds()
{
    // Living instances keep their ids, so this belongs where none is left: a repeated id would
    // make FindById return the newer of the two.
    g_nextId = 1;
}

int32_t ScriptInstance::Create()
{
    return (new ScriptInstance)->id;
}

int32_t ScriptInstance::CreateAndLoad(const char* fileName)
{
    auto* instance = new ScriptInstance;
    instance->RequestLoad(fileName);
    return instance->id;
}

ScriptInstance* ScriptInstance::First()
{
    for (GcNode* n = InstanceList().Next(); n != nullptr; n = n->Next()) {
        auto* instance = static_cast<ScriptInstance*>(n);
        if (!instance->deletePending)
            return instance;
    }
    return nullptr;
}

ScriptInstance* ScriptInstance::NextInstance() const
{
    for (GcNode* n = Next(); n != nullptr; n = n->Next()) {
        auto* instance = static_cast<ScriptInstance*>(n);
        if (!instance->deletePending)
            return instance;
    }
    return nullptr;
}

ScriptInstance* ScriptInstance::FindById(int32_t id)
{
    for (ScriptInstance* instance = First(); instance != nullptr; instance = instance->NextInstance()) {
        if (instance->id == id)
            return instance;
    }
    return nullptr;
}

bool ScriptInstance::IsLoaded(int32_t id)
{
    const ScriptInstance* instance = FindById(id);
    // State 6 does not count as loaded, although the threads may still be stepped while the end
    // waits.
    return instance != nullptr && (instance->loadState == kScriptLoaded || instance->loadState == kScriptCalled);
}

bool ScriptInstance::HasThreads(int32_t id)
{
    const ScriptInstance* instance = FindById(id);
    if (instance == nullptr)
        return false;
    for (const ScriptThread* thread : instance->threads) {
        if (thread != nullptr)
            return true;
    }
    return false;
}

void ScriptInstance::DeleteById(int32_t id)
{
    Delete(FindById(id));
}

void ScriptInstance::Delete(ScriptInstance* instance)
{
    // The dying test covers a "Terminate" that deletes its own instance: Destroy is then already
    // on the stack, and a second one would free the object twice.
    if (instance == nullptr || instance->dying || instance->deletePending)
        return;
    if (ScriptWalk::Active())
        instance->deletePending = true;
    else
        instance->Destroy();
}

void ScriptInstance::DeleteAll()
{
    while (ScriptInstance* instance = First())
        Delete(instance);
}

void ScriptInstance::Destroy()
{
    // Still found by id while its "Terminate" runs; a deletion asked for meanwhile is ignored.
    deletePending = false;
    // With the mark cleared first, the walk that Unload opens does not pick this instance again
    // when it ends.
    dying = true;
    Unload();
    file.Close();
    delete this;
}

bool ScriptInstance::RequestLoad(const char* name)
{
    if (loadState == kScriptLoadRequested || loadState == kScriptReading)
        return false;
    std::strncpy(fileName, name != nullptr ? name : "", kFileNameSize - 1);
    fileName[kFileNameSize - 1] = '\0';
    // In state 6 only the name is kept, and AdvanceEnd takes a non-empty one as the wish to
    // reload. A null name is stored as "", so the instance is then deleted instead.
    if (loadState != kScriptEndRequested)
        loadState = kScriptLoadRequested;
    return true;
}

bool ScriptInstance::LoadProgram(void* image, uint32_t size)
{
    delete program;
    program = nullptr;
    if (image == nullptr)
        return false;
    program = new ScriptVM;
    if (program == nullptr || !program->Load(image, size))
        return false;
    programImage = image;
    programSize = size;
    return true;
}

bool ScriptInstance::HoldsThread(const ScriptThread* thread) const
{
    // The pointer is compared but never read, so a caller may ask after a thread that has been
    // freed. Only RunsThread can tell that thread from a newer one at the same address.
    for (const ScriptThread* held : threads) {
        if (held != nullptr && held == thread)
            return true;
    }
    return false;
}

bool ScriptInstance::RunsThread(uint32_t serial) const
{
    if (serial == 0)
        return false;
    for (const ScriptThread* held : threads) {
        if (held != nullptr && held->serial == serial)
            return true;
    }
    return false;
}

ScriptThread* ScriptInstance::CallFunction(const char* name, uint16_t resultType, uint16_t argCount, ...)
{
    if (program == nullptr)
        return nullptr;
    uint32_t slot = 0;
    // The lowest free slot is taken. Unload relies on this: after DeleteThreads its "Terminate"
    // stands in slot 0.
    while (slot < kThreadSlots && threads[slot] != nullptr)
        ++slot;
    if (slot == kThreadSlots)
        return nullptr;
    auto* thread = new ScriptThread;
    if (thread == nullptr)
        return nullptr;
    thread->Init(name, resultType, argCount);
    static uint32_t lastSerial = 0;
    // Past 2^32 threads the count starts again above 0.
    lastSerial = lastSerial == UINT32_MAX ? 1 : lastSerial + 1;
    thread->serial = lastSerial;
    // The thread only notes the image here; its own machine loads it in StepThread, so calls in
    // progress do not share execution state.
    thread->programImage = programImage;
    thread->programSize = programSize;
    thread->machine = new ScriptVM;
    threads[slot] = thread;

    va_list values;
    va_start(values, argCount);
    // For CallFunction("Terminate", kScriptInt32, 1, kScriptInt32, id) the loop runs once: the
    // first va_arg gives the type code, the second the id. Small integers arrive widened to int
    // and floats to double, hence the casts back. Values beyond ArgCount() are fetched too, or the
    // pairs after them would be read from the wrong place.
    for (uint32_t i = 0; i < argCount; ++i) {
        const int type = va_arg(values, int);
        if (i < thread->ArgCount())
            thread->SetArgType(i, uint16_t(type));
        switch (type) {
        case kScriptInt8: thread->SetArgInt8(i, int8_t(va_arg(values, int))); break;
        case kScriptInt16: thread->SetArgInt16(i, int16_t(va_arg(values, int))); break;
        case kScriptInt32: thread->SetArgInt32(i, va_arg(values, int32_t)); break;
        case kScriptInt64: thread->SetArgInt64(i, va_arg(values, int64_t)); break;
        case kScriptFloat: thread->SetArgFloat(i, float(va_arg(values, double))); break;
        case kScriptString: thread->SetArgText(i, ScriptString(va_arg(values, const char*))); break;
        // An unknown code is taken to have an int behind it, which is dropped so that the next
        // pair lines up.
        default: va_arg(values, int); break;
        }
    }
    va_end(values);
    // From here on Update watches the parent instead of calling AdvanceLoad. The "Terminate" call
    // in Unload sets this state as well.
    loadState = kScriptCalled;
    return thread;
}

void ScriptInstance::StepThread(uint32_t slot)
{
    ScriptThread* thread = threads[slot];
    currentThread = thread;
    // The first step only loads the machine and begins the call; script code runs from the second
    // step on. A call that found no function also ends at the second.
    if (thread->state == kThreadNew) {
        ScriptVM* vm = thread->machine;
        if (vm != nullptr) {
            vm->Load(thread->programImage, thread->programSize);
            if (vm->CurrentFrame() != nullptr && vm->CurrentFrame()->Caller() == nullptr)
                thread->callFound = vm->BeginCall(*thread);
        }
        thread->state = kThreadRunning;
    } else if (thread->state == kThreadRunning) {
        // A yield raised outside the loop below costs the thread one whole step.
        if (thread->yield) {
            thread->yield = false;
        } else if (!thread->callFound || thread->machine == nullptr) {
            thread->state = kThreadEnded;
        } else {
            // One step of the thread is as many machine steps as it takes to reach a yield or the
            // end of the function (Step() returning 0).
            for (;;) {
                if (thread->machine->Step() == 0) {
                    thread->state = kThreadEnded;
                    break;
                }
                if (thread->yield) {
                    thread->yield = false;
                    break;
                }
            }
        }
    }
    if (thread->state == kThreadEnded) {
        // The slot is emptied before the delete, so a search through the slots cannot meet a
        // half-destroyed thread.
        threads[slot] = nullptr;
        delete thread;
    }
    currentThread = nullptr;
}

void ScriptInstance::Step()
{
    ScriptWalk walk;
    // Slots go upwards, so a thread started during this pass in a higher slot gets its first step
    // now, and one in a lower slot waits for the next pass. If slot 2 starts a call while 0 is
    // free, the call waits; if 0 to 2 are taken and it lands in 3, it does not.
    for (uint32_t slot = 0; slot < kThreadSlots; ++slot) {
        if (threads[slot] != nullptr)
            StepThread(slot);
    }
}

void ScriptInstance::AdvanceLoad()
{
    switch (loadState) {
    case kScriptLoadRequested:
        // A file that does not open leaves the state as it is, so the open is tried again each
        // tick.
        if (file.Open(fileName)) {
            const uint32_t length = file.GetAlignedLength();
            fileBufferSize = length != 0 ? length : 4;
            // The size is rounded up to a multiple of 32: 100 gives 131 & ~31 = 128, and the 4
            // bytes of an empty file give 32.
            fileBuffer = static_cast<uint8_t*>(aligned_alloc(GcFile::kAlignment, (fileBufferSize + 31) & ~31u));
            if (fileBuffer == nullptr) {
                file.Close();
                break; // tried again next tick
            }
            std::memset(fileBuffer, 0, fileBufferSize);
            // An empty file posts no read: the reader stays idle and the zeroed buffer is taken as it is.
            file.ReadAsync(fileBuffer, 0, -1, -1);
            loadState = kScriptReading;
        }
        break;
    case kScriptReading:
        if (file.State() != kGcFileOpen)
            break;
        if (file.ReadFailed()) {
            // Nothing was read: the file is opened again on the next tick, as one that is not there yet.
            file.Close();
            std::free(fileBuffer);
            fileBuffer = nullptr;
            fileBufferSize = 0;
            loadState = kScriptLoadRequested;
            break;
        }
        file.Close();
        // The name is used up: one found later in AdvanceEnd can only come from a newer
        // RequestLoad.
        fileName[0] = '\0';
        TakeResources();
        break;
    default: break;
    }
}

bool ScriptInstance::AdvanceEnd()
{
    // The sub-mission's instance goes only with the stage change that leaves it.
    if (id == SubMissionScriptId && SubMissionScriptId != 0 && !AbortSubMissionToStage())
        return false;
    if (fileName[0] != '\0') {
        Unload();
        // Must follow Unload, whose "Terminate" call leaves the state at kScriptCalled; set
        // earlier, the request would be lost.
        loadState = kScriptLoadRequested;
        return false;
    }
    loadState = kScriptEmpty;
    // Update's walk is open, so this only marks the instance, and the object stays valid until
    // Update returns.
    Delete(this);
    return true;
}

void ScriptInstance::Update()
{
    ScriptWalk walk;
    if (loadState == kScriptCalled) {
        // A child script goes when its parent is gone or marked for deletion, since FindById hides
        // marked instances.
        if (parentId != 0 && FindById(parentId) == nullptr) {
            Delete(this);
            return;
        }
    } else if (loadState == kScriptEndRequested) {
        if (AdvanceEnd())
            return;
    } else {
        AdvanceLoad();
    }
    if (deletePending)
        return;
    UpdateCountDisplay();
    const int32_t frames = FramesPerTick();
    // Counted in display frames: at 2 frames per tick the initial 180 lasts 90 ticks.
    if (revengeResult == 1)
        resultHoldCountdown -= frames;
    // A step may delete this very instance; the mark then stops the remaining frames.
    for (int32_t i = 0; i < frames && !deletePending; ++i)
        Step();
    AdvanceEventTime();
}

void ScriptInstance::DeleteThreads()
{
    for (ScriptThread*& thread : threads) {
        delete thread;
        thread = nullptr;
    }
}

void ScriptInstance::Unload()
{
    // Keeps deletions that "Terminate" asks for waiting until this function is through with the
    // members.
    ScriptWalk walk;
    DeleteThreads();
    if (program != nullptr && program->FindFunctionByName("Terminate", false) != nullptr) {
        CurrentScriptId = id;
        if (CallFunction("Terminate", kScriptInt32, 1, kScriptInt32, id) != nullptr) {
            int32_t steps = 0;
            // A "Terminate" that never yields takes two steps, one to begin the call and one to
            // run it; each yield adds one more.
            for (; threads[0] != nullptr && steps < kTerminateStepLimit; ++steps)
                Step();
            if (threads[0] != nullptr) {
                OsLogFormat("ScriptInstance: \"Terminate\" of script %d has not ended after %d steps; the script "
                            "is unloaded without it",
                            int(id), int(kTerminateStepLimit));
                // Every thread runs on the program about to go.
                DeleteThreads();
            }
        }
    }
    for (Motion*& motion : motions) {
        ReleaseLater(motion, MotionDeleter);
        motion = nullptr;
    }
    if (titlePresent) {
        GcTexture::Release(&title);
        titlePresent = false;
    }
    ScriptOwnedObjects* owned = GetScriptOwnedObjects();
    if (owned != nullptr)
        owned->ReleaseModels(id);
    delete program;
    program = nullptr;
    programImage = nullptr;
    programSize = 0;
    DeleteEventAreaCirclesOf(id);
    DeleteEventCamerasOf(id);
    ReleaseLater(fileBuffer, FreeDeleter);
    fileBuffer = nullptr;
    fileBufferSize = 0;
    resources = nullptr;
    modelTable = nullptr;
}

bool SetScriptHostValue(int32_t value)
{
    if (ScriptGlobalVars.int32s.count <= 4 && !ScriptGlobalVars.Reserve<int32_t>(5))
        return false;
    ScriptGlobalVars.int32s.elements[4] = value;
    return true;
}

int32_t GetScriptResultValue(int32_t i)
{
    // Keeps i + 2 from overflowing. An i of 2 reads element 4, the one SetScriptHostValue writes.
    if (i > INT32_MAX - 2)
        return 0;
    return ScriptGlobalVars.Get<int32_t>(i + 2);
}
