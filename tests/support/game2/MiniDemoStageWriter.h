#pragma once
// A stage resource list with the mini-demo records: "MINIDEMO" with its "MOTION" items (GA2 motions whose
// top-level tracks are the scene's participants), "MODEL" items and an "EFFECT" table, beside whatever
// other stage tables a test adds. Models are carried as their own names (what the fake scene builds from).
#include <string>
#include <utility>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/ravav/RslWriter.h"

struct MiniDemoStageWriter {
    // A motion of length (hundredths of a frame) whose top-level tracks are named nodes.
    static Bytes SceneMotion(const std::vector<std::string>& nodes, uint32_t length)
    {
        Ga2Writer writer;
        writer.length = length;
        for (const std::string& node : nodes) {
            Ga2Writer::Track track;
            track.name = node;
            writer.roots.push_back(track);
        }
        return writer.Build(false);
    }
    static Bytes Text(const std::string& text)
    {
        Bytes bytes(text.begin(), text.end());
        bytes.push_back(0);
        return bytes;
    }

    MiniDemoStageWriter& Motion(const std::vector<std::string>& nodes, uint32_t length)
    {
        motions.Item("M" + std::to_string(motions.entries.size()), SceneMotion(nodes, length));
        return *this;
    }
    // A scene motion written as it stands (tracks with keys, an "EFFECT" node with its children).
    MiniDemoStageWriter& Motion(const Ga2Writer& writer)
    {
        motions.Item("M" + std::to_string(motions.entries.size()), writer.Build(false));
        return *this;
    }
    MiniDemoStageWriter& Model(const std::string& item, const std::string& contents)
    {
        models.Item(item, Text(contents));
        return *this;
    }
    // A stage table whose first entry's name is value (the shadow tables, the per-key shadow heights).
    MiniDemoStageWriter& NamedValue(const std::string& table, const std::string& value)
    {
        RslWriter inner = Nested();
        inner.Item(value, Text("v"));
        stage.Table(table, inner);
        return *this;
    }

    Bytes Build() const
    {
        RslWriter demo = Nested();
        demo.Table("MOTION", motions).Table("MODEL", models).Table("EFFECT", Nested());
        RslWriter root = stage;
        root.Table("MINIDEMO", demo);
        return root.Build(false);
    }

    // Nested tables keep their names in the root's string table, as the files are made.
    static RslWriter Nested()
    {
        RslWriter table;
        table.stringTable = false;
        return table;
    }

    RslWriter motions = Nested();
    RslWriter models = Nested();
    RslWriter stage;
};
