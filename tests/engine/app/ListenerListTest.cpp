#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/ListenerList.h"

namespace {

using Pair = ListenerList<int32_t, int32_t>;

// A listener that records its calls and may change the list from inside its call.
struct Probe {
    std::string name;
    std::vector<std::string>* calls;
    Pair* list = nullptr;
    Pair::Node node;
    Pair::Node* removeOnCall = nullptr;
    Pair::Node* addOnCall = nullptr;
    bool notifyAgain = false;
    bool throwOnCall = false;

    Probe(const char* name, std::vector<std::string>* calls) : name(name), calls(calls)
    {
        node.context = this;
        node.function = [](void* context, int32_t first, int32_t second) {
            auto* self = static_cast<Probe*>(context);
            self->calls->push_back(self->name + ":" + std::to_string(first) + "," + std::to_string(second));
            if (self->removeOnCall != nullptr)
                self->removeOnCall->Unlink();
            if (self->addOnCall != nullptr)
                self->list->Add(self->addOnCall);
            if (self->notifyAgain) {
                self->notifyAgain = false;
                self->list->Notify(first + 100, second);
            }
            if (self->throwOnCall)
                throw std::runtime_error("listener failed");
        };
    }
};

std::vector<std::string> Names(std::initializer_list<const char*> names, int first = 1, int second = 2)
{
    std::vector<std::string> out;
    for (const char* name : names)
        out.push_back(std::string(name) + ":" + std::to_string(first) + "," + std::to_string(second));
    return out;
}

} // namespace

TEST(ListenerList, NewestFirstAndChangesMadeByCallbacks)
{
    enum Change { None, BRemovesA, BRemovesItself, CAddsD };
    const struct {
        const char* name;
        Change change;
        std::vector<std::string> first, second;
    } cases[] = {
        {"plain", None, Names({"C", "B", "A"}), Names({"C", "B", "A"})},
        {"B removes A", BRemovesA, Names({"C", "B"}), Names({"C", "B"})},
        {"B removes itself", BRemovesItself, Names({"C", "B", "A"}), Names({"C", "A"})},
        {"C adds D", CAddsD, Names({"C", "B", "A"}), Names({"D", "C", "B", "A"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        Pair list;
        Probe a("A", &calls), b("B", &calls), cc("C", &calls), d("D", &calls);
        for (Probe* p : {&a, &b, &cc}) {
            p->list = &list;
            list.Add(&p->node);
        }
        if (c.change == BRemovesA)
            b.removeOnCall = &a.node;
        if (c.change == BRemovesItself)
            b.removeOnCall = &b.node;
        if (c.change == CAddsD)
            cc.addOnCall = &d.node;
        list.Notify(1, 2);
        EXPECT_EQ(calls, c.first);
        calls.clear();
        cc.addOnCall = nullptr; // D is linked now; adding it again would move it to the front once more
        list.Notify(1, 2);
        EXPECT_EQ(calls, c.second);
    }
}

TEST(ListenerList, EmptyListAndNodesWithoutCallbackAreNeverCalled)
{
    std::vector<std::string> calls;
    Pair list;
    list.Notify(1, 2);
    EXPECT_TRUE(list.IsEmpty());

    Pair::Node bare; // no user data, no callback: what a walk's marker looks like
    Pair::Node dataOnly(&calls, nullptr);
    Probe a("A", &calls);
    list.Add(&a.node);
    list.Add(&bare);
    list.Add(&dataOnly);
    list.Notify(1, 2);
    EXPECT_EQ(calls, Names({"A"}));
}

TEST(ListenerList, NestedNotifyCallsEveryListenerAndTheOuterWalkGoesOn)
{
    std::vector<std::string> calls;
    Pair list;
    Probe a("A", &calls), b("B", &calls), c("C", &calls);
    for (Probe* p : {&a, &b, &c}) {
        p->list = &list;
        list.Add(&p->node);
    }
    b.notifyAgain = true;
    list.Notify(1, 2);
    std::vector<std::string> expected = {"C:1,2", "B:1,2", "C:101,2", "B:101,2", "A:101,2", "A:1,2"};
    EXPECT_EQ(calls, expected);
}

TEST(ListenerList, AddingMovesANodeFromAnotherListAndRemovingTwiceIsHarmless)
{
    std::vector<std::string> calls;
    Pair first, second;
    Probe a("A", &calls), b("B", &calls);
    first.Add(&a.node);
    first.Add(&b.node);
    second.Add(&a.node);
    first.Notify(1, 2);
    EXPECT_EQ(calls, Names({"B"}));
    calls.clear();
    second.Notify(1, 2);
    EXPECT_EQ(calls, Names({"A"}));

    a.node.Unlink();
    a.node.Unlink();
    EXPECT_FALSE(a.node.IsLinked());
    EXPECT_TRUE(second.IsEmpty());
}

TEST(ListenerList, AThrowingListenerLeavesNoMarkerBehind)
{
    std::vector<std::string> calls;
    Pair list;
    Probe a("A", &calls), b("B", &calls);
    list.Add(&a.node);
    list.Add(&b.node);
    b.throwOnCall = true;
    EXPECT_THROW(list.Notify(1, 2), std::runtime_error);
    b.throwOnCall = false;
    calls.clear();
    list.Notify(1, 2);
    EXPECT_EQ(calls, Names({"B", "A"}));
    // Only the two listeners are linked: unlinking both empties the list.
    a.node.Unlink();
    b.node.Unlink();
    EXPECT_TRUE(list.IsEmpty());
}
