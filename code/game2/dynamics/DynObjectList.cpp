/*
 * Grows, fills and walks an array of owned pointers; count_ never exceeds capacity_, and slots
 * from count_ up are uninitialised.
 */
#include "game2/dynamics/DynObjectList.h"

#include <algorithm>
#include <new>

bool DynObjectList::Reserve(int32_t capacity)
{
    if (capacity <= capacity_)
        return true;
    // The old array stays in place until the new one exists, so a failed allocation costs nothing.
    auto** grown = new (std::nothrow) DynObject*[size_t(capacity)];
    if (grown == nullptr)
        return false;
    std::copy(items_, items_ + count_, grown);
    delete[] items_;
    items_ = grown;
    capacity_ = capacity;
    return true;
}

bool DynObjectList::Append(DynObject* object)
{
    if (object == nullptr)
        return false;
    // Capacity goes 4, 8, 16 and on; testing against INT32_MAX / 2 first keeps the doubling from
    // overflowing.
    if (count_ == capacity_ && (capacity_ > INT32_MAX / 2 || !Reserve(std::max(4, capacity_ * 2)))) {
        delete object;
        return false;
    }
    items_[count_++] = object;
    return true;
}

DynObject* DynObjectList::FindByKind(int32_t kind) const
{
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i]->GetKind() == kind)
            return items_[i];
    return nullptr;
}

void DynObjectList::Clear()
{
    for (int32_t i = 0; i < count_; ++i)
        delete items_[i];
    delete[] items_;
    // Resetting the members leaves an empty list that can be filled or cleared again.
    items_ = nullptr;
    capacity_ = count_ = 0;
}

void DynObjectList::StepAll(ModelBase& model)
{
    for (int32_t i = 0; i < count_; ++i)
        items_[i]->Step(model);
}

void DynObjectList::DrawAll(ModelBase& model)
{
    for (int32_t i = 0; i < count_; ++i)
        items_[i]->DrawDebug(model);
}
