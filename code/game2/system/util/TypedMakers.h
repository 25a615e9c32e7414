#pragma once
// The makers of a factory's kinds, one per type of a fixed list, which the kinds' owners register one by one
// as they are built. A type outside the list is refused and has no maker. Each instantiation (one list) has
// its own table. Main thread only.
#include <cstdint>

template <typename Maker, const int32_t* Types, int32_t Count>
class TypedMakers {
public:
    // False for a type outside the list; null takes a registered maker away.
    static bool Set(int32_t type, Maker maker)
    {
        const int32_t index = IndexOf(type);
        if (index < 0)
            return false;
        makers[index] = maker;
        return true;
    }

    // Null for a type outside the list or one with no maker yet.
    static Maker Get(int32_t type)
    {
        const int32_t index = IndexOf(type);
        return index >= 0 ? makers[index] : nullptr;
    }

    // The census probe of the list's Index-th type: whether its owner has registered a maker.
    template <int32_t Index>
    static bool Installed()
    {
        static_assert(Index >= 0 && Index < Count);
        return makers[Index] != nullptr;
    }

private:
    static int32_t IndexOf(int32_t type)
    {
        for (int32_t i = 0; i < Count; ++i)
            if (Types[i] == type)
                return i;
        return -1;
    }

    static inline Maker makers[Count] = {};
};
