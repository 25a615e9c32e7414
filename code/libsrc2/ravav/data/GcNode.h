#pragma once
// An intrusive doubly linked list node kept in ascending priority. A list hangs off a head: a GcNode that
// is never linked itself (priority -1) and whose next is the first node. Along a list priorities never
// decrease, and a node placed among equal priorities goes before them, so the most recently placed of a
// priority comes first. Linked nodes have priority 0 or more and a non-null prev; unlinked nodes have
// priority -1 and null links. Misuse (linking a linked node, a negative priority, a null head, unlinking
// an unlinked node) is answered with false and changes nothing.
//
// Destroying a node whose priority is negative (a head) deletes every node after it, so the nodes of a
// list must come from new; destroying a linked node takes it out of its list.
#include <cstdint>

class GcNode {
public:
    GcNode() = default;
    virtual ~GcNode();
    GcNode(const GcNode&) = delete;
    GcNode& operator=(const GcNode&) = delete;

    // Moves a linked node to its place for the new priority: backwards to just after the nearest node before
    // it with a lower priority, forwards to just before the first node after it with an equal or higher
    // one (or to the end). False for a negative priority. An unlinked node stays unlinked, with true.
    virtual bool SetPriority(int32_t priority);
    // Subclasses reset their state here; the base does nothing.
    virtual bool Initialize() { return true; }
    // Subclasses release their resources here; the base does nothing.
    virtual bool Finalize() { return true; }
    // Inserts this unlinked node into head's list at priority, before every node of the same priority.
    virtual bool LinkSorted(GcNode* head, int32_t priority);
    // Joins the neighbours and leaves this node unlinked.
    virtual bool Unlink();

    // The script machine's insertion: a negative key counts as 0; a node already linked (or a null head)
    // is left as it is. Returns this node.
    GcNode* InsertSorted(GcNode* head, int32_t key);

    GcNode* Prev() const { return prev_; }
    GcNode* Next() const { return next_; }
    int32_t Priority() const { return priority_; }
    bool IsLinked() const { return priority_ >= 0; }

private:
    void InsertAfter(GcNode* before);

    GcNode* prev_ = nullptr;
    GcNode* next_ = nullptr;
    int32_t priority_ = -1;
};
