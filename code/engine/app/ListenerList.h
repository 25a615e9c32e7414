#pragma once
// A circular list of listener nodes {previous, next, context, function} with its own head. The newest
// listener is called first. A notification links a marker node behind the node being called, so a
// listener may unlink itself or any other node, add nodes, or notify the same list again during its
// call: the walk goes on from whatever follows the marker, a node unlinked before the walk reached it is
// not called, and a node added during the walk (always right after the head) is not called by it. Nodes
// without a function (heads, other walks' markers) are skipped. The list never allocates.
// Nodes live in their owners, which unlink them before they go.
template <typename... Args>
class ListenerList {
public:
    using Function = void (*)(void* context, Args... args);

    struct Node {
        Node* previous = this;
        Node* next = this;
        void* context = nullptr;
        Function function = nullptr;

        Node() = default;
        Node(void* context, Function function) : context(context), function(function) {}
        ~Node() { Unlink(); }
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        bool IsLinked() const { return next != this; }
        void Unlink()
        {
            previous->next = next;
            next->previous = previous;
            previous = next = this;
        }
    };

    ListenerList() = default;
    ~ListenerList() { Clear(); }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Links node first (first unlinking it from wherever it was).
    void Add(Node* node)
    {
        node->Unlink();
        node->next = head.next;
        head.next->previous = node;
        head.next = node;
        node->previous = &head;
    }

    // Calls every listener once, newest first. Should a listener throw, the marker is unlinked as the
    // exception leaves.
    void Notify(Args... args)
    {
        Node marker;
        for (Node* node = head.next; node != &head;) {
            marker.previous = node;
            marker.next = node->next;
            node->next->previous = &marker;
            node->next = &marker;
            if (node->function != nullptr)
                node->function(node->context, args...);
            Node* following = marker.next;
            marker.Unlink();
            node = following;
        }
    }

    // Unlinks every node.
    void Clear()
    {
        while (head.next != &head)
            head.next->Unlink();
    }

    bool IsEmpty() const { return head.next == &head; }

private:
    Node head;
};
