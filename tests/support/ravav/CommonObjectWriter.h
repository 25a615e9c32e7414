#pragma once
// Builds a stage list whose "CMNMODEL" table holds common-object lists "OBJ%04d.RSL": each with its "MODEL"
// table (a GMF2 image carrying the material code in header word 48 and the body radius in the float at 108), an
// optional "GCL" collision file and its "MOTION" items (an empty name stores a nameless item). Nested
// tables keep their names in the list's one string table, as the files are made.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/Gm2Writer.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"

struct CommonObjectFixture {
    int32_t objectId = 1;
    std::vector<Gm2Writer::Node> roots;
    uint32_t material = 0;
    float radius = 10.0f;
    std::optional<GclfWriter> collision;
    std::vector<std::pair<std::string, Bytes>> motions;
};

inline Bytes CommonObjectModel(const CommonObjectFixture& object)
{
    Gm2Writer model;
    model.roots = object.roots;
    model.imageFloat = object.radius;
    Bytes image = model.Build(false);
    Gm2Patch32(image, 48, object.material, false);
    return image;
}

inline RslWriter CommonObjectList(const CommonObjectFixture& object)
{
    char name[32];
    std::snprintf(name, sizeof name, "OBJ%04d.gm2", int(object.objectId));
    RslWriter body;
    body.stringTable = false;
    body.Item(name, CommonObjectModel(object));
    RslWriter list;
    list.Table("MODEL", body);
    if (object.collision)
        list.Item("GCL", object.collision->Build());
    if (!object.motions.empty()) {
        RslWriter motions;
        motions.stringTable = false;
        for (const auto& [name, bytes] : object.motions) {
            if (name.empty())
                motions.Unnamed(bytes);
            else
                motions.Item(name, bytes);
        }
        list.Table("MOTION", motions);
    }
    return list;
}

inline Bytes CommonObjectStageList(const std::vector<CommonObjectFixture>& objects)
{
    RslWriter models;
    models.stringTable = false;
    for (const CommonObjectFixture& object : objects) {
        char name[32];
        std::snprintf(name, sizeof name, "OBJ%04d.RSL", int(object.objectId));
        models.Item(name, CommonObjectList(object).Build(false));
    }
    RslWriter stage;
    stage.Table("CMNMODEL", models);
    return stage.Build(false);
}
