/*
 * Checks a doubly linked list whose links sit inside its elements and whose ends meet in a
 * sentinel node. The elements are locals of each test, so the list only joins them and does not
 * own their memory. Null links mark a node as free, and inserting relies on that mark, which is
 * why erasing and clearing have to reset both links.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "mw/ut/LinkList.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::LinkList;
using mw::ut::LinkListNode;

// The link lies behind another field, so its address differs from the element's, and a typed list
// that mixed up the two would give wrong names.
struct Item {
    char name;
    LinkListNode link;
};

using ItemList = mw::ut::TypedLinkList<Item, offsetof(Item, link)>;

std::string Names(ItemList& list)
{
    std::string names;
    for (ItemList::Iterator it = list.GetBeginIter(); !(it == list.GetEndIter()); ++it)
        names.push_back(it->name);
    return names;
}

// Compared alongside the forward walk, because a node joined in one direction only would be right
// in one string and wrong in the other.
std::string ReverseNames(ItemList& list)
{
    std::string names;
    for (ItemList::ReverseIterator it = list.GetBeginReverseIter(); !(it == list.GetEndReverseIter()); ++it)
        names.push_back((*it).name);
    return names;
}

bool Unlinked(const Item& item)
{
    return item.link.mNext == nullptr && item.link.mPrev == nullptr;
}

// The count and the sentinel's two links are checked separately, since a stale link could remain
// behind a count of 0.
bool EmptyShape(const LinkList& list)
{
    return list.GetSize() == 0 && list.IsEmpty() && list.Sentinel().mNext == &list.Sentinel() &&
        list.Sentinel().mPrev == &list.Sentinel();
}

TEST(LinkList, ANewListIsEmptyAndCircularThroughItsSentinel)
{
    LinkList list;
    EXPECT_TRUE(EmptyShape(list));
    EXPECT_TRUE(list.GetBeginIter() == list.GetEndIter());
}

TEST(LinkList, InsertsAtTheGivenPositionAndIteratesBothWays)
{
    PanicCapture capture;
    Item a{'a', {}}, b{'b', {}}, c{'c', {}}, d{'d', {}};
    ItemList list;
    list.PushBack(&b);
    // Inserting goes in front of the given position, so the end position appends. The returned
    // iterator stands on the new element.
    ItemList::Iterator at = list.Insert(list.GetEndIter(), &c);
    EXPECT_EQ(&*at, &c);
    EXPECT_EQ(&*list.Insert(list.GetBeginIter(), &a), &a);
    // The iterator still stands on c after a was put in at the front, so the order goes from bc to
    // abc to abdc.
    list.Insert(at, &d); // in front of c
    EXPECT_EQ(Names(list), "abdc");
    EXPECT_EQ(ReverseNames(list), "cdba");
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(&list.GetFront(), &a);
    EXPECT_EQ(&list.GetBack(), &c);

    // No list is needed here: the element carries its own links, so its address is enough to walk
    // on from it.
    ItemList::Iterator it = ItemList::GetIteratorFromPointer(&b);
    ItemList::Iterator old = it++;
    EXPECT_EQ(&*old, &b);
    EXPECT_EQ(&*it, &d);
    EXPECT_TRUE(capture.Reports().empty());
    list.Clear();
}

TEST(LinkList, ErasingUnlinksTheNodeForReuseAndReturnsTheNextPosition)
{
    PanicCapture capture;
    Item a{'a', {}}, b{'b', {}}, c{'c', {}};
    ItemList list;
    list.PushBack(&a);
    list.PushBack(&b);
    list.PushBack(&c);

    EXPECT_TRUE(list.Erase(&c) == list.GetEndIter()) << "erasing the last element gives the end";
    EXPECT_TRUE(Unlinked(c));
    EXPECT_EQ(&*list.Erase(list.GetBeginIter()), &b);
    EXPECT_TRUE(Unlinked(a));
    // Had the erase left either link set, this insertion would be reported and the check for no
    // reports at the end would fail.
    list.PushFront(&c); // an erased node goes straight back in
    EXPECT_EQ(Names(list), "cb");

    // An empty range changes nothing and gives its end back.
    ItemList::Iterator second = ++list.GetBeginIter();
    EXPECT_TRUE(list.EraseRange(second, second) == second);
    EXPECT_EQ(Names(list), "cb");

    list.PushBack(&a);
    // The order was c, b, a, so b becomes the front.
    list.PopFront();
    EXPECT_EQ(Names(list), "ba");
    list.Clear();
    EXPECT_TRUE(EmptyShape(list.Untyped()));
    EXPECT_TRUE(Unlinked(a) && Unlinked(b) && Unlinked(c));
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(LinkList, ReverseTurnsTheOrderAndKeepsTheCount)
{
    Item a{'a', {}}, b{'b', {}}, c{'c', {}};
    ItemList list;
    // An empty list and one with a single element are turned as well, because there the sentinel
    // is its own neighbour or the neighbour on both sides.
    list.Reverse();
    EXPECT_TRUE(EmptyShape(list.Untyped()));
    list.PushBack(&a);
    list.Reverse();
    EXPECT_EQ(Names(list), "a");
    list.PushBack(&b);
    list.PushBack(&c);
    list.Reverse();
    EXPECT_EQ(Names(list), "cba");
    EXPECT_EQ(ReverseNames(list), "abc");
    EXPECT_EQ(list.GetSize(), 3);
    list.Clear();
}

TEST(LinkList, MisuseIsReportedAndTheListStaysWhole)
{
    PanicCapture capture;
    Item a{'a', {}}, b{'b', {}};
    ItemList first, second, third;
    first.PushBack(&a);

    // A node still linked elsewhere is reported, then linked here all the same (the list it came from is
    // left pointing at it, as the caller asked for).
    second.PushBack(&a);
    std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find(" Panic:MW:Failed assertion p->mNext == NULL\n"), std::string::npos);
    EXPECT_NE(reports[1].find(" Panic:MW:Failed assertion p->mPrev == NULL\n"), std::string::npos);
    EXPECT_EQ(second.GetSize(), 1);
    EXPECT_EQ(&second.GetFront(), &a);
    second.Clear();
    capture.Clear();

    // Erasing at the end, an unlinked node, the sentinel or a null element is reported; nothing is
    // unlinked.
    LinkList empty;
    LinkListNode loose;
    empty.Erase(empty.GetEndIter());
    // A node in no list has a null next link, which is what gets reported, under the name pNext.
    empty.Erase(&loose);
    empty.Erase(const_cast<LinkListNode*>(&empty.Sentinel()));
    // The result is left unread, as an empty list has no element to refer to.
    empty.GetFront();
    third.PushBack(&b);
    // A null element has to stay null when it is turned into its node; adding the link's offset
    // would give a bad address that passes the null check.
    third.Erase(static_cast<Item*>(nullptr));
    reports = capture.Reports();
    // Looks for the message alone, so the file and line at the head of a report may change without
    // breaking the test.
    auto reported = [&](const std::string& message) {
        for (const std::string& report : reports)
            if (report.find(" Panic:" + message + "\n") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(reported("MW:Failed assertion it.mPointer!=&mNode"));
    EXPECT_TRUE(reported("MW:Failed assertion p!=&mNode"));
    EXPECT_TRUE(reported("MW:Failed assertion !IsEmpty()"));
    EXPECT_TRUE(reported("MW:Pointer must not be NULL (pNext)"));
    EXPECT_TRUE(reported("MW:Pointer must not be NULL (p)"));
    EXPECT_TRUE(EmptyShape(empty));
    EXPECT_EQ(Names(third), "b");
    third.Clear();
}

} // namespace
