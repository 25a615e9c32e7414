#pragma once
// A list item of the menu framework: four pairs of values, a word, two stored callbacks, a count and a
// flag. The menus keep fixed arrays of items (built in index order, destroyed last to first) and bind
// their list-item handlers into the callbacks as member functions of the menu manager with every argument
// bound. What the values mean belongs to the menus that fill them.
#include <cstdint>
#include <functional>

class MenuListItem {
public:
    // Everything bound: the call takes nothing and gives nothing.
    using Callback = std::function<void()>;

    // word and flag cleared, count 1, both callbacks empty.
    MenuListItem() = default;
    MenuListItem(const MenuListItem&) = delete;
    MenuListItem& operator=(const MenuListItem&) = delete;

    // The callback takes the callable over; the one it held is destroyed.
    void SetFirstCallback(Callback&& callable) { first = std::move(callable); }
    void SetSecondCallback(Callback&& callable) { second = std::move(callable); }

    int32_t pairs[4][2] = {};
    int32_t word = 0;
    // Declared in this order so that destruction releases the second callback, then the first.
    Callback first;
    Callback second;
    uint16_t count = 1;
    uint8_t flag = 0;
};
