// The list of dynamics objects and the factory that makes them for a model's controller set: kinds are
// found first in list order, the list owns its objects, and the factory makes a table type only once its
// kind's maker is registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ServiceCensus.h"
#include "game2/dynamics/DynObjectList.h"
#include "game2/dynamics/DynamicsFactory.h"
#include "game2/model/BoneEffectFixture.h"
#include "support/game2/FakeNodeTreeModel.h"

namespace {

// Checks the list and the factory through an object that only reports a chosen kind and bumps a
// counter in its destructor, so ownership can be read from the counter once the holder goes out of
// scope. The first test fills a list by hand. The other two swap the maker registered for kind 6
// and ask the factory for objects, directly or through a controller set. Registration and the
// installed dynamics outlive a test, so each of those tests notes what it found and puts it back
// at the end.
class KindObject final : public DynObject {
public:
    KindObject(int32_t kind_, int* deleted_) : kind(kind_), deleted(deleted_) {}
    ~KindObject() override { ++*deleted; }
    int32_t GetKind() override { return kind; }

    int32_t kind;
    int* deleted;
};

TEST(DynObjectList, FindsTheFirstObjectOfAKindAndDeletesWhatItHolds)
{
    int deleted = 0;
    {
        DynObjectList list;
        auto* a = new KindObject(4, &deleted);
        auto* b = new KindObject(6, &deleted);
        auto* c = new KindObject(4, &deleted);
        for (DynObject* object : {static_cast<DynObject*>(a), static_cast<DynObject*>(b), static_cast<DynObject*>(c)})
            ASSERT_TRUE(list.Append(object));
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(list.Append(new KindObject(100 + i, &deleted))) << "grows past its first room";
        EXPECT_EQ(list.FindByKind(4), a);
        EXPECT_EQ(list.FindByKind(6), b);
        // Kinds 100 to 104 follow the three objects above, so they sit at indices 3 to 7 and 104
        // is the last.
        EXPECT_EQ(list.FindByKind(104), list.At(7));
        EXPECT_EQ(list.FindByKind(5), nullptr);
        EXPECT_EQ(list.Count(), 8);
        EXPECT_EQ(list.At(8), nullptr);
        EXPECT_FALSE(list.Append(nullptr));
        EXPECT_EQ(deleted, 0);
    }
    // The three named objects and the five from the loop make 8; the refused null adds nothing to
    // the list or to this counter.
    EXPECT_EQ(deleted, 8);
}

// A table type whose owner the tests take off for a while, and the test's maker of a recognisable object
// for it.
constexpr int32_t kFreeKind = 6;
int g_made = 0;
int g_deleted = 0;
DynObject* MakeFreeKind()
{
    ++g_made;
    return new KindObject(kFreeKind, &g_deleted);
}

// Walks the linked census for an exact name and calls the entry's installed() at that moment, so
// the answer follows makers being set and cleared. A name that is absent fails the test as well as
// returning false; otherwise a misspelt name would satisfy an EXPECT_FALSE.
bool CensusSays(const char* name)
{
    for (const CensusEntry* entry = FirstCensusEntry(); entry != nullptr; entry = entry->next)
        if (std::string(entry->name) == name)
            return entry->installed();
    ADD_FAILURE() << name << " is not in the census";
    return false;
}

TEST(DynamicsFactory, MakesATableTypeOnlyOnceItsKindIsRegistered)
{
    BodyDynamics& factory = ProgramBodyDynamics();
    // Kept so that the last line can put it back, since the test both replaces and clears the
    // maker.
    const DynObjectMaker owner = GetDynObjectMaker(kFreeKind);
    SetDynObjectMaker(kFreeKind, nullptr);
    EXPECT_EQ(factory.MakeController(kFreeKind), nullptr);
    EXPECT_FALSE(CensusSays("DynamicsKind.6"));
    g_made = 0;

    ASSERT_TRUE(SetDynObjectMaker(kFreeKind, MakeFreeKind));
    EXPECT_FALSE(SetDynObjectMaker(5, MakeFreeKind)) << "kind 5 is made by tilt and sway bodies, not by the factory";
    EXPECT_FALSE(SetDynObjectMaker(7, MakeFreeKind)) << "kind 7 is made by the sway manager";
    EXPECT_FALSE(SetDynObjectMaker(1000, MakeFreeKind));
    EXPECT_TRUE(CensusSays("DynamicsKind.6"));
    DynObject* made = factory.MakeController(kFreeKind);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetKind(), kFreeKind);
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(factory.MakeController(7), nullptr);
    // No list took this object, so the test deletes it. That also raises g_deleted, which is why
    // the next test zeroes the counter before using it.
    delete made;
    SetDynObjectMaker(kFreeKind, nullptr);
    EXPECT_FALSE(CensusSays("DynamicsKind.6"));
    EXPECT_EQ(factory.MakeController(kFreeKind), nullptr);
    SetDynObjectMaker(kFreeKind, owner);
}

