#pragma once
// Models and data for the bone controller tests: a model of named nodes under "ROOT" built without the
// render layer, break-part tables, a data pack holding one description table ("boneEffectManagerData_" + key) beside parameter
// tables of four records for bodies ("bodyA") and chains ("chainA"), and the recording body dynamics.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Gm2Fixture.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/FakeBodyDynamics.h"

struct ControllerDesc {
    int32_t type;
    std::string param; // the parameter table's name
    uint8_t index = 0; // its record
};

// The 40-byte descriptions: the type word big-endian, the name, its record in the last byte.
inline Bytes ControllerDescriptions(const std::vector<ControllerDesc>& descs)
{
    Bytes out;
    for (const ControllerDesc& d : descs) {
        AppendU32(out, uint32_t(d.type), true);
        Bytes field(36, 0);
        std::copy(d.param.begin(), d.param.end(), field.begin());
        field[35] = d.index;
        Append(out, field);
    }
    return out;
}

// A record of the break-part table and the defaults the tests start from.
struct PartRecord {
    const char* name;
    float lifetime = 2.0f, fadeTime = 1.0f;
    float minVolume = 1.0f, maxVolume = 4.0f;
    float gravity = -10.0f;
};

// Break-part records as the pack stores them: the name, then sixteen big-endian floats.
inline Bytes BreakPartTable(const std::vector<PartRecord>& records)
{
    Bytes out;
    for (const PartRecord& r : records) {
        Bytes name(8, 0);
        std::copy(r.name, r.name + strlen(r.name), name.begin());
        Append(out, name);
        // yaw and pitch spread, density, max and min volume, launch and spin speed, gravity, drag, spin
        // drag, restitution, friction, spin loss, settle rate, lifetime, fade
        const float values[16] = {0.0f, 0.0f, 1.0f, r.maxVolume, r.minVolume, 10.0f, 1.0f, r.gravity, 0.0f, 0.0f,
                                  0.5f, 1.0f, 1.0f, 1.0f, r.lifetime, r.fadeTime};
        for (float v : values) {
            uint32_t bits;
            memcpy(&bits, &v, 4);
            AppendU32(out, bits, true);
        }
    }
    return out;
}

class BoneEffectFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (Model* model : models)
            Model::Release(model);
    }

    // Indexes a fresh pack of descs (a pack indexed anew keeps its tables converted); extra entries join it.
    // The description table's key is "TEST" unless given.
    void Pack(const std::vector<ControllerDesc>& descs, std::vector<std::pair<std::string, Bytes>> extra = {},
              const std::string& key = "TEST")
    {
        GdPackWriter writer;
        writer.Add("boneEffectManagerData_" + key + ".gd", ControllerDescriptions(descs));
        writer.Add("bodyA.gd", Bytes(4 * 112, 0));
        writer.Add("chainA.gd", Bytes(4 * 148, 0));
        for (auto& [name, data] : extra)
            writer.Add(name, data);
        Bytes& image = images_.emplace_back(writer.Build());
        pack = &packs.emplace_back();
        ASSERT_TRUE(pack->Index(image.data(), uint32_t(image.size())));
    }

    // A model of the named nodes (stored upper case) under "ROOT", with its type set from typeName.
    Model* Named(const char* typeName, std::vector<const char*> nodes = {"SPINEB"})
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        std::vector<Gm2Writer::Node> children;
        for (const char* name : nodes)
            children.push_back(Gm2Node(name));
        writer.roots = {Gm2Node("ROOT", children)};
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        EXPECT_NE(model, nullptr);
        models.push_back(model);
        model->SetModelType(typeName);
        return model;
    }

    FakeDynController& Made(size_t i) { return *dynamics.Made().at(i); }

    CallTrace trace;
    FakeBodyDynamics dynamics{trace};
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
    std::deque<Bytes> images_;
    std::deque<GdPack> packs;
    GdPack* pack = nullptr;
};
