// An owner's entry counts as its own only where the owner declares it: an entry left to the do-nothing
// default it derives from, or overridden only in a class between them, stays on the default's row.
#include <gtest/gtest.h>

#include "game2/system/util/OwnEntry.h"

namespace {

class OwnEntryService {
public:
    virtual int Answer() = 0;
    virtual void Act() = 0;
    virtual int Query() const = 0;

protected:
    ~OwnEntryService() = default;
};

class OwnEntryDefault : public OwnEntryService {
public:
    int Answer() override { return 0; }
    void Act() override {}
    int Query() const override { return 0; }
};

class OwnEntryMiddle : public OwnEntryDefault {
public:
    void Act() override { ++acts; }
    int acts = 0;
};

class OwnEntryOwner final : public OwnEntryMiddle {
public:
    int Query() const override { return 1; }
};

bool g_ownEntryOwnerInstalled = false;
bool OwnEntryOwnerInstalled()
{
    return g_ownEntryOwnerInstalled;
}

TEST(OwnEntry, CountsOnlyTheEntriesTheOwnerDeclaresItself)
{
    static_assert(kOwnEntry<OwnEntryOwner, &OwnEntryOwner::Query>, "a const entry the owner overrides");
    static_assert(!kOwnEntry<OwnEntryOwner, &OwnEntryOwner::Answer>, "an entry left to the default");
    static_assert(!kOwnEntry<OwnEntryOwner, &OwnEntryOwner::Act>, "an entry another class backs");
    static_assert(kOwnEntry<OwnEntryMiddle, &OwnEntryMiddle::Act>);

    g_ownEntryOwnerInstalled = false;
    EXPECT_FALSE((OwnEntryInstalled<OwnEntryOwner, &OwnEntryOwner::Query, &OwnEntryOwnerInstalled>()))
        << "an own entry of an owner that is not installed";
    g_ownEntryOwnerInstalled = true;
    EXPECT_TRUE((OwnEntryInstalled<OwnEntryOwner, &OwnEntryOwner::Query, &OwnEntryOwnerInstalled>()));
    EXPECT_FALSE((OwnEntryInstalled<OwnEntryOwner, &OwnEntryOwner::Answer, &OwnEntryOwnerInstalled>()));
}

} // namespace
