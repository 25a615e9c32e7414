/*
 * Exercises two doubly linked lists: NodeList, which creates a node for each pushed payload, and
 * LinkedList, which links objects the caller supplies through their own prev and next. The
 * NodeList tests change a list and then pass it to Walk, which returns the payloads in order and
 * checks the back links, the last node and the count on the way. A broken link therefore fails
 * even where the payloads look right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game2/system/util/GameList.h"

namespace {

// The payloads first to last, checking every back link and the ends on the way.
std::vector<int> Walk(const NodeList<int>& list)
{
    std::vector<int> values;
    const NodeList<int>::Node* previous = nullptr;
    for (const NodeList<int>::Node* node = list.First(); node != nullptr; node = node->next) {
        EXPECT_EQ(node->prev, previous);
        values.push_back(node->payload);
        previous = node;
    }
    // For an empty list the loop never runs and previous stays null, so Last must be null too.
    EXPECT_EQ(list.Last(), previous);
    EXPECT_EQ(list.Count(), int32_t(values.size()));
    return values;
}

TEST(NodeList, PushesAtBothEndsAndFindsTheEarliestMatch)
{
    NodeList<int> list;
    list.PushBack(2);
    list.PushFront(1);
    NodeList<int>::Node* laterThree = list.PushBack(3);
    NodeList<int>::Node* firstThree = list.PushFront(3);
    EXPECT_EQ(Walk(list), std::vector<int>({3, 1, 2, 3}));
    // The list is 3, 1, 2, 3, and the search starts at the front, so the node pushed last is the
    // one found.
    EXPECT_EQ(list.Find(3), firstThree);
    EXPECT_NE(list.Find(3), laterThree);
    EXPECT_EQ(list.Find(9), nullptr);
}

TEST(NodeList, RemovingUnlinksEveryPositionAndClearsTheLinks)
{
    struct Case {
        const char* what;
        int count;
        int removed; // index
        std::vector<int> left;
    };
    const Case cases[] = {
        {"the only node", 1, 0, {}},
        {"the first of two", 2, 0, {1}},
        {"the last of two", 2, 1, {0}},
        {"the last of three", 3, 2, {0, 1}},
        {"the middle of three", 3, 1, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeList<int> list;
        NodeList<int>::Node* target = nullptr;
        // Payloads equal their starting index, so left names the surviving positions: removing
        // index 1 of three leaves {0, 2}.
        for (int i = 0; i < c.count; ++i) {
            NodeList<int>::Node* node = list.PushBack(i);
            if (i == c.removed)
                target = node;
        }
        list.Remove(target);
        EXPECT_EQ(Walk(list), c.left);
        if (c.left.empty()) {
            EXPECT_EQ(list.First(), nullptr);
            EXPECT_EQ(list.Last(), nullptr);
        }
    }
}

TEST(NodeList, RemoveAllTakesEveryMatchAndKeepsTheOrder)
{
    NodeList<int> list;
    for (int v : {5, 7, 5, 8})
        list.PushBack(v);
    list.RemoveAll(4);
    EXPECT_EQ(Walk(list), std::vector<int>({5, 7, 5, 8})) << "an absent value changes nothing";
    // The matches are the head and an inner node, so the walk has to go on correctly after
    // unlinking the node it stands on.
    list.RemoveAll(5);
    EXPECT_EQ(Walk(list), std::vector<int>({7, 8}));

    list.Clear();
    EXPECT_EQ(Walk(list), std::vector<int>());
    list.Clear(); // an empty list only keeps its count at 0
    EXPECT_EQ(list.Count(), 0);
}

TEST(LinkedList, UnlinksNodesItDoesNotOwn)
{
    // The nodes are locals that carry their own links, so the list may unlink them but must not
    // free them.
    struct Effect {
        int id;
        Effect* prev = nullptr;
        Effect* next = nullptr;
    };
    Effect a{1}, b{2}, c{3};
    LinkedList<Effect> list;
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);
    list.Remove(&b);
    EXPECT_EQ(a.next, &c);
    EXPECT_EQ(c.prev, &a);
    EXPECT_EQ(b.prev, nullptr);
    EXPECT_EQ(b.next, nullptr);
    // Removing a makes c the only node; removing c then has to empty both ends.
    list.Remove(&a);
    list.Remove(&c);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(c.prev, nullptr);
}

} // namespace
