#pragma once
// Builds navigation graph images in the stage's big-endian form: the node count, the node positions,
// then each node's link list ended by 0xFFFFFFFF. The count can be written as any value, and tests cut or
// patch the built image for hostile cases.
#include <cstdint>
#include <optional>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "support/BeImageWriter.h"
#include "support/ByteImage.h"

class NavGraphImageWriter {
public:
    // Appends a node with its links; returns its index.
    int32_t Node(const Vec3& position, std::vector<int32_t> links = {})
    {
        nodes.push_back({position, std::move(links)});
        return int32_t(nodes.size()) - 1;
    }
    void Link(int32_t from, int32_t to) { nodes[size_t(from)].links.push_back(to); }

    Bytes Build() const
    {
        BeImageWriter w;
        w.S32(count.value_or(int32_t(nodes.size())));
        for (const NodeRecord& node : nodes) {
            w.F32(node.position.x);
            w.F32(node.position.y);
            w.F32(node.position.z);
        }
        for (const NodeRecord& node : nodes) {
            for (const int32_t to : node.links)
                w.S32(to);
            w.U32(0xFFFFFFFFu);
        }
        return w.Bytes();
    }

    // Written in place of the number of nodes when set.
    std::optional<int32_t> count;

private:
    struct NodeRecord {
        Vec3 position;
        std::vector<int32_t> links;
    };
    std::vector<NodeRecord> nodes;
};
