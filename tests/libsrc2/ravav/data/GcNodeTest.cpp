#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libsrc2/ravav/data/GcNode.h"

namespace {

// A node that records its destruction, for the tests of head and node destruction.
struct Tracked : GcNode {
    explicit Tracked(char tag, std::string* log = nullptr) : tag(tag), log(log) {}
    ~Tracked() override
    {
        if (log != nullptr)
            *log += tag;
    }
    char tag;
    std::string* log;
};

// The list after head as "tag:priority" pairs, checking the back links on the way.
std::string Walk(const GcNode& head)
{
    std::string out;
    const GcNode* prev = &head;
    for (const GcNode* n = head.Next(); n != nullptr; n = n->Next()) {
        EXPECT_EQ(n->Prev(), prev);
        if (prev != &head) {
            EXPECT_LE(prev->Priority(), n->Priority());
        }
        out += static_cast<const Tracked*>(n)->tag;
        out += std::to_string(n->Priority());
        out += ' ';
        prev = n;
    }
    return out;
}

TEST(GcNode, LinkSortedPutsANewNodeBeforeItsEquals)
{
    GcNode head;
    Tracked a('A'), b('B'), c('C');
    EXPECT_TRUE(a.LinkSorted(&head, 5));
    EXPECT_TRUE(b.LinkSorted(&head, 5));
    EXPECT_TRUE(c.LinkSorted(&head, 3));
    EXPECT_EQ(Walk(head), "C3 B5 A5 ");
    EXPECT_EQ(head.Priority(), -1);

    // Misuse changes nothing.
    Tracked d('D');
    EXPECT_FALSE(a.LinkSorted(&head, 1));  // already linked
    EXPECT_FALSE(d.LinkSorted(nullptr, 1));
    EXPECT_FALSE(d.LinkSorted(&head, -1));
    EXPECT_FALSE(d.IsLinked());
    EXPECT_EQ(Walk(head), "C3 B5 A5 ");
}

TEST(GcNode, SetPriorityMovesTheNodeToItsNewPlace)
{
    struct Case {
        std::vector<int> priorities;
        int moved, to;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 3, "A1 B3 C3 "},       // forwards: before the existing 3
        {{1, 2, 3}, 2, 10, "A1 B2 C10 "},     // the last node keeps its place
        {{1, 2, 3}, 2, 1, "C1 A1 B2 "},       // backwards: before the existing 1
        {{1, 2, 3}, 2, 0, "C0 A1 B2 "},       // backwards to the front
        {{4, 4, 4}, 0, 5, "B4 C4 A5 "},       // forwards past equals of the old priority
        {{4, 4, 4}, 2, 4, "A4 B4 C4 "},       // same priority: nothing moves
        {{1, 5, 9}, 0, 5, "A5 B5 C9 "},       // forwards stops before an equal: stays in place
    };
    for (const Case& c : cases) {
        GcNode head;
        std::vector<Tracked*> nodes;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            nodes.push_back(new Tracked(char('A' + i)));
        // Linked in reverse, so that the list reads A, B, C even among equal priorities.
        for (size_t i = c.priorities.size(); i-- > 0;)
            ASSERT_TRUE(nodes[i]->LinkSorted(&head, c.priorities[i]));
        EXPECT_TRUE(nodes[size_t(c.moved)]->SetPriority(c.to));
        EXPECT_EQ(nodes[size_t(c.moved)]->Priority(), c.to);
        EXPECT_EQ(Walk(head), c.expected) << "moving " << c.moved << " to " << c.to;
    }
}

TEST(GcNode, RaisedLastNodeStaysLastUntilALowerOneArrives)
{
    GcNode head;
    Tracked a('A'), b('B'), c('C'), d('D');
    a.LinkSorted(&head, 1);
    b.LinkSorted(&head, 2);
    c.LinkSorted(&head, 3);
    EXPECT_TRUE(c.SetPriority(10));
    EXPECT_EQ(c.Priority(), 10);
    d.LinkSorted(&head, 7);
    EXPECT_EQ(Walk(head), "A1 B2 D7 C10 ");
}

TEST(GcNode, MisuseIsRefusedAndUnlinkedNodesStayUnlinked)
{
    GcNode head;
    Tracked a('A'), loose('L');
    a.LinkSorted(&head, 4);
    EXPECT_FALSE(a.SetPriority(-1));
    EXPECT_EQ(a.Priority(), 4);
    EXPECT_TRUE(loose.SetPriority(6));
    EXPECT_EQ(loose.Priority(), -1);
    EXPECT_EQ(loose.Next(), nullptr);
    EXPECT_FALSE(loose.Unlink());
    EXPECT_TRUE(a.Unlink());
    EXPECT_FALSE(a.Unlink());
    EXPECT_EQ(head.Next(), nullptr);
    EXPECT_EQ(a.Prev(), nullptr);
    EXPECT_EQ(a.Priority(), -1);
}

TEST(GcNode, InsertSortedClampsTheKeyAndLeavesLinkedNodes)
{
    GcNode head;
    Tracked a('A'), b('B'), c('C');
    EXPECT_EQ(a.InsertSorted(&head, 3), &a);
    EXPECT_EQ(b.InsertSorted(&head, -8), &b);
    EXPECT_EQ(c.InsertSorted(&head, 3), &c);
    EXPECT_EQ(a.InsertSorted(&head, 0), &a); // linked: unchanged
    EXPECT_EQ(Walk(head), "B0 C3 A3 ");
}

TEST(GcNode, DestroyingAHeadDeletesItsNodesAndALinkedNodeLeavesItsNeighboursJoined)
{
    std::string log;
    {
        GcNode head;
        for (char tag : {'X', 'Y', 'Z'})
            ASSERT_TRUE((new Tracked(tag, &log))->LinkSorted(&head, 1));
    }
    EXPECT_EQ(log, "ZYX"); // in list order: each was linked before the previous

    GcNode head;
    Tracked a('A'), c('C');
    a.LinkSorted(&head, 1);
    c.LinkSorted(&head, 3);
    {
        Tracked b('B');
        b.LinkSorted(&head, 2);
        EXPECT_EQ(Walk(head), "A1 B2 C3 ");
    }
    EXPECT_EQ(Walk(head), "A1 C3 ");
    EXPECT_EQ(c.Prev(), &a);
}

} // namespace
