#pragma once
// Builds the effect bench's list "Wend/RGLODATA.RSL" from placeholder parts: a character with a "ROOT" node,
// a stage, an object whose child "FIRE" sits 5 units up, the four motions (one track moving "ROOT") and a
// small background texture. A test leaves an item out to show what a list without it does.
#include <set>
#include <string>

#include "support/game2/BerryListWriter.h"

class BenchListWriter {
public:
    Bytes Build() const
    {
        RslWriter list;
        Add(list, "EAC00.GM2", BerryListWriter::Model({"BODY"}));
        Add(list, "STG0008.GM2", BerryListWriter::Model({"FLOOR"}));
        Add(list, "obj1013.GM2", ObjectModel());
        for (const char* motion : {"EAAA00000.GA2", "COAA07100.GA2", "COCA05000.GA2", "COCA05020.GA2"})
            Add(list, motion, BerryListWriter::Motion(20));
        Add(list, "BG.BIN", BerryListWriter::Texture(16, 16));
        return list.Build(true);
    }

    // Items by name that Build leaves out.
    std::set<std::string> without;

private:
    void Add(RslWriter& list, const char* name, const Bytes& data) const
    {
        if (without.count(name) == 0)
            list.Item(name, data);
    }
    static Bytes ObjectModel()
    {
        Gm2Writer writer;
        Gm2Writer::Material material;
        material.name = "M";
        writer.materials = {material};
        Gm2Writer::Node root;
        root.name = "ROOT";
        Gm2Writer::Node fire;
        fire.name = "FIRE";
        fire.translation[1] = 5.0f;
        root.children.push_back(fire);
        writer.roots = {root};
        return writer.Build(false);
    }
};
