#pragma once
// A small owning array of plain records: the untagged plain NamedArray, with Clear for Free. New elements
// start zeroed; kept ones move bytewise when the storage is replaced.
#include "game2/system/util/NamedArray.h"

template <typename T>
struct SmallArray : PodArray<T> {
    // Frees the storage; capacity and count become 0.
    void Clear() { this->Free(); }
};
