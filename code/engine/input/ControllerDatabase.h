#pragma once
// The pads known by their USB vendor and product ids, each with the factory of its own pad class: a
// chained hash table of 32 buckets. Entries are only added (or have their factory replaced) and go with
// the table.
#include <cstdint>

#include "engine/core/String.h"
#include "platform/hid/RawInputDevices.h"

class HidPad;

// Builds a named pad for a raw-input handle, its "%04X-%04X" identifier and its device path; the pad
// names itself. Null when it cannot be built.
using ControllerFactory = HidPad* (*)(HANDLE handle, const String& identifier, const String& path);

class ControllerDatabase {
public:
    static constexpr uint32_t kBucketCount = 32;

    struct Node {
        uint32_t vendorId;
        uint32_t productId;
        ControllerFactory factory;
        Node* next; // in its bucket
    };

    ControllerDatabase() = default;
    ControllerDatabase(const ControllerDatabase&) = delete;
    ControllerDatabase& operator=(const ControllerDatabase&) = delete;
    ~ControllerDatabase();

    // Replaces the factory of a key already present; otherwise the key goes in front of its bucket.
    void Insert(uint32_t vendorId, uint32_t productId, ControllerFactory factory);
    // The node of exactly this key, or null.
    const Node* Find(uint32_t vendorId, uint32_t productId) const;
    uint32_t Count() const { return count; }
    // The first node of a bucket, or null.
    const Node* Bucket(uint32_t index) const { return index < kBucketCount ? buckets[index] : nullptr; }

    static uint32_t BucketOf(uint32_t vendorId, uint32_t productId);

private:
    Node* buckets[kBucketCount] = {};
    uint32_t count = 0;
};
