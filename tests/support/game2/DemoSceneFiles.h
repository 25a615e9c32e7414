#pragma once
// A small cut-scene as its files are made: the resource list ("TQDR", big-endian) with its "MOTION" part
// count, "MODEL" sub-tables and "EFFECT" lists, and GA2 parts carrying a "CAMERA1_" take, an "EFFECT" node
// with one emitter, a "KEYEVENT" node and model nodes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ravav/RslWriter.h"
#include "support/game2/CameraMotionWriter.h"

struct DemoSceneFiles {
    int32_t parts = 1;
    uint32_t length = 3000;       // each part's camera length, hundredths of a frame
    Vec3 eye = {1, 2, 3};
    Vec3 target = {4, 5, 6};
    bool emitterOn = true;        // the emitter's switch channel
    std::vector<std::string> models = {"HERO"};
    std::vector<std::string> extraListItems; // e.g. "KELOFF", "SHADOWTYPE2", "lensFlare"
    std::vector<std::pair<std::string, RslWriter>> extraTables; // e.g. the captions' "MESSAGE_US"
    std::vector<std::string> keyEventSwitches; // event tracks switched on (channel 9) all along, e.g. "TITLE"

    // Nested tables keep their names in the list's one string table, as the files are made.
    static RslWriter Nested()
    {
        RslWriter table;
        table.stringTable = false;
        return table;
    }

    std::vector<uint8_t> List() const
    {
        RslWriter list;
        RslWriter modelTable = Nested();
        for (const std::string& name : models) {
            RslWriter model = Nested();
            model.Item(name + ".GM2", {1, 2, 3, 4});
            model.Item("PARAM", {'a', 0});
            model.Item("SHADOWY", {});
            model.Item("25", {});
            model.Item("TEXSHADOWPARAM", {});
            model.Item("3_4_-1_7", {});
            modelTable.Table(name, model);
        }
        list.Table("MODEL", modelTable);
        list.Table("MOTION", Nested().Item(std::to_string(parts), {}));
        list.Table("EFFECT", Nested().Table("FIRE.RSL", Nested().Table("FX", Nested().Item("a", {0}))));
        for (const std::string& item : extraListItems) {
            if (item == "lensFlare")
                list.Table(item, Nested().Item("x", {0}));
            else
                list.Item(item, {0});
        }
        for (const auto& [name, table] : extraTables)
            list.Table(name, table);
        return list.Build(true);
    }

    std::vector<uint8_t> Part() const
    {
        Ga2Writer writer;
        writer.length = length;
        writer.roots.push_back(CameraTake("CAMERA1_", eye, target, length));
        writer.roots.push_back(KeyedTrack("EFFECT", {}, length,
                                          {HeldTrack("FIRE", {{9, emitterOn ? 1.0f : 0.0f}, {0, 17}, {1, 0.5f}},
                                                     length)}));
        std::vector<Ga2Writer::Track> keyEvents = {HeldTrack("SPD_RATE", {{0, 1}}, length)};
        for (const std::string& name : keyEventSwitches)
            keyEvents.push_back(HeldTrack(name, {{9, 1.0f}}, length));
        writer.roots.push_back(KeyedTrack("KEYEVENT", {}, length, keyEvents));
        for (const std::string& name : models)
            writer.roots.push_back(HeldTrack(name, {{0, 0}}, length));
        writer.roots.push_back(HeldTrack("NOMODEL", {{0, 0}}, length));
        return writer.Build(false);
    }
};
