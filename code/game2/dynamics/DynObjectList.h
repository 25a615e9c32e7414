#pragma once
// An owning list of dynamics objects {capacity, count, items}, in the order they were appended; destroying
// it deletes every object. Sized while objects are set up, never during the per-frame passes.
#include <cstdint>

#include "game2/model/DynObject.h"

class DynObjectList {
public:
    DynObjectList() = default;
    ~DynObjectList() { Clear(); }
    DynObjectList(const DynObjectList&) = delete;
    DynObjectList& operator=(const DynObjectList&) = delete;

    // Room for capacity objects in all; false when memory runs out (the list is unchanged).
    bool Reserve(int32_t capacity);
    // Appends object, taking it over; false (object deleted) when the list cannot grow.
    bool Append(DynObject* object);
    // The first object, in list order, whose kind is kind; null when none is.
    DynObject* FindByKind(int32_t kind) const;
    // Deletes every object and frees the storage.
    void Clear();
    // Step, or DrawDebug, of every object in list order.
    void StepAll(ModelBase& model);
    void DrawAll(ModelBase& model);

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    DynObject* At(int32_t i) const { return i >= 0 && i < count_ ? items_[i] : nullptr; }

private:
    int32_t capacity_ = 0;
    int32_t count_ = 0;
    DynObject** items_ = nullptr;
};
