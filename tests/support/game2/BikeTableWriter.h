#pragma once
// A bike stage's resource list: a "BIKE" table (nested one level down, as the stages keep it) holding a
// "MODEL" item — a small model whose body carries the nodes "MARK_L", "MARK_R", "MUF_A", "MUF_B", the
// handlebar "HANDLE_D" and the vehicle hit body's "obj1131" — and a "MOTION" table. Each motion item is named as given (an empty name
// writes an unnamed item) and moves the body over length hundredths of a frame; a name starting with '!'
// writes bytes that are no motion under the rest of the name.
#include <string>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/Gm2Writer.h"
#include "support/ravav/RslWriter.h"

struct BikeTableDesc {
    std::vector<std::string> motionNames;
    bool withModel = true;
    bool withTable = true;
    uint32_t length = 6000;
};

// The names of a full table: "BK_MOT00.ga2" to "BK_MOT34.ga2".
inline std::vector<std::string> FullBikeMotionNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 35; ++i)
        names.push_back("BK_MOT" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ga2");
    return names;
}

// The "BIKE" table itself, for a stage list made elsewhere.
inline RslWriter BikeTable(const BikeTableDesc& desc)
{
    RslWriter bike;
    bike.stringTable = false;
    if (desc.withModel) {
        Gm2Writer model;
        Gm2Writer::Node body;
        body.name = "body";
        const float offsets[6][3] = {{8.0f, 3.0f, -4.0f},   {-8.0f, 3.0f, -4.0f}, {3.0f, 6.0f, -12.0f},
                                     {-3.0f, 6.0f, -12.0f}, {0.0f, 9.0f, 7.0f},   {0.0f, 5.0f, 0.0f}};
        const char* names[6] = {"MARK_L", "MARK_R", "MUF_A", "MUF_B", "HANDLE_D", "obj1131"};
        for (int i = 0; i < 6; ++i) {
            Gm2Writer::Node node;
            node.name = names[i];
            node.translation[0] = offsets[i][0];
            node.translation[1] = offsets[i][1];
            node.translation[2] = offsets[i][2];
            body.children.push_back(node);
        }
        model.roots = {body};
        bike.Item("MODEL", model.Build(false));
    }
    RslWriter motions;
    motions.stringTable = false;
    for (const std::string& name : desc.motionNames) {
        if (!name.empty() && name[0] == '!') {
            const Bytes junk = {'n', 'o', 'p', 'e', 0, 0, 0, 0};
            if (name.size() == 1)
                motions.Unnamed(junk);
            else
                motions.Item(name.substr(1), junk);
            continue;
        }
        Ga2Writer motion;
        motion.length = desc.length;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        if (name.empty())
            motions.Unnamed(motion.Build(false));
        else
            motions.Item(name, motion.Build(false));
    }
    bike.Table("MOTION", motions);
    return bike;
}

inline Bytes BikeStageList(const BikeTableDesc& desc)
{
    RslWriter objects;
    objects.stringTable = false;
    if (desc.withTable)
        objects.Table("BIKE", BikeTable(desc));
    RslWriter list;
    list.Table("OBJECTS", objects);
    return list.Build(false);
}
