#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game2/menu/MenuListItem.h"

namespace {

// A bound handler that notes its release; Big is too large for the callback's own storage.
struct Handler {
    std::shared_ptr<std::string> log;
    char name;
    ~Handler()
    {
        if (log)
            *log += name;
    }
    Handler(std::shared_ptr<std::string> l, char n) : log(std::move(l)), name(n) {}
    Handler(const Handler&) = default; // a stored callable must be copyable; moves are what happen here
    Handler(Handler&& other) noexcept : log(std::move(other.log)), name(other.name) {}
    void operator()() const { *log += char(name - 'a' + 'A'); }
};
struct Big : Handler {
    using Handler::Handler;
    std::array<int, 64> payload{};
};

TEST(MenuListItem, StartsClearedWithACountOfOne)
{
    MenuListItem items[3];
    for (const MenuListItem& item : items) {
        EXPECT_EQ(item.word, 0);
        EXPECT_EQ(item.flag, 0);
        EXPECT_EQ(item.count, 1);
        EXPECT_FALSE(item.first);
        EXPECT_FALSE(item.second);
    }
}

TEST(MenuListItem, CallbacksOwnTheirCallablesWhereverTheyLive)
{
    auto log = std::make_shared<std::string>();
    {
        MenuListItem item;
        item.SetFirstCallback(Handler(log, 'a'));
        item.SetSecondCallback(Big(log, 'b'));
        log->clear(); // the moved-from temporaries released nothing
        item.first();
        item.second();
        EXPECT_EQ(*log, "AB");

        // Setting again leaves only the new callable alive.
        item.SetFirstCallback(Big(log, 'c'));
        EXPECT_EQ(*log, "ABa");
        item.SetSecondCallback(Handler(log, 'd'));
        EXPECT_EQ(*log, "ABab");
        log->clear();
    }
    EXPECT_EQ(*log, "dc") << "the second callback goes first";
    EXPECT_EQ(log.use_count(), 1) << "nothing of the handlers is left";
}

} // namespace
