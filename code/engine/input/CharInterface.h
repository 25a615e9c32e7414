#pragma once
// Typed characters: a queue of the last 16 characters and the listeners told of each one. The queue is
// filled from the manager's update and read by readers and the debug console; the queue and the listener
// list are guarded by the interface's own lock, which is held while listeners run.
#include "engine/core/CriticalSection.h"
#include "engine/input/InputInterface.h"
#include "engine/input/InputListenerList.h"

// Called with (target, character).
using CharListenerFunction = void (*)(void* target, uint32_t character);

class CharInterface : public InputInterface {
public:
    static constexpr uint32_t QueueCapacity = 16;

    explicit CharInterface(InputDevice* owner);

    // A character is waiting.
    bool IsActive() override;
    // Empties the queue.
    void Reset() override;
    // E_INVALIDARG for a record that is registered already.
    HRESULT AddCharListener(const InputListener& listener);
    // E_INVALIDARG when the record is not registered.
    HRESULT RemoveCharListener(const InputListener& listener);
    // Replaces out's contents with the queued characters in arrival order and, with clear set, empties the
    // queue. Always S_OK.
    HRESULT GetChars(Array<uint32_t>& out, bool clear);
    const TypeInfoRecord* GetTypeInfo() const override;

    // A full queue loses its oldest character, never the new one; the listeners then hear of it.
    void PushChar(uint32_t character);

private:
    CriticalSection lock;
    InputListenerList listeners;
    Array<uint32_t> queue;
};