TEST(DynamicsFactory, InstalledItMakesTheRegisteredKindsOfAControllerSet)
{
    BodyDynamics* before = GetBodyDynamics();
    InstallDynamics();
    EXPECT_EQ(GetBodyDynamics(), &ProgramBodyDynamics());
    EXPECT_TRUE(CensusSays("BodyDynamics"));
    // The kinds that exist come with the installation.
    for (int32_t kind : {1, 2, 3, 4, 6, 8}) {
        EXPECT_TRUE(CensusSays(("DynamicsKind." + std::to_string(kind)).c_str())) << kind;
        DynObject* body = ProgramBodyDynamics().MakeController(kind);
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_EQ(body->GetKind(), kind);
        EXPECT_NE(body->AsBody(), nullptr) << "the model's tuning reaches every body's values";
        delete body;
    }
    // The controller bodies answer to the model as its chains.
    for (int32_t kind : {100, 101}) {
        EXPECT_TRUE(CensusSays(("DynamicsKind." + std::to_string(kind)).c_str())) << kind;
        DynObject* body = ProgramBodyDynamics().MakeController(kind);
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_EQ(body->GetKind(), kind);
        EXPECT_NE(body->AsChain(), nullptr) << kind;
        delete body;
    }
    // Swapped only after the loops above, which need the installed maker of kind 6: a KindObject
    // is not the body they ask for. It has to precede the set's Build, so that the set's object of
    // kind 6 is one that counts its deletion.
    const DynObjectMaker owner = GetDynObjectMaker(kFreeKind);
    ASSERT_TRUE(SetDynObjectMaker(kFreeKind, MakeFreeKind));

    GdPackWriter writer;
    writer.Add("boneEffectManagerData_TEST.gd",
               ControllerDescriptions({{100, "paramA"}, {kFreeKind, "paramA"}, {99, "x"}}));
    writer.Add("paramA.gd", Bytes(2 * 140, 0));
    Bytes image = writer.Build();
    GdPack pack;
    ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
    FakeNodeTreeModel model;
    g_deleted = 0;
    {
        BoneControllerSet set;
        set.Build(model, &pack, "boneEffectManagerData_TEST");
        // The unknown type leaves no gap: of the types 100, 6 and 99, the first two take indices 0
        // and 1.
        ASSERT_EQ(set.Count(), 2) << "type 99 is no kind";
        EXPECT_EQ(set.At(0)->GetKind(), 100);
        EXPECT_EQ(set.At(1)->GetKind(), kFreeKind);
        EXPECT_EQ(set.FindByKind(kFreeKind), set.At(1));
    }
    // The set held two objects, but only the KindObject reports to this counter; the body of kind
    // 100 does not touch it.
    EXPECT_EQ(g_deleted, 1);
    SetDynObjectMaker(kFreeKind, owner);
    SetBodyDynamics(before);
}

} // namespace
