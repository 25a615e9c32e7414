/*
 * Manages a raw, heap-allocated array of sparks. Each size change builds a new block first and
 * adopts it only on success, so a failed call leaves the old contents and counts as they were.
 */
#include "game2/effect/SparkArray.h"

#include <cstdlib>
#include <cstring>

namespace {

// Past this many elements the byte size would not fit the 32-bit address space.
constexpr int32_t kMaxElements = int32_t(0x7FFFFFFF / sizeof(SwordSpark));

} // namespace

SwordSpark* SparkArray::Grown(int32_t n, int32_t keep) const
{
    if (n < 0 || n > kMaxElements)
        return nullptr;
    // At least one element is requested, so that a null result means failure even for n = 0.
    // Elements past the copied ones are zero.
    SwordSpark* fresh = static_cast<SwordSpark*>(std::calloc(size_t(n > 0 ? n : 1), sizeof(SwordSpark)));
    if (fresh != nullptr && keep > 0 && storage != nullptr)
        std::memcpy(fresh, storage, size_t(keep) * sizeof(SwordSpark));
    return fresh;
}

void SparkArray::Adopt(SwordSpark* fresh, int32_t n)
{
    // Pointers to elements of the old block become invalid here.
    std::free(storage);
    storage = fresh;
    capacity = n;
    SetName();
}

bool SparkArray::Resize(int32_t n)
{
    SwordSpark* fresh = Grown(n, count < n ? count : n);
    if (fresh == nullptr)
        return false;
    Adopt(fresh, n);
    // Unlike Reserve, the zeroed new elements count as used.
    count = n;
    return true;
}

bool SparkArray::Reserve(int32_t n)
{
    SwordSpark* fresh = Grown(n, count < n ? count : n);
    if (fresh == nullptr)
        return false;
    Adopt(fresh, n);
    if (count > n)
        count = n;
    return true;
}

bool SparkArray::MakeStorage(int32_t n)
{
    SwordSpark* fresh = Grown(n, 0);
    if (fresh == nullptr)
        return false;
    Adopt(fresh, n);
    count = 0;
    return true;
}

void SparkArray::SetName()
{
    // Seven bytes include the terminator.
    std::memcpy(name, "SVBMPT", 7);
}

void SparkArray::Free()
{
    if (storage != nullptr) {
        std::free(storage);
        storage = nullptr;
    }
    capacity = 0;
    count = 0;
}
