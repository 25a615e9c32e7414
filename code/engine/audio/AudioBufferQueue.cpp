/*
 * Links records in at tail and out at head, with emptied nodes passing through the spare list back
 * to PushBack, which allocates only when that list is empty.
 */
#include "engine/audio/AudioBufferQueue.h"

#include "engine/core/Memory.h"

AudioBufferQueue::~AudioBufferQueue()
{
    FreeList(head);
    FreeList(spare);
}

void AudioBufferQueue::FreeList(Node* node)
{
    while (node) {
        // Read before the free, since next lies inside the node being freed.
        Node* next = node->next;
        AlignedFree(node);
        node = next;
    }
}

void AudioBufferQueue::PushBack(AxBufferSpan* record)
{
    Node* node = spare;
    if (node) {
        spare = node->next;
    } else {
        node = static_cast<Node*>(AlignedAlloc(sizeof(Node), alignof(Node)));
        if (!node)
            OutOfMemory(sizeof(Node));
    }
    node->value = record;
    node->next = nullptr;
    node->previous = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    count++;
}

AxBufferSpan* AudioBufferQueue::Front() const
{
    return head ? head->value : nullptr;
}

AxBufferSpan* AudioBufferQueue::PopFront()
{
    Node* node = head;
    if (!node)
        return nullptr;
    head = node->next;
    // Popping the last node must clear tail as well, or the next PushBack would link onto a node
    // already on the spare list.
    if (head)
        head->previous = nullptr;
    else
        tail = nullptr;
    count--;
    AxBufferSpan* record = node->value;
    node->next = spare;
    spare = node;
    return record;
}
