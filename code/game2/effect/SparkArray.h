#pragma once
// The growable array of sword sparks: a capacity, a count and zeroed storage of 32-byte elements, named
// "SVBMPT" once storage has been made. Storage comes from the general heap; an allocation that fails
// leaves the array as it was. It is a plain record inside its task: Free gives the storage back (the task
// calls it when killed). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct SwordSpark {
    Vec3 position;
    Vec3 velocity;
    float speed;
    float size;
};
static_assert(sizeof(SwordSpark) == 32);

struct SparkArray {
    int32_t capacity = 0;
    int32_t count = 0;
    SwordSpark* storage = nullptr;
    char name[8] = {};

    // Capacity and count become n; the first min(count, n) elements survive and the rest are zeroed. False,
    // changing nothing, for n below 0 or storage that cannot be had.
    bool Resize(int32_t n);
    // Capacity becomes n (elements kept up to it), the count is cut down to n when larger; false as Resize.
    bool Reserve(int32_t n);
    // Fresh storage of n zeroed elements in place of the old (capacity n, count 0); false as Resize.
    bool MakeStorage(int32_t n);
    void SetName();
    // Callers keep i below the count.
    SwordSpark& At(int32_t i) { return storage[i]; }
    int32_t Count() const { return count; }
    // The storage released when there is any; capacity and count 0 in any case.
    void Free();

private:
    // n zeroed elements with the first keep of the old storage copied in; null when it cannot be had.
    SwordSpark* Grown(int32_t n, int32_t keep) const;
    void Adopt(SwordSpark* fresh, int32_t n);
};
