#pragma once
// One row of a town or motel menu: a category row of the menu's column or an item row of one of its lists.
// The text is not owned: a localized text or a name kept by the menu that fills the row.
#include <cstdint>

struct WmMenuRow {
    // The code a row holds until its menu gives it one.
    static constexpr uint32_t kDefaultCode = 1049604;

    const char* text = nullptr;
    int32_t status = 0; // meaning by menu kind (the shop: 0 owned, 1 new, 2 sold out)
    int32_t value = 0;  // a price, count or quantity; negative means none
    uint32_t code = kDefaultCode;
    int32_t number = 0; // 1-based number some kinds show
};
