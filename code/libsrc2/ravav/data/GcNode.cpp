/*
 * Keeps nodes sorted by splicing them after a predecessor found by walking from the head or from
 * the node itself. The sign of the priority tells a linked node from a head or a loose node, and
 * the insertion, removal and destruction paths branch on it. A linked node can therefore use prev_
 * without a null test.
 */
#include "libsrc2/ravav/data/GcNode.h"

GcNode::~GcNode()
{
    if (priority_ >= 0) {
        Unlink();
        return;
    }
    // A head: each deleted node unlinks itself, which moves the head's next on; read it before the delete.
    GcNode* node = next_;
    while (node != nullptr) {
        GcNode* following = node->next_;
        delete node;
        node = following;
    }
    next_ = nullptr;
}

void GcNode::InsertAfter(GcNode* before)
{
    prev_ = before;
    next_ = before->next_;
    if (next_ != nullptr)
        next_->prev_ = this;
    before->next_ = this;
}

bool GcNode::LinkSorted(GcNode* head, int32_t priority)
{
    if (head == nullptr || priority < 0 || priority_ >= 0)
        return false;
    priority_ = priority;
    GcNode* before = head;
    // Strictly lower, so the walk stops in front of equal priorities and the newcomer goes before
    // them.
    while (before->next_ != nullptr && before->next_->priority_ < priority)
        before = before->next_;
    InsertAfter(before);
    return true;
}

GcNode* GcNode::InsertSorted(GcNode* head, int32_t key)
{
    if (head != nullptr && priority_ < 0)
        LinkSorted(head, key < 0 ? 0 : key);
    return this;
}

bool GcNode::Unlink()
{
    if (priority_ < 0)
        return false;
    prev_->next_ = next_;
    if (next_ != nullptr)
        next_->prev_ = prev_;
    prev_ = nullptr;
    next_ = nullptr;
    priority_ = -1;
    return true;
}

bool GcNode::SetPriority(int32_t priority)
{
    if (priority < 0)
        return false;
    if (priority_ < 0 || priority == priority_)
        return true;
    GcNode* before;
    if (priority < priority_) {
        // The head's -1 is below every valid priority, so this stops at the head at the latest.
        before = prev_;
        while (before->priority_ >= priority)
            before = before->prev_;
    } else {
        before = this;
        while (before->next_ != nullptr && before->next_->priority_ < priority)
            before = before->next_;
    }
    // Finding itself or its own predecessor means the node is already in place; InsertAfter(this)
    // would link it to itself. With 10, 20, 30, raising 10 to 25 finds 20 and gives 20, 25, 30.
    if (before != this && before != prev_) {
        prev_->next_ = next_;
        if (next_ != nullptr)
            next_->prev_ = prev_;
        InsertAfter(before);
    }
    priority_ = priority;
    return true;
}
