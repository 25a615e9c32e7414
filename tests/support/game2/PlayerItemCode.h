#pragma once
// An item code from its fields, as the save and the equipment tables pack it: item (or part) number, part
// letter index, variant bit, model number and costume (texture) number.
#include <cstdint>

inline uint32_t PlayerItemCode(uint32_t item, uint32_t letter, uint32_t variant, uint32_t model, uint32_t costume)
{
    return item | letter << 10 | variant << 15 | model << 16 | costume << 20;
}
