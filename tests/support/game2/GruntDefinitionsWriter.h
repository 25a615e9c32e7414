#pragma once
// The grunt definitions of a stage list, as the actor manager looks them up: the table "NPCRSL", whose item
// "NPCDEF" holds a table for each motion group and weapon kind ("ZAKOCMNMOT_A", "ZAKOPIPEMOT" ...) with its
// motion list as the item "LIST", and the NPC resource lists (the table "NPCRSL" again, NPC000 onward).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/ByteImage.h"
#include "support/Ga2Writer.h"
#include "support/Gm2Writer.h"
#include "support/game2/LoadedMotion.h"
#include "support/ravav/RslWriter.h"

namespace grunt_definitions {

// A table of the kind nested in a stage list: no string table of its own.
inline RslWriter Nested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

// A motion list: the "MOTION" table of the named motions, in the order of their numbers.
inline Bytes MotionList(const std::vector<std::pair<std::string, Bytes>>& motions)
{
    RslWriter table = Nested();
    for (const auto& motion : motions)
        table.Item(motion.first, motion.second);
    return RslWriter().Table("MOTION", table).Build(true);
}

// count copies of one motion named prefix0000.GA2 onward.
inline Bytes RepeatedMotionList(const char* prefix, int32_t count, const Bytes& motion)
{
    std::vector<std::pair<std::string, Bytes>> motions;
    for (int32_t i = 0; i < count; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "%s%04d.GA2", prefix, int(i % 10000));
        motions.emplace_back(name, motion);
    }
    return MotionList(motions);
}

// A motion that holds the body node "A" still for 6000 frames: every motion of a list a run only needs to play.
inline Bytes StandingMotion()
{
    Ga2Writer stand;
    stand.length = 6000;
    stand.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
    return stand.Build(false);
}

// A grunt body of one node "A" and one material.
inline Gm2Writer PlainBody()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "Z";
    Gm2Writer::Node body;
    body.name = "A";
    model.roots = {body};
    return model;
}

// An NPC's resource list: its body model "EAA.GM2" and the two bodies its death may cut apart.
inline Bytes NpcResources(const Gm2Writer& model)
{
    RslWriter models = Nested();
    models.Item("EAA.GM2", model.Build(true)).Item("EAACUT1.GM2", model.Build(true)).Item("EAACUT2.GM2",
                                                                                          model.Build(true));
    RslWriter npc;
    npc.Table("MODEL", models);
    return npc.Build(true);
}

// The table "NPCRSL" of a stage list: each named group's motion list, then the NPCs' resource lists.
inline RslWriter Definitions(const std::vector<std::pair<std::string, Bytes>>& lists, const std::vector<Bytes>& npcs)
{
    RslWriter defs;
    for (const auto& list : lists) {
        RslWriter group = Nested();
        group.Item("LIST", list.second);
        defs.Table(list.first, group);
    }
    RslWriter resources = Nested();
    for (size_t n = 0; n < npcs.size(); ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "NPC%03d", int(n));
        resources.Item(name, npcs[n]);
    }
    defs.Table("NPCRSL", resources);
    RslWriter table = Nested();
    table.Item("NPCDEF", defs.Build(true));
    return table;
}

} // namespace grunt_definitions
