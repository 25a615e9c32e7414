#pragma once
// Builds the shooting mini-game's resource list "BJ/BJ.RSL" from placeholder parts: tiny models (a root
// with named children), one-track motions, small "GCT0" textures, a schedule text and a parameter text,
// laid out as the game reads the list (root entry i + 1 is ship i's motion table). A test leaves a table
// out or shortens one to show what a list without it does.
#include <set>
#include <string>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/Gct0Writer.h"
#include "support/Gm2Writer.h"
#include "support/game2/LoadedMotion.h"
#include "support/ravav/RslWriter.h"

class BerryListWriter {
public:
    // A model of "ROOT" with named children.
    static Bytes Model(const std::vector<std::string>& nodes = {})
    {
        Gm2Writer writer;
        Gm2Writer::Material material;
        material.name = "M";
        writer.materials = {material};
        Gm2Writer::Node root;
        root.name = "ROOT";
        for (const std::string& name : nodes) {
            Gm2Writer::Node child;
            child.name = name;
            root.children.push_back(child);
        }
        writer.roots = {root};
        return writer.Build(false);
    }
    // A motion of frames frames moving "ROOT" (linear keys).
    static Bytes Motion(int frames = 10)
    {
        Ga2Writer writer;
        writer.length = uint32_t(frames * 100);
        const double end = double(frames * 100);
        writer.roots = {KeyedTrack("ROOT", {Ga2Writer::List{0, {KeyBlock(1, 0, 2, {0.0, end, 10.0, end})}}},
                                   uint32_t(end))};
        return writer.Build(false);
    }
    static Bytes Texture(uint16_t width = 8, uint16_t height = 8)
    {
        Gct0Writer writer;
        writer.width = width;
        writer.height = height;
        return writer.Build();
    }

    // The tables whose name is listed here are left out ("SHIPMOT" leaves out the ships' motion tables).
    std::set<std::string> without;
    int ships = 5;
    int enemies = 10;
    int textures = 35;
    std::string schedule = "10,0,-20,-80,0\r\n0,0,20,-80,0\r\n";
    std::string stageParam = "#DRAWTYPE 0\r\n";

    Bytes Build(bool bigEndian = true) const
    {
        RslWriter root;
        // One string table for the whole tree, as the lists are made.
        auto nested = [] {
            RslWriter inner;
            inner.stringTable = false;
            return inner;
        };
        auto table = [&](const std::string& name, const RslWriter& inner) {
            if (without.count(name) == 0)
                root.Table(name, inner);
        };
        auto items = [&](int count, const Bytes& data) {
            RslWriter inner = nested();
            for (int i = 0; i < count; ++i)
                inner.Item("I" + std::to_string(i), data);
            return inner;
        };
        RslWriter characters = nested();
        for (int i = 0; i < ships; ++i)
            characters.Item("SHIP" + std::to_string(i), Model({"Shot"}));
        table("CHARACTOR", characters);
        if (without.count("SHIPMOT") == 0)
            for (int i = 0; i < 5; ++i)
                root.Table("SHIPMOT" + std::to_string(i), items(7, Motion()));
        table("BGTEX", items(1, Texture(16, 8)));
        table("TEXTURE", items(textures, Texture()));
        table("STAGE", items(3, Model({"VTXANM0"})));
        table("STAGEMOT", items(3, Motion(20)));
        RslWriter params = nested();
        for (int i = 0; i < 3; ++i)
            params.Item("P" + std::to_string(i), Bytes(stageParam.begin(), stageParam.end()));
        table("STAGEPARAM", params);
        RslWriter sets = nested();
        sets.Item("SETS", Bytes(schedule.begin(), schedule.end()));
        table("ENEMYSETS", sets);
        RslWriter enemyModels = nested();
        for (int i = 0; i < enemies; ++i)
            enemyModels.Item("E" + std::to_string(i),
                             Model({"HandL1", "HandR1", "ShotA", "ShotB", "ShotC", "ShotD", "ShotE", "ShotF", "flower",
                                    "Shot", "spnA", "spnB"}));
        table("ENEMY", enemyModels);
        table("ENEMYMOT", items(4, Motion()));
        table("ENEMYMOT2", items(4, Motion()));
        return root.Build(bigEndian);
    }
};
