/*
 * Maps a vendor and product id pair to a factory through singly linked chains. Insert and Find
 * walk the chain BucketOf picks; nodes stay put until the destructor, so a pointer from Find lasts
 * as long as the table.
 */
#include "engine/input/ControllerDatabase.h"

ControllerDatabase::~ControllerDatabase()
{
    for (Node*& head : buckets) {
        while (head != nullptr) {
            // Read before the delete frees the node.
            Node* next = head->next;
            delete head;
            head = next;
        }
    }
}

uint32_t ControllerDatabase::BucketOf(uint32_t vendorId, uint32_t productId)
{
    // Multiplying by -7 wraps in 32 bits.
    constexpr uint32_t kMultiplier = uint32_t(-7);
    // The mask needs a power-of-two bucket count. Ids 1 and 2 have low five bits 25 and 18 after
    // multiplying, which gives bucket 11.
    return ((vendorId * kMultiplier) ^ (productId * kMultiplier)) & (kBucketCount - 1);
}

void ControllerDatabase::Insert(uint32_t vendorId, uint32_t productId, ControllerFactory factory)
{
    Node*& head = buckets[BucketOf(vendorId, productId)];
    for (Node* node = head; node != nullptr; node = node->next) {
        if (node->vendorId == vendorId && node->productId == productId) {
            node->factory = factory;
            return;
        }
    }
    head = new Node{vendorId, productId, factory, head};
    ++count;
}

const ControllerDatabase::Node* ControllerDatabase::Find(uint32_t vendorId, uint32_t productId) const
{
    for (const Node* node = buckets[BucketOf(vendorId, productId)]; node != nullptr; node = node->next) {
        if (node->vendorId == vendorId && node->productId == productId)
            return node;
    }
    return nullptr;
}
