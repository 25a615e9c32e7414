#pragma once
// Counts the operator-new allocations the current thread makes while a counter lives. Linking this in
// replaces the program's global operator new and delete, every form but the aligned ones (which keep the
// library's allocator); they otherwise behave as the library's.
#include <cstddef>

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations made on this thread since the counter was made.
    size_t Count() const;

private:
    size_t start_;
    bool outer_;
};
