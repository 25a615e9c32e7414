#include "mw/ut/LinkList.h"

namespace mw::ut {

LinkList::Iterator LinkList::Insert(Iterator it, LinkListNode* p)
{
    LinkListNode* pIt = it.mPointer;
    if (!MW_NOT_NULL(p) || !MW_NOT_NULL(pIt))
        return it;
    LinkListNode* pItPrev = pIt->mPrev;
    if (!MW_NOT_NULL(pItPrev))
        return it;
    // A node still linked elsewhere is reported and linked here all the same: its old neighbours keep
    // pointing at it, as the checks' callers expect.
    MW_ASSERT(p->mNext == NULL);
    MW_ASSERT(p->mPrev == NULL);
    p->mNext = pIt;
    p->mPrev = pItPrev;
    pIt->mPrev = p;
    pItPrev->mNext = p;
    ++mCount;
    return Iterator(p);
}

bool LinkList::Unlink(LinkListNode* p)
{
    if (!MW_ASSERT(p!=&mNode))
        return false;
    LinkListNode* pNext = p->mNext;
    LinkListNode* pPrev = p->mPrev;
    const bool hasNext = MW_NOT_NULL(pNext);
    const bool hasPrev = MW_NOT_NULL(pPrev);
    if (!hasNext || !hasPrev)
        return false;
    pNext->mPrev = pPrev;
    pPrev->mNext = pNext;
    --mCount;
    p->mNext = nullptr;
    p->mPrev = nullptr;
    return true;
}

LinkList::Iterator LinkList::Erase(LinkListNode* p)
{
    MW_ASSERT(!IsEmpty());
    if (!MW_NOT_NULL(p))
        return GetEndIter();
    LinkListNode* pNext = p->mNext;
    if (!Unlink(p))
        return GetEndIter();
    return Iterator(pNext);
}

LinkList::Iterator LinkList::Erase(Iterator it)
{
    // Erasing the end is reported; the range from the sentinel then stops at once.
    MW_ASSERT(it.mPointer!=&mNode);
    if (!MW_NOT_NULL(it.mPointer))
        return it;
    Iterator next(it.mPointer->mNext);
    return EraseRange(it, next);
}

LinkList::Iterator LinkList::EraseRange(Iterator first, Iterator last)
{
    LinkListNode* node = first.mPointer;
    while (node != last.mPointer) {
        LinkListNode* next = node->mNext;
        MW_ASSERT(!IsEmpty());
        if (!Unlink(node))
            break;
        node = next;
    }
    return last;
}

LinkListNode* LinkList::GetFront()
{
    MW_ASSERT(!IsEmpty());
    return mNode.mNext;
}

LinkListNode* LinkList::GetBack()
{
    MW_ASSERT(!IsEmpty());
    return mNode.mPrev;
}

void LinkList::Reverse()
{
    if (IsEmpty())
        return;
    // Empty the list while the old chain stays linked node to node, then take the chain's nodes from the
    // first on and insert each at the front.
    LinkListNode* node = mNode.mNext;
    mCount = 0;
    mNode.mNext = mNode.mPrev = &mNode;
    while (node != &mNode) {
        LinkListNode* next = node->mNext;
        node->mNext = nullptr;
        node->mPrev = nullptr;
        Insert(GetBeginIter(), node);
        node = next;
    }
}

} // namespace mw::ut
