// The cut-scene object list: its order, its unlinking, and the base's pause and resume.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"

namespace {

// Walks the list from its head and joins the names with single spaces; an empty list gives an
// empty string.
std::string ListOrder()
{
    std::string order;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        order += std::string(order.empty() ? "" : " ") + object->name;
    return order;
}

TEST(DemoObject, KeepsPriorityOrderAndCreationOrderAmongEquals)
{
    // The sound is created first but ends up behind the camera and the models, as the default
    // priority sorts after theirs. Sound before effect and modelA before modelB show that equals
    // keep their order of creation.
    auto* sound = new DemoObject("sound", kDemoSound);
    auto* modelA = new DemoObject("modelA", kDemoModel, DemoObject::kModelPriority);
    auto* effect = new DemoObject("effect", kDemoEffect);
    auto* camera = new DemoObject("camera", kDemoCamera, DemoObject::kCameraPriority);
    auto* modelB = new DemoObject("modelB", kDemoModel, DemoObject::kModelPriority);
    EXPECT_EQ(ListOrder(), "camera modelA modelB sound effect");

    // Removes an object from the middle of the list; the deletes further down also take the head
    // and the tail.
    delete modelA;
    EXPECT_EQ(ListOrder(), "camera modelB sound effect") << "an object leaves the list when destroyed";
    delete sound;
    delete effect;
    delete camera;
    delete modelB;
    EXPECT_EQ(DemoObject::First(), nullptr);
}

// The lookups that pick objects by kind take only an object of that kind's class: a plain object that
// carries an effect's kind (as a test's stand-in does) has no emitters to read.
TEST(DemoObject, AnObjectOfTheEffectsKindButNotItsClassHasNoEntryToFind)
{
    ASSERT_EQ(Demo::Host(), nullptr) << "without a host no mini-scene's entry is asked for";
    auto* standIn = new DemoObject("FX", kDemoEffect);
    EXPECT_EQ(Demo::FindEffectEntry("AB"), nullptr);
    delete standIn;
}

TEST(DemoObject, BaseStartsVisibleAndCullingAndPausesToSevenResumesToSix)
{
    // The name is cut to its first 15 characters.
    DemoObject object("a-name-longer-than-fifteen", kDemoCaption);
    EXPECT_STREQ(object.name, "a-name-longer-t");
    EXPECT_EQ(object.cullFlag, 1);
    EXPECT_EQ(object.visible, 1);
    EXPECT_EQ(object.state, kDemoObjectBuilt);
    // The object is still in its built state here: the base moves to paused, and later to playing,
    // without asking which state it was in.
    EXPECT_TRUE(object.Pause());
    EXPECT_EQ(object.GetState(), kDemoObjectPaused);
    EXPECT_TRUE(object.Resume());
    EXPECT_EQ(object.GetState(), kDemoObjectPlaying);
    object.SetCullFlag(0);
    EXPECT_EQ(object.cullFlag, 0);
}

TEST(DemoObject, TheSharedMembersMoveTheStateAndItsTime)
{
    DemoObject object("obj", kDemoModel);
    object.state = kDemoObjectReady;
    // State 4 is the ready state; likewise 8 is ending and 9 is finished in the calls below.
    EXPECT_TRUE(object.IsState4());
    EXPECT_TRUE(object.SetStateTime(300.0f));
    EXPECT_EQ(object.startTime, 300.0f);
    // Sets the time and requests the start in one call, whereas SetStateTime above is checked for
    // the time alone.
    EXPECT_TRUE(object.PlayTo(1200.0f));
    EXPECT_EQ(object.GetState(), kDemoObjectStart);
    EXPECT_EQ(object.startTime, 1200.0f);
    EXPECT_FALSE(object.IsState4());
    EXPECT_TRUE(object.SetState8());
    EXPECT_EQ(object.GetState(), kDemoObjectEnding);
    EXPECT_FALSE(object.IsState9());
    object.state = kDemoObjectFinished;
    EXPECT_TRUE(object.IsState9());
    // The base reports 0 even for a finished object, so this flag does not follow the state.
    EXPECT_EQ(object.GetReadyFlag(), 0);
    object.SetFlagB(1);
    EXPECT_EQ(object.flagB, 1);
}

} // namespace
