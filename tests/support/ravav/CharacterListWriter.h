#pragma once
// A playable character's resource list in the shape the player loads ("CHR/KEL001.rsl"): a "MODEL" item
// with a small model (roots "body" and "WPN_R", or a model of the caller's) and a "MOTION" table whose items
// are named like motion files ("<name>.ga2"); an empty name makes an item whose name does not fit a motion
// name. With tiger set, a "TIGER" table of eight motions and, ninth, a model whose body carries the four
// toes. With drawable set the body model has a material, so a draw goes through it. SetMotionListBytes
// writes a motion set's list. Each motion's root movement is the motion writer's own unless the caller
// gives one by item name (MotionMoveOf): the game moves a character by it every frame the motion plays. A
// caller may give each motion whole instead (MotionBytesOf).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/Gm2Writer.h"
#include "support/ravav/RslWriter.h"

// A motion's root displacement over its length (x, y, z in 1/16 units) by its item name.
using MotionMoveOf = std::function<std::array<int16_t, 3>(const std::string& name)>;
// A whole motion image by its item name, for lists whose motions key their model's nodes.
using MotionBytesOf = std::function<Bytes(const std::string& name)>;

// One small motion with the root track "body" under the given name; with moveOf, its root movement.
inline Bytes BodyMotionBytes(const std::string& name, const MotionMoveOf& moveOf)
{
    Ga2Writer motion;
    Ga2Writer::Track root;
    root.name = "body";
    motion.roots = {root};
    if (moveOf) {
        const std::array<int16_t, 3> move = moveOf(name);
        std::copy(move.begin(), move.end(), motion.move);
    }
    return motion.Build(false);
}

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
inline Bytes CharacterListOf(const Gm2Writer& model, const std::vector<std::string>& motionNames, bool tiger = false,
                             const MotionMoveOf& moveOf = {}, const MotionBytesOf& motionOf = {})
{
    // The nested table keeps its names in the list's string table, as the files are made.
    RslWriter motions;
    motions.stringTable = false;
    for (const std::string& name : motionNames)
        motions.Item(name, motionOf ? motionOf(name) : BodyMotionBytes(name, moveOf));
    RslWriter list;
    list.Item("MODEL", model.Build(false));
    list.Table("MOTION", motions);
    RslWriter tigerTable;
    tigerTable.stringTable = false;
    if (tiger) {
        for (int i = 0; i < 8; ++i) {
            const std::string name = "TGR_MOT" + std::to_string(i) + ".ga2";
            tigerTable.Item(name, BodyMotionBytes(name, moveOf));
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

// A motion set's list ("CHR/KEL001<set>.rsl"): a "MOTION" table of small motions under the given names and,
// when an image is given, the blade trail's image as its "TEXTURE" item.
inline Bytes SetMotionListBytes(const std::vector<std::string>& motionNames, const MotionMoveOf& moveOf = {},
                                const MotionBytesOf& motionOf = {}, const Bytes& trailImage = {})
{
    RslWriter motions;
    motions.stringTable = false;
    for (const std::string& name : motionNames)
        motions.Item(name, motionOf ? motionOf(name) : BodyMotionBytes(name, moveOf));
    RslWriter list;
    list.Table("MOTION", motions);
    if (!trailImage.empty())
        list.Item("TEXTURE", trailImage);
    return list.Build(false);
}
