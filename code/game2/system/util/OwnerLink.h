#pragma once
// Owner links: list nodes of priority 256 that remember an owner, all in one global list, so that code can
// ask whether an object still has a link.
#include "libsrc2/ravav/data/GcNode.h"

class OwnerLink : public GcNode {
public:
    static constexpr int32_t kPriority = 256;

    // Joins the global list before the first link of priority 256 or more; owner may be null.
    explicit OwnerLink(void* owner = nullptr);

    // Deletes every link of the global list.
    static void DestroyAll();
    static bool FindByOwner(const void* owner);

    void* owner = nullptr;
};
