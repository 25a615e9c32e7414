/*
 * Buffers typed characters for polling and passes each one to the listeners; pushing, reading and
 * changing the listeners take turns on one lock.
 */
#include "engine/input/CharInterface.h"

#include <cstring>

CharInterface::CharInterface(InputDevice* owner) : InputInterface(owner, IID_CharInterface)
{
    queue.Reserve(QueueCapacity);
}

bool CharInterface::IsActive()
{
    CriticalSectionLock hold(&lock);
    return queue.count != 0;
}

void CharInterface::Reset()
{
    CriticalSectionLock hold(&lock);
    queue.Clear();
}

HRESULT CharInterface::AddCharListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return listeners.Add(listener);
}

HRESULT CharInterface::RemoveCharListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return listeners.Remove(listener);
}

HRESULT CharInterface::GetChars(Array<uint32_t>& out, bool clear)
{
    // One lock spans the copy and the clear, so a character pushed from another thread in between
    // can't be wiped unread.
    CriticalSectionLock hold(&lock);
    out.Clear();
    for (uint32_t character : queue)
        out.Append(character);
    if (clear)
        queue.Clear();
    return S_OK;
}

const TypeInfoRecord* CharInterface::GetTypeInfo() const
{
    return &CharInterfaceTypeInfo;
}

void CharInterface::PushChar(uint32_t character)
{
    CriticalSectionLock hold(&lock);
    // Making room first keeps the count within the 16 reserved: 15 entries move down one place and
    // the new character takes the last. The ranges overlap, hence memmove.
    if (queue.count >= QueueCapacity) {
        memmove(queue.items, queue.items + 1, (queue.count - 1) * sizeof(uint32_t));
        --queue.count;
    }
    queue.Append(character);
    listeners.NotifyFirstToLast<uint32_t>(character);
}
