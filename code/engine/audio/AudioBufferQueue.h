#pragma once
// A first-in first-out queue of buffer records. Its list nodes come from the aligned allocator and are
// kept on a spare list when they leave the queue, so a queue that has reached its working size no longer
// allocates. The queue never touches the records themselves.
#include <cstdint>

#include "engine/audio/AxBufferSpan.h"

class AudioBufferQueue {
public:
    AudioBufferQueue() = default;
    // Frees the nodes, spare ones included.
    ~AudioBufferQueue();
    AudioBufferQueue(const AudioBufferQueue&) = delete;
    AudioBufferQueue& operator=(const AudioBufferQueue&) = delete;

    uint32_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }

    void PushBack(AxBufferSpan* record);
    // The oldest record, or null when the queue is empty.
    AxBufferSpan* Front() const;
    // Removes and returns the oldest record; null when the queue is empty.
    AxBufferSpan* PopFront();

private:
    struct Node {
        AxBufferSpan* value;
        Node* next;
        Node* previous;
    };
    static_assert(sizeof(Node) == 12);

    static void FreeList(Node* node);

    uint32_t count = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    Node* spare = nullptr; // linked through next
};
