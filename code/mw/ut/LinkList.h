#pragma once
// The middleware's intrusive doubly linked list: every element carries its own LinkListNode, the list
// owns nothing and never allocates, and insertion and removal are constant-time pointer changes. The list
// is circular through its sentinel mNode; an unlinked node has both pointers null. No lock: users
// serialise access themselves.
//
// Misuse is reported by the middleware's checks and the operation goes on, except where going on would
// follow a null pointer or unlink the sentinel: there it stops with the list unchanged.
#include <cstddef>
#include <cstdint>

#include "mw/db/DbCheck.h"

namespace mw::ut {

struct LinkListNode {
    LinkListNode* mNext = nullptr;
    LinkListNode* mPrev = nullptr;
};

// Holds a forward position; yields what the position before it yields.
template <typename Forward>
class LinkListReverseIterator {
public:
    explicit LinkListReverseIterator(Forward position) : base(position) {}
    decltype(auto) operator*() const
    {
        Forward before = base;
        return *--before;
    }
    LinkListReverseIterator& operator++()
    {
        --base;
        return *this;
    }
    bool operator==(const LinkListReverseIterator& other) const { return base == other.base; }
    Forward Base() const { return base; }

private:
    Forward base;
};

class LinkList {
public:
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(LinkListNode* node) : mPointer(node) {}

        LinkListNode* operator*() const { return mPointer; }
        Iterator& operator++()
        {
            mPointer = mPointer->mNext;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        Iterator& operator--()
        {
            mPointer = mPointer->mPrev;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return mPointer == other.mPointer; }

        LinkListNode* mPointer = nullptr;
    };

    using ReverseIterator = LinkListReverseIterator<Iterator>;

    LinkList() { mNode.mNext = mNode.mPrev = &mNode; }
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    ~LinkList() { Clear(); }

    bool IsEmpty() const { return mCount == 0; }
    int32_t GetSize() const { return mCount; }
    Iterator GetBeginIter() { return Iterator(mNode.mNext); }
    Iterator GetEndIter() { return Iterator(&mNode); }
    ReverseIterator GetBeginReverseIter() { return ReverseIterator(GetEndIter()); }
    ReverseIterator GetEndReverseIter() { return ReverseIterator(GetBeginIter()); }

    // Links the unlinked node p in front of the node of it; returns an iterator at p.
    Iterator Insert(Iterator it, LinkListNode* p);
    void PushBack(LinkListNode* p) { Insert(GetEndIter(), p); }
    void PushFront(LinkListNode* p) { Insert(GetBeginIter(), p); }
    // Unlinks p and clears its pointers; returns an iterator at the node that followed it.
    Iterator Erase(LinkListNode* p);
    // Erases the node of it (not the end); returns an iterator at the next node.
    Iterator Erase(Iterator it);
    // Unlinks every node from first up to, not including, last; returns last.
    Iterator EraseRange(Iterator first, Iterator last);
    void Clear() { EraseRange(GetBeginIter(), GetEndIter()); }
    void PopFront() { Erase(GetBeginIter()); }
    LinkListNode* GetFront();
    LinkListNode* GetBack();
    void Reverse();

    // The sentinel, for tests of the list's invariants.
    const LinkListNode& Sentinel() const { return mNode; }

private:
    // Unlinks p after checking that it is not the sentinel and has both neighbours; false (and nothing
    // changed) otherwise.
    bool Unlink(LinkListNode* p);

    int32_t mCount = 0;
    LinkListNode mNode;
};

// The byte offset of a link node inside its element. Elements with virtual functions are not of standard
// layout, where offsetof is only conditionally supported; the compiler supports it for classes without
// virtual bases, which is every middleware list element.
#define MW_LINK_OFFSET(type, member) \
    ([] { \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
        constexpr size_t offset = offsetof(type, member); \
        _Pragma("GCC diagnostic pop") return offset; \
    }())

// A list of T whose link node lies Offset bytes into each element (MW_LINK_OFFSET(T, node)).
template <typename T, size_t Offset>
class TypedLinkList {
public:
    // Null stays null (after its report), so the untyped list sees the null it checks for.
    static LinkListNode* NodeOf(T* element)
    {
        T* p = element;
        if (!MW_NOT_NULL(p))
            return nullptr;
        return reinterpret_cast<LinkListNode*>(reinterpret_cast<uintptr_t>(p) + Offset);
    }
    static T* ElementOf(LinkListNode* node)
    {
        LinkListNode* p = node;
        if (!MW_NOT_NULL(p))
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) - Offset);
    }

    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(LinkList::Iterator position) : it(position) {}

        T& operator*() const
        {
            T* p = ElementOf(*it);
            MW_NOT_NULL(p);
            return *p;
        }
        T* operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++it;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++it;
            return old;
        }
        Iterator& operator--()
        {
            --it;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it == other.it; }

        LinkList::Iterator it;
    };

    using ReverseIterator = LinkListReverseIterator<Iterator>;

    bool IsEmpty() const { return list.IsEmpty(); }
    int32_t GetSize() const { return list.GetSize(); }
    Iterator GetBeginIter() { return Iterator(list.GetBeginIter()); }
    Iterator GetEndIter() { return Iterator(list.GetEndIter()); }
    ReverseIterator GetBeginReverseIter() { return ReverseIterator(GetEndIter()); }
    ReverseIterator GetEndReverseIter() { return ReverseIterator(GetBeginIter()); }
    // An iterator at the element's own node.
    static Iterator GetIteratorFromPointer(T* element) { return Iterator(LinkList::Iterator(NodeOf(element))); }

    Iterator Insert(Iterator it, T* element) { return Iterator(list.Insert(it.it, NodeOf(element))); }
    void PushBack(T* element) { list.PushBack(NodeOf(element)); }
    void PushFront(T* element) { list.PushFront(NodeOf(element)); }
    Iterator Erase(T* element) { return Iterator(list.Erase(NodeOf(element))); }
    Iterator Erase(Iterator it) { return Iterator(list.Erase(it.it)); }
    Iterator EraseRange(Iterator first, Iterator last) { return Iterator(list.EraseRange(first.it, last.it)); }
    void Clear() { list.Clear(); }
    void PopFront() { list.PopFront(); }
    T& GetFront() { return *ElementOf(list.GetFront()); }
    T& GetBack() { return *ElementOf(list.GetBack()); }
    void Reverse() { list.Reverse(); }

    const LinkList& Untyped() const { return list; }

private:
    LinkList list;
};

} // namespace mw::ut
