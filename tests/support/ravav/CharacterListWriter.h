#pragma once
// A playable character's resource list in the shape the player loads ("CHR/KEL001.rsl"): a "MODEL" item
// with a small model (roots "body" and "WPN_R", or a model of the caller's) and a "MOTION" table whose items
// are named like motion files ("<name>.ga2"); an empty name makes an item whose name does not fit a motion
// name. With tiger set, a "TIGER" table of eight motions and, ninth, a model whose body carries the four
// toes. With drawable set the body model has a material, so a draw goes through it. SetMotionListBytes
// writes a motion set's list.
#include <string>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/Gm2Writer.h"
#include "support/ravav/RslWriter.h"

// The character's small model: roots "body" and "WPN_R", with a material when drawable.
inline Gm2Writer CharacterModel(bool drawable)
{
    Gm2Writer model;
    Gm2Writer::Node body;
    body.name = "body";
    Gm2Writer::Node hand;
    hand.name = "WPN_R";
    model.roots = {body, hand};
    if (drawable)
        model.materials.resize(1);
    return model;
}

// The list with the given model in its "MODEL" item.
inline Bytes CharacterListOf(const Gm2Writer& model, const std::vector<std::string>& motionNames, bool tiger = false)
{
    // The nested table keeps its names in the list's string table, as the files are made.
    RslWriter motions;
    motions.stringTable = false;
    for (const std::string& name : motionNames) {
        Ga2Writer motion;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        motions.Item(name, motion.Build(false));
    }
    RslWriter list;
    list.Item("MODEL", model.Build(false));
    list.Table("MOTION", motions);
    RslWriter tigerTable;
    tigerTable.stringTable = false;
    if (tiger) {
        for (int i = 0; i < 8; ++i) {
            Ga2Writer motion;
            Ga2Writer::Track root;
            root.name = "body";
            motion.roots = {root};
            tigerTable.Item("TGR_MOT" + std::to_string(i) + ".ga2", motion.Build(false));
        }
        Gm2Writer tigerModel;
        Gm2Writer::Node tigerBody;
        tigerBody.name = "body";
        for (const char* toe : {"toeL", "toeR", "bToeL", "bToeR"}) {
            Gm2Writer::Node node;
            node.name = toe;
            tigerBody.children.push_back(node);
        }
        tigerModel.roots = {tigerBody};
        tigerTable.Item("TIGER", tigerModel.Build(false));
        list.Table("TIGER", tigerTable);
    }
    return list.Build(false);
}

inline Bytes CharacterList(const std::vector<std::string>& motionNames, bool tiger = false, bool drawable = false)
{
    return CharacterListOf(CharacterModel(drawable), motionNames, tiger);
}

// A motion set's list ("CHR/KEL001<set>.rsl"): a "MOTION" table of small motions under the given names.
inline Bytes SetMotionListBytes(const std::vector<std::string>& motionNames)
{
    RslWriter motions;
    motions.stringTable = false;
    for (const std::string& name : motionNames) {
        Ga2Writer motion;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        motions.Item(name, motion.Build(false));
    }
    RslWriter list;
    list.Table("MOTION", motions);
    return list.Build(false);
}
