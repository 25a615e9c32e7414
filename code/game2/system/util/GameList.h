#pragma once
// The game's one shape of doubly linked list: a header of first node, last node (and, for lists that own
// their nodes, a count) over nodes that carry two links. A node is in at most one list, and its links are
// null while it is in none. Main thread only.
//
//  - NodeList<T>: nodes allocated and deleted by the list's own operations, each carrying a copy of a
//    payload. Find and RemoveAll compare payloads with ==.
//  - LinkedList<Node>: nodes owned elsewhere that carry their own prev and next fields; the list only
//    links and unlinks them and keeps no count.
#include <cstdint>

// Unlinks node from the list whose ends are first and last, then clears the node's links. The node must be
// in that list.
template <typename Node>
void UnlinkNode(Node*& first, Node*& last, Node* node)
{
    if (node == first) {
        if (node == last) {
            first = nullptr;
            last = nullptr;
        } else {
            first = node->next;
            first->prev = nullptr;
        }
    } else if (node == last) {
        last = node->prev;
        last->next = nullptr;
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
    }
    node->prev = nullptr;
    node->next = nullptr;
}

template <typename T>
class NodeList {
public:
    struct Node {
        T payload;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

    NodeList() = default;
    ~NodeList() { Clear(); }
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    // Takes other's nodes; other is left empty.
    NodeList(NodeList&& other) noexcept { Take(other); }
    NodeList& operator=(NodeList&& other) noexcept
    {
        if (&other != this) {
            Clear();
            Take(other);
        }
        return *this;
    }

    Node* PushFront(const T& payload)
    {
        Node* node = new Node{payload, nullptr, first_};
        if (first_ != nullptr)
            first_->prev = node;
        else
            last_ = node;
        first_ = node;
        ++count_;
        return node;
    }

    Node* PushBack(const T& payload)
    {
        Node* node = new Node{payload, last_, nullptr};
        if (last_ != nullptr)
            last_->next = node;
        else
            first_ = node;
        last_ = node;
        ++count_;
        return node;
    }

    // The earliest node whose payload equals value, or null.
    template <typename V>
    Node* Find(const V& value) const
    {
        for (Node* node = first_; node != nullptr; node = node->next)
            if (node->payload == value)
                return node;
        return nullptr;
    }

    // Unlinks and deletes a node of this list.
    void Remove(Node* node)
    {
        UnlinkNode(first_, last_, node);
        delete node;
        --count_;
    }

    // Removes every node whose payload equals value; the others keep their order.
    template <typename V>
    void RemoveAll(const V& value)
    {
        while (Node* node = Find(value))
            Remove(node);
    }

    // Removes and deletes every node, first to last; count 0.
    void Clear()
    {
        Node* node = first_;
        while (node != nullptr) {
            Node* next = node->next;
            UnlinkNode(first_, last_, node);
            delete node;
            node = next;
        }
        count_ = 0;
    }

    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    int32_t Count() const { return count_; }

private:
    void Take(NodeList& other)
    {
        first_ = other.first_;
        last_ = other.last_;
        count_ = other.count_;
        other.first_ = nullptr;
        other.last_ = nullptr;
        other.count_ = 0;
    }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
};

// Node has public Node* prev and next fields, null while it is in no list.
template <typename Node>
struct LinkedList {
    Node* first = nullptr;
    Node* last = nullptr;

    void Append(Node* node)
    {
        node->prev = last;
        node->next = nullptr;
        if (last != nullptr)
            last->next = node;
        else
            first = node;
        last = node;
    }

    // Unlinks a node of this list without deleting it.
    void Remove(Node* node) { UnlinkNode(first, last, node); }
};
