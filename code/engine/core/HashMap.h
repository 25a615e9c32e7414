#pragma once
// Chained hash map with Fibonacci hashing: the bucket of hash h is (h * 0x9E3779B9) >> (32 - log2 N).
// Nodes are allocated only when a new key is set. Not locked: owners guard shared maps themselves.
#include <bit>
#include <new>

#include "engine/core/Memory.h"

// The hash of a key: the key itself for 32-bit values; instances with other keys pass their own.
struct IdentityHash {
    uint32_t operator()(uint32_t key) const { return key; }
};

template <typename K, typename V, uint32_t N, typename Hasher = IdentityHash>
class HashMap {
    static_assert(std::has_single_bit(N) && N >= 2, "the bucket count is a power of two");

public:
    struct Node {
        K key;
        V value;
        Node* next;
    };

    uint32_t count = 0;
    Node* buckets[N] = {};

    HashMap() = default;
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;
    ~HashMap() { Clear(); }

    static uint32_t BucketOf(const K& key)
    {
        return (Hasher()(key) * 0x9E3779B9u) >> (32 - std::countr_zero(N));
    }

    Node* Find(const K& key) const
    {
        for (Node* node = buckets[BucketOf(key)]; node != nullptr; node = node->next) {
            if (node->key == key)
                return node;
        }
        return nullptr;
    }

    // Replaces the value of an existing key (count unchanged) or links a new node at the head of its chain.
    Node* Set(const K& key, const V& value)
    {
        Node* node = Find(key);
        if (node == nullptr) {
            void* block = AlignedAlloc(sizeof(Node), alignof(Node));
            if (block == nullptr)
                OutOfMemory(sizeof(Node));
            uint32_t b = BucketOf(key);
            node = new (block) Node{key, V(), buckets[b]};
            buckets[b] = node;
            ++count;
        }
        node->value = value;
        return node;
    }

    // Iteration in bucket order, each chain from its head.
    Node* First() const { return FirstFrom(0); }
    Node* Next(const Node* node) const
    {
        return node->next ? node->next : FirstFrom(BucketOf(node->key) + 1);
    }

    void Clear()
    {
        for (uint32_t b = N; b-- > 0;) {
            Node* node = buckets[b];
            while (node != nullptr) {
                Node* next = node->next;
                node->~Node();
                AlignedFree(node);
                node = next;
            }
            buckets[b] = nullptr;
        }
        count = 0;
    }

private:
    Node* FirstFrom(uint32_t b) const
    {
        for (; b < N; ++b) {
            if (buckets[b] != nullptr)
                return buckets[b];
        }
        return nullptr;
    }
};
