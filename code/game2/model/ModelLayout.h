#pragma once
// The sizes of a model's block (Model.h gives its order).
#include <cstddef>
#include <cstdint>

#include "game2/model/ModelData.h"

inline uint64_t ModelAlign16(uint64_t bytes)
{
    return (bytes + 15) & ~uint64_t(15);
}

// The whole block of a model: the Model object, the image's instance bytes, the per-slot node blocks and,
// with drawableNodes, the table of nodes with meshes.
uint64_t ModelBlockBytes(const ModelData& header, int32_t slotCount, bool drawableNodes);

// Hands out the arrays of a block in order; null for an empty array or one that would pass the end.
class ModelBlockCarver {
public:
    ModelBlockCarver(uint8_t* block, uint64_t bytes);
    void* Take(uint64_t count, size_t bytes);
    template <typename T>
    T* Take(uint64_t count)
    {
        return static_cast<T*>(Take(count, sizeof(T)));
    }
    uint8_t* Cursor() const { return cursor; }
    uint8_t* End() const { return end; }

private:
    uint8_t* cursor;
    uint8_t* end;
};
