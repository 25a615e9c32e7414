#pragma once
// The twin bosses' arena model for tests: a GM2 image of root nodes "AreaNN" (zones) and "FlyNN" (take-off
// and landing boxes), each placed at its box's base (the arena raises the centre by 1) and scaled to the
// box's full size. Boxes marked absent get no node.
#include <cstdio>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "support/Gm2Writer.h"

struct AreaInfoBox {
    Vec3 base;
    Vec3 size;
    bool present = true;
};

inline std::vector<uint8_t> AreaInfoImage(const std::vector<AreaInfoBox>& zones, const std::vector<AreaInfoBox>& flights)
{
    Gm2Writer writer;
    Gm2Writer::Node root;
    root.name = "ROOT";
    writer.roots.push_back(root);
    const auto add = [&](const char* format, size_t index, const AreaInfoBox& box) {
        if (!box.present)
            return;
        char name[16];
        std::snprintf(name, sizeof(name), format, int(index));
        Gm2Writer::Node node;
        node.name = name;
        node.translation[0] = box.base.x;
        node.translation[1] = box.base.y;
        node.translation[2] = box.base.z;
        node.scale[0] = box.size.x;
        node.scale[1] = box.size.y;
        node.scale[2] = box.size.z;
        writer.roots.push_back(node);
    };
    for (size_t i = 0; i < zones.size(); ++i)
        add("Area%02d", i, zones[i]);
    for (size_t i = 0; i < flights.size(); ++i)
        add("Fly%02d", i, flights[i]);
    return writer.Build(false);
}
