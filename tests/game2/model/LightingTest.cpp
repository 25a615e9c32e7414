// The global light table: light sets from models, the lazy light assignment, ambient and tint slots, the
// light objects and their loads into the graphics emulation, node light masks and the per-tick update.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Gm2Fixture.h"
#include "console/gx/GxContext.h"
#include "console/mtx/Mtx34.h"
#include "console/os/OsReport.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeGameLinks.h"

namespace {

constexpr float kQuarterPi = 0.78539816f;

// An enabled light pointing straight down. Fields not set here keep their value-initialised state,
// so a test has to set cancel marks, the character mark, cone and fall-off itself.
LightEntry Light(uint8_t r, uint8_t g, uint8_t b, float intensity = 1.0f)
{
    LightEntry light{};
    light.enabled = 1;
    light.colour[0] = r;
    light.colour[1] = g;
    light.colour[2] = b;
    light.intensity = intensity;
    light.direction = {0.0f, -1.0f, 0.0f};
    return light;
}

// The node's name decides what kind of light it becomes and which number it has, as in "SPT_LG03";
// the values only supply colour, intensity and the like.
Gm2Writer::Node LightNode(const char* name, Gm2Writer::Light values = {})
{
    Gm2Writer::Node node = Gm2Node(name);
    node.light = values;
    return node;
}

// The mesh is needed for the mask tests: ComputeLightMasks leaves nodes without meshes as they
// are.
Gm2Writer::Node FlaggedMeshNode(const char* name, uint32_t flags)
{
    Gm2Writer::Node node = Gm2Node(name);
    node.flags = flags;
    node.meshes = {Gm2Writer::Mesh{}};
    return node;
}

// The light table is global, so SetUp initialises it before each test to keep one test's lights
// out of the next. Models and the images they were built from are held in the fixture until the
// test ends; a test must not release a model itself, because TearDown releases every one in the
// list.
class LightingTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        Lighting::Init();
    }
    // Models go first, while the render state set up by the base class still exists; the images
    // are members and outlive this call.
    void TearDown() override
    {
        for (Model* model : models)
            Model::Release(model);
        GcRenderFixture::TearDown();
    }

    // Wraps the given nodes under one root and builds a model from the resulting image. The image
    // is stored before the model is created, so its memory stays in place for as long as the model
    // is used.
    Model* Build(std::vector<Gm2Writer::Node> children, uint8_t drawFlags = 0)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.drawFlags = drawFlags;
        writer.roots = {Gm2Node("ROOT", std::move(children))};
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 0, true, false, nullptr, 0);
        models.push_back(model);
        return model;
    }

    // Takes the flat index: four entries to a group, so group 4 entry 2 is 4 * 4 + 2 = 18.
    static const LightEntry& Entry(int32_t e) { return Lighting::GetState().entries[e]; }
    // Takes the number of the graphics light, which is neither the table index nor the lightId:
    // lightId 1 has bit 8 and is found in slot 3.
    static const GxLightObj& GraphicsLight(int32_t slot) { return GxState().vertex.lights[slot]; }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};

TEST_F(LightingTest, TheFirstSixEnabledLightsInTableOrderGetGraphicsLights)
{
    // Seven lights over all five groups; entry 5 cancels both sides.
    LightEntry cancelled = Light(10, 20, 30);
    // Cancelling both sides does not keep a light out of the assignment: entry 5 still receives
    // lightId 1 below.
    cancelled.chrCancel = cancelled.stgCancel = 1;
    const LightEntry plain = Light(10, 20, 30);
    Lighting::SetLightEntry(0, 2, &plain);
    Lighting::SetLightEntry(1, 1, &cancelled);
    Lighting::SetLightEntry(2, 0, &plain);
    Lighting::SetLightEntry(3, 0, &plain);
    Lighting::SetLightEntry(4, 1, &plain);
    Lighting::SetLightEntry(4, 2, &plain);
    Lighting::SetLightEntry(4, 3, &plain);
    Lighting::ApplyLightSet();

    // Flat indices of the enabled entries in ascending order, which is the order the lights are
    // handed out in. Entry 19 is enabled too but comes seventh, after all six are gone.
    const int32_t order[] = {2, 5, 8, 12, 17, 18};
    // Bits 2 and 4 are skipped, so graphics lights 1 and 2 are not handed out here. The point
    // light test finds its light in slot 2.
    const int32_t bits[] = {1, 8, 16, 32, 64, 128};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Entry(order[i]).lightId, i) << order[i];
        EXPECT_EQ(Entry(order[i]).lightBit, bits[i]) << order[i];
    }
    EXPECT_EQ(Entry(19).lightId, -1) << "the seventh light gets nothing";
    EXPECT_EQ(Entry(19).lightBit, -1);
    EXPECT_EQ(Entry(0).lightId, -1);
    const Lighting::State& s = Lighting::GetState();
    EXPECT_EQ(s.characterMask, 1u | 8u | 16u) << "groups 3 and 4 stay out of the character mask";
    // Each assigned light adds five bits to the key, the first one in the lowest bits. A code is
    // the entry's place in its group, doubled, or'ed with the group number; the cancel marks add 8
    // and 4 before the doubling. Entry 5 gives (8 + 4 + 1) * 2 + 1 = 27, which still fits in five
    // bits, and six codes fill 30.
    const uint32_t codes[] = {(2u * 2) | 0, ((8u | 4u | 1u) * 2) | 1, 2u, 3u, (1u * 2) | 4, (2u * 2) | 4};
    uint32_t key = 0;
    for (int32_t i = 0; i < 6; ++i)
        key |= codes[i] << (5 * i);
    EXPECT_EQ(s.key, key);
    EXPECT_EQ(s.assignmentValid, 1);

    // Switching one light off redoes the assignment on the next apply; changing a colour does not.
    Lighting::SetLightEntry(0, 2, nullptr);
    // Switching an entry off only marks the assignment as stale. The ids move on the next
    // ApplyLightSet, when entry 5 goes up to id 0 and the waiting entry 19 gets the last one.
    EXPECT_EQ(s.assignmentValid, 0);
    Lighting::ApplyLightSet();
    EXPECT_EQ(Entry(5).lightId, 0);
    EXPECT_EQ(Entry(19).lightId, 5);
    const LightEntry brighter = Light(200, 20, 30);
    Lighting::SetLightEntry(1, 1, &brighter);
    EXPECT_EQ(s.assignmentValid, 1);
}

TEST_F(LightingTest, LoadedLightsCarryLitColoursOrWhiteForCharacterLights)
{
    LightEntry character = Light(100, 200, 50, 2.0f);
    character.characterLight = 1;
    Lighting::SetLightEntry(0, 0, &character);
    const LightEntry stage = Light(100, 200, 50, 2.0f);
    Lighting::SetLightEntry(1, 0, &stage);
    // The apply hands out graphics lights and the update works out the lit colours, so both have
    // to run before anything is loaded. Entry 0 becomes graphics light 0 and entry 4, the second
    // one, graphics light 3.
    Lighting::ApplyLightSet();
    Lighting::UpdateLightTable();

    // A marker colour written behind the table's back: if it is gone afterwards, a load took
    // place.
    GxState().vertex.lights[0].color = {1, 2, 3, 4};
    Lighting::LoadLights(1);
    EXPECT_EQ(GraphicsLight(0).color, (GxColor{255, 255, 255, 255}));
    // 100 * 2 = 200, 200 * 2 = 400 is cut to 255, and 50 * 2 = 100. The stage light is loaded with
    // alpha 0, the character light with 255.
    EXPECT_EQ(GraphicsLight(3).color, (GxColor{200, 255, 100, 0})) << "colour x intensity, clamped";

    GxState().vertex.lights[3].color = {1, 2, 3, 4};
    // The last loaded mode is remembered, so a repeated call leaves the marker standing. Another
    // mode, or an ApplyLightSet in between, makes the next call load again.
    Lighting::LoadLights(1);
    EXPECT_EQ(GraphicsLight(3).color, (GxColor{1, 2, 3, 4})) << "the same mode is not loaded twice";
    Lighting::LoadLights(2);
    EXPECT_EQ(GraphicsLight(3).color, (GxColor{200, 255, 100, 0}));
    Lighting::ApplyLightSet();
    GxState().vertex.lights[3].color = {1, 2, 3, 4};
    Lighting::LoadLights(2);
    EXPECT_EQ(GraphicsLight(3).color, (GxColor{200, 255, 100, 0})) << "rebuilt objects load again";
}

// A set bit in the table index leaves out the slot of that number. Entry 0 adds slots 0 and 2: 200
// + 100 is cut to 255 and 10 + 10 = 20. Entry 1 lacks slot 0, entry 4 lacks slot 2 and entry 5
// lacks both. Slot 1 is switched off, so its 0x10s appear nowhere.
TEST_F(LightingTest, AmbientTableEntriesSumTheSlotsTheirBitsLeaveIn)
{
    Lighting::SetAmbientSlot(0, true, 0xC80A00FF);
    Lighting::SetAmbientSlot(1, false, 0x10101000);
    Lighting::SetAmbientSlot(2, true, 0x640A0000);
    Lighting::ApplyLightSet();
    const auto& table = Lighting::GetState().ambientTable;
    const struct {
        int entry;
        uint8_t rgb[3];
    } cases[] = {{0, {255, 20, 0}}, {1, {100, 10, 0}}, {4, {200, 10, 0}}, {5, {0, 0, 0}}, {15, {0, 0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(table[c.entry][0], c.rgb[0]) << c.entry;
        EXPECT_EQ(table[c.entry][1], c.rgb[1]) << c.entry;
        EXPECT_EQ(table[c.entry][2], c.rgb[2]) << c.entry;
        EXPECT_EQ(table[c.entry][3], 0) << "ambient alpha is stored as 0";
    }
}

TEST_F(LightingTest, LightObjectsFollowTheirAttenuationFunctions)
{
    // With an identity view, view space equals world space and the expected values can be read
    // straight off the entries.
    Mtx34SetIdentity(&GcRender.view);
    // Spot cone pi/3 (cosine 0.5) with the flat and the cosine function; a linear and a quadratic fall-off.
    LightEntry flat = Light(255, 255, 255);
    flat.coneAngle = 3.14159265f / 3.0f;
    flat.spotFunction = 1;
    flat.brightness = 0.5f;
    flat.distance = 10.0f;
    flat.distanceFunction = 1;
    LightEntry cosine = flat;
    cosine.spotFunction = 2;
    cosine.distanceFunction = 3;
    LightEntry bright = flat;
    bright.brightness = 1.0f; // no fall-off outside (0, 1)
    LightEntry specular = Light(255, 255, 255);
    specular.direction = {0.0f, 0.0f, -1.0f};
    specular.shininess = 0.5f;
    Lighting::SetLightEntry(2, 0, &flat);
    Lighting::SetLightEntry(2, 1, &cosine);
    Lighting::SetLightEntry(2, 2, &bright);
    Lighting::SetLightEntry(3, 0, &specular);
    // The order matters. View values are stored only for lights that have been assigned, and the
    // light objects are built from those values, so it takes one apply to assign, an update to
    // fill in the view values and a second apply to build the objects.
    Lighting::UpdateLightTable(); // nothing assigned yet: no view values
    Lighting::ApplyLightSet();
    Lighting::UpdateLightTable();
    Lighting::ApplyLightSet();

    const GxLightObj& a = Entry(8).lightObject;
    EXPECT_NEAR(a.angleAtten[0], -5000.0f, 0.05f) << "the cone's cosine is taken in radians";
    EXPECT_NEAR(a.angleAtten[1], 5000.0f, 0.05f);
    EXPECT_EQ(a.angleAtten[2], 0.0f);
    // The fall-off is solved so that the light has the given brightness at the given distance: 1 /
    // (1 + k * 10) = 0.5 gives k = 0.1. The quadratic case further down has 1 / (1 + k * 100) =
    // 0.5, hence 0.01.
    EXPECT_FLOAT_EQ(a.distAtten[1], 0.1f);
    const GxLightObj& b = Entry(9).lightObject;
    // The flat function puts its factor in the linear term, the cosine function in the quadratic
    // one; the constant term is the same for both.
    EXPECT_NEAR(b.angleAtten[0], -5000.0f, 0.05f);
    EXPECT_EQ(b.angleAtten[1], 0.0f);
    EXPECT_NEAR(b.angleAtten[2], 5000.0f, 0.05f);
    EXPECT_FLOAT_EQ(b.distAtten[2], 0.01f);
    const GxLightObj& c = Entry(10).lightObject;
    EXPECT_EQ(c.distAtten[0], 1.0f);
    EXPECT_EQ(c.distAtten[1], 0.0f);
    EXPECT_EQ(c.distAtten[2], 0.0f);
    const GxLightObj& s = Entry(12).lightObject;
    // A specular light has no place of its own, so it is put very far away, against its direction.
    EXPECT_FLOAT_EQ(s.position[2], 1.0e18f);
    EXPECT_FLOAT_EQ(s.direction[2], 1.0f) << "half vector of (0, 0, -1) toward a viewer on +z";
    EXPECT_EQ(s.angleAtten[2], 1.0f);
    // Shininess s is stored as s / 2 and 1 - s / 2: 0.5 gives 0.25 and 0.75.
    EXPECT_EQ(s.distAtten[0], 0.25f);
    EXPECT_EQ(s.distAtten[2], 0.75f);
}

TEST_F(LightingTest, PointLightFallsOffOverItsRadius)
{
    // The view shifts z by -5, so the light at z = 3 has to arrive at -2.
    Mtx34MakeTranslation(&GcRender.view, 0.0f, 0.0f, -5.0f);
    Lighting::GetState().point.position = {1.0f, 2.0f, 3.0f};
    Lighting::SetPointLightColor(0x102030FF, 10.0f);
    // The call returns the state it replaces: false here, and true when the light is switched off
    // later.
    EXPECT_FALSE(Lighting::SetPointLightEnabled(true));
    Lighting::ApplyPointLightOnly();
    const GxLightObj& light = GraphicsLight(2);
    EXPECT_EQ(light.color, (GxColor{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(light.position[2], -2.0f) << "the position is taken into view space";
    // The quadratic term is 1 over the radius squared: 1 / (10 * 10).
    EXPECT_FLOAT_EQ(light.distAtten[2], 0.01f);
    EXPECT_EQ(light.angleAtten[0], 1.0f);

    // A radius of 0 has no fall-off; the setter reloads at once only during the shadow-texture render.
    Lighting::SetPointLightColor(0x102030FF, 0.0f);
    // The new radius is already in the table, but the graphics light still holds the old fall-off
    // until EnableHeld loads it.
    EXPECT_FLOAT_EQ(GraphicsLight(2).distAtten[2], 0.01f);
    Lighting::EnableHeld();
    EXPECT_EQ(GraphicsLight(2).distAtten[2], 0.0f);
    EXPECT_EQ(GraphicsLight(2).distAtten[0], 1.0f);
    EXPECT_TRUE(Lighting::SetPointLightEnabled(false));
    Lighting::DisableHeld();
    EXPECT_EQ(GcCache.force, 1) << "lighting ends with the caches forced";

    uint8_t enabled = 9;
    uint32_t rgba = 0;
    float radius = -1.0f;
    // A null pointer skips that value. The others start from values the light does not have, so an
    // unwritten one would fail its check.
    Lighting::GetPointLight(&enabled, nullptr, &radius, &rgba);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(radius, 0.0f);
    EXPECT_EQ(rgba, 0x102030FFu);
}

TEST_F(LightingTest, NodeMasksDropExcludedAndCancelledLights)
{
    // Three nodes for three cases: one lit normally, one whose flag bit 13 excludes entry 0, and
    // one without a mesh.
    Model* model = Build({FlaggedMeshNode("PLAIN", 1), FlaggedMeshNode("NO_E0", 1 | 1u << 13), Gm2Node("EMPTY")});
    LightEntry stageCancel = Light(1, 1, 1);
    stageCancel.stgCancel = 1;
    LightEntry characterCancel = Light(1, 1, 1);
    characterCancel.chrCancel = 1;
    const LightEntry plain = Light(1, 1, 1);
    Lighting::SetLightEntry(0, 0, &plain);
    Lighting::SetLightEntry(0, 1, &stageCancel);
    Lighting::SetLightEntry(1, 0, &characterCancel);
    Lighting::ApplyLightSet();
    // The masks are built from the bits handed out by ApplyLightSet, so that has to come first.
    // Entries 0, 1 and 4 hold bits 1, 8 and 16 here. Each mask starts at 0xFF and loses bits,
    // giving 0xF7 and 0xEF for the plain node.
    ModelNode::ComputeLightMasks(model->firstRoot);

    const ModelNode* plainNode = model->FindNodeByName("PLAIN");
    EXPECT_EQ(plainNode->lightMask[0], 0xFF & ~8) << "stage cancel clears light 1's bit on mask 0";
    EXPECT_EQ(plainNode->lightMask[1], 0xFF & ~16) << "character cancel clears light 2's bit on mask 1";
    const ModelNode* excluded = model->FindNodeByName("NO_E0");
    EXPECT_EQ(excluded->lightMask[0], 0xFF & ~1 & ~8) << "record flag 13 keeps entry 0 off both sides";
    EXPECT_EQ(excluded->lightMask[1], 0xFF & ~1 & ~16);
    EXPECT_EQ(model->FindNodeByName("EMPTY")->lightMask[0], 0xFF) << "nodes without meshes keep their masks";

    // A model built with draw flag 1 gets no lights at all: both masks end up 0, not just short of
    // a few bits.
    Model* dark = Build({FlaggedMeshNode("PLAIN", 1)}, 1);
    ModelNode::ComputeLightMasks(dark->firstRoot);
    EXPECT_EQ(dark->FindNodeByName("PLAIN")->lightMask[0], 0);
    EXPECT_EQ(dark->FindNodeByName("PLAIN")->lightMask[1], 0);
}

TEST_F(LightingTest, AModelWithoutLightNodesGetsTheDefaultSet)
{
    Model* model = Build({FlaggedMeshNode("PLAIN", 1)});
    // Makes the assignment valid first, so that the 0 checked below can only come from switching
    // on the default lights.
    Lighting::ApplyLightSet();
    Lighting::ApplyModelLightSet(model);
    for (int32_t e : {0, 1, 12, 16})
        EXPECT_EQ(Entry(e).enabled, 1) << e;
    EXPECT_EQ(Entry(0).colour[0], 128);
    // Default angle 0: (sin 0 - cos 0, -1, -sin 0 - cos 0).
    EXPECT_EQ(Entry(0).direction.x, -1.0f);
    EXPECT_EQ(Entry(0).direction.y, -1.0f);
    EXPECT_EQ(Entry(0).direction.z, -1.0f);
    EXPECT_EQ(Entry(16).direction.z, -1.0f);
    EXPECT_EQ(Lighting::GetState().assignmentValid, 0);
    uint8_t on = 0;
    uint32_t colour = 0;
    Lighting::GetAmbientSlot(0, &on, &colour);
    EXPECT_EQ(on, 1);
    // Ambient colours are packed with a low byte of 0, tints with 0xFF. The three colour bytes
    // come first, red on top.
    EXPECT_EQ(colour, 0x40404000u);
    Lighting::GetTintSlot(0, &on, &colour);
    EXPECT_EQ(colour, 0x808080FFu);
    EXPECT_EQ(Lighting::GetState().currentTint, 0x808080FFu);

    Lighting::ApplyLightSet();
    Lighting::ApplyModelLightSet(nullptr);
    EXPECT_EQ(Lighting::GetState().assignmentValid, 1) << "the defaults were all on already";
}

TEST_F(LightingTest, ModelLightSetsFillTheirGroups)
{
    Gm2Writer::Light red;
    red.rgb[0] = 200;
    red.intensity = 1.0f;
    Gm2Writer::Light specular;
    specular.rgb[0] = 100;
    specular.rgb[1] = 200;
    Model* model = Build({LightNode("CHR_LG00", red), LightNode("AMB_LG01", red), LightNode("DIR_LG00"),
                          LightNode("SPC_LG00", specular), LightNode("PNT_LG02"), LightNode("SPT_LG00"),
                          LightNode("SPT_LG01"), LightNode("SPT_LG02"), LightNode("SPT_LG03"), LightNode("LG")});
    // Light records take position and direction from their node's world matrix, so the matrices
    // have to be current before the lights are copied to the table.
    model->UpdateMatrices(nullptr, false);
    Lighting::ApplyModelLightSet(model);
    EXPECT_EQ(Entry(0).colour[0], 200) << "the character light takes entry 0";
    EXPECT_EQ(Entry(0).coneAngle, kQuarterPi);
    // The directional light is numbered 00 but lands in entry 1, because the character light
    // already holds entry 0. Numbers in the names do not fix the entry here, unlike in
    // CopyModelLights.
    EXPECT_EQ(Entry(1).enabled, 1) << "the directional light takes the next switched-off entry";
    uint8_t on = 0;
    uint32_t colour = 0;
    Lighting::GetTintSlot(0, &on, &colour);
    // The character light's red of 200 is 0xC8 and also sets tint slot 0.
    EXPECT_EQ(colour, 0xC80000FFu);
    Lighting::GetAmbientSlot(1, &on, &colour);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(colour, 0xC8000000u);
    EXPECT_EQ(Entry(4).enabled, 1) << "point lights fill group 1 from its start";
    EXPECT_EQ(Entry(4).direction.x, 1.0f);
    EXPECT_EQ(Entry(16).enabled, 1);
    const ModelNode* fourth = model->FindNodeByName("SPT_LG03");
    EXPECT_EQ(Entry(11).position.x, fourth->light->position.x);
    EXPECT_EQ(Entry(11).enabled, 1) << "four spot lights keep the fourth in entry 11";

    // Specular colours are doubled on a copy: applying again doubles nothing twice.
    EXPECT_EQ(Entry(12).colour[0], 200);
    // 200 doubled is 400 and is cut to 255, while 100 becomes 200. The node's own record has to
    // stay at 100, or a second apply would start from 200.
    EXPECT_EQ(Entry(12).colour[1], 255);
    Lighting::ApplyModelLightSet(model);
    EXPECT_EQ(Entry(12).colour[0], 200);
    EXPECT_EQ(model->FindNodeByName("SPC_LG00")->light->colour[0], 100);
}

// The number in a node's name picks the entry directly, leaving gaps: DIR_LG02 goes to entry 2
// even though entry 1 is free. Ambient and character lights are not copied, and the cone angle
// passed in replaces the one in every copied light.
TEST_F(LightingTest, CopiedLightNodesTakeTheirOwnIndexInTheirGroupWithOneConeAngle)
{
    Gm2Writer::Light green;
    green.rgb[1] = 90;
    green.intensity = 1.0f;
    Model* model = Build({LightNode("CHR_LG00", green), LightNode("AMB_LG00", green), LightNode("DIR_LG02", green),
                          LightNode("PNT_LG01"), LightNode("SPT_LG03"), LightNode("SPC_LG00", green)});
    model->UpdateMatrices(nullptr, false);
    const LightEntry kept = Light(1, 2, 3);
    Lighting::SetLightEntry(0, 0, &kept);
    // Clears the change flag raised by setting the entry above, so that the 1 checked after the
    // copy comes from the copy.
    Lighting::ConsumeLightChanges();

    Lighting::CopyModelLights(model, 0.5f);
    EXPECT_EQ(Lighting::GetState().tableChanged, 1);
    EXPECT_EQ(Entry(2).colour[1], 90) << "DIR_LG02 into group 0 entry 2";
    EXPECT_EQ(Entry(0).colour[2], 3) << "the character light is not a table light: entry 0 keeps its own";
    EXPECT_EQ(Entry(1).enabled, 0);
    EXPECT_EQ(Entry(5).enabled, 1) << "PNT_LG01 into group 1 entry 1";
    EXPECT_EQ(Entry(4).enabled, 0);
    EXPECT_EQ(Entry(11).enabled, 1) << "SPT_LG03 into group 2 entry 3";
    // Still 90: the doubling that ApplyModelLightSet does for specular lights is not done here.
    EXPECT_EQ(Entry(12).colour[1], 90) << "specular copied as it stands";
    for (int32_t e : {2, 5, 11, 12})
        EXPECT_FLOAT_EQ(Entry(e).coneAngle, 0.5f) << "entry " << e;
    uint8_t on = 1;
    uint32_t colour = 0;
    Lighting::GetAmbientSlot(0, &on, &colour);
    EXPECT_EQ(on, 0) << "slots are not touched";
    // A null model is accepted; the call only has to return.
    Lighting::CopyModelLights(nullptr, 0.5f);
}

TEST_F(LightingTest, TheLgNodeDecidesEntryElevenUnderFourSpotLights)
{
    Gm2Writer::Light marked;
    marked.rgb[2] = 77;
    Model* three = Build({LightNode("SPT_LG00"), LightNode("SPT_LG01"), LightNode("SPT_LG02"), LightNode("LG")});
    // The build hands the "LG" node no record; give it the entry the image counted for it.
    ModelNode* lg = three->FindNodeByName("LG");
    // The build records the LG node in the model's defaultLights, which is where the light set
    // looks for it.
    ASSERT_EQ(three->defaultLights[0], lg);
    // The first entry past the used ones belongs to the model, so the node can point at it for as
    // long as the model lives.
    LightEntry& spare = three->lights[three->lightsUsed];
    spare = Light(0, 0, 77);
    lg->light = &spare;
    Lighting::ApplyModelLightSet(three);
    EXPECT_EQ(Entry(10).enabled, 1);
    EXPECT_EQ(Entry(11).colour[2], 77) << "with three spot lights the LG light takes entry 11";

    lg->light = nullptr;
    Lighting::ApplyModelLightSet(three);
    EXPECT_EQ(Entry(11).enabled, 0) << "an LG node without a record switches entry 11 off";

    Model* none = Build({LightNode("SPT_LG00")});
    const LightEntry kept = Light(1, 2, 3);
    // Fills entry 11 with a recognisable light beforehand, so that an untouched entry can be told
    // from one that was overwritten or switched off.
    Lighting::SetLightEntry(2, 3, &kept);
    Lighting::ApplyModelLightSet(none);
    EXPECT_EQ(Entry(11).enabled, 1) << "without an LG node entry 11 keeps its state";
    EXPECT_EQ(Entry(11).colour[2], 3);
}

TEST_F(LightingTest, LightRecordsComeFromTheirNodes)
{
    Gm2Writer::Light spot;
    spot.rgb[0] = 10;
    spot.rgb[1] = 20;
    spot.rgb[2] = 30;
    spot.distance = 50.0f;
    spot.brightness = 0.25f;
    spot.distanceFunction = 2;
    spot.spotFunction = 1;
    spot.cone = 0.5f;
    spot.intensity = 1.5f;
    spot.shininess = 0.75f;
    Gm2Writer::Node spotNode = LightNode("SPT_LG00", spot);
    spotNode.translation[0] = 4.0f;
    // The bits are added to the default flags, which keep the node visible and the light enabled.
    // Between them they set the character cancel mark and leave the stage one clear.
    spotNode.flags |= 1u << 25 | 1u << 30;
    Gm2Writer::Node amb = LightNode("AMB_LG00", spot);
    amb.flags = 0; // hidden: the light is off
    Model* model = Build({spotNode, amb});
    model->UpdateMatrices(nullptr, false);
    // A reference into the model's own record, not a copy: the last check of this test reads the
    // position that the second UpdateMatrices writes through it.
    const LightEntry& s = *model->FindNodeByName("SPT_LG00")->light;
    EXPECT_EQ(s.enabled, 1);
    EXPECT_EQ(s.colour[0], 10);
    EXPECT_EQ(s.colour[2], 30);
    EXPECT_EQ(s.chrCancel, 1);
    EXPECT_EQ(s.stgCancel, 0);
    EXPECT_EQ(s.owner, model);
    EXPECT_EQ(s.intensity, 1.5f);
    EXPECT_EQ(s.shininess, 0.75f);
    EXPECT_EQ(s.distance, 50.0f);
    EXPECT_EQ(s.brightness, 0.25f);
    EXPECT_EQ(s.distanceFunction, 2);
    EXPECT_EQ(s.spotFunction, 1);
    EXPECT_EQ(s.coneAngle, 0.5f);
    EXPECT_EQ(s.position.x, 4.0f);
    EXPECT_EQ(s.direction.z, -1.0f) << "minus the world Z axis";
    const LightEntry& a = *model->FindNodeByName("AMB_LG00")->light;
    EXPECT_EQ(a.enabled, 0);
    // The node was given the same values as the spot light, but an ambient light ignores its
    // distance and cone: it gets distance 0, the default cone of pi/4 and a fixed direction along
    // +x.
    EXPECT_EQ(a.direction.x, 1.0f);
    EXPECT_EQ(a.distance, 0.0f);
    EXPECT_EQ(a.coneAngle, kQuarterPi);

    // The matrix update refreshes the position.
    model->SetPosition(0.0f, 7.0f, 0.0f);
    model->UpdateMatrices(nullptr, false);
    EXPECT_EQ(s.position.y, 7.0f);
}

TEST_F(LightingTest, TintSlotZeroAveragesTheCharacterLights)
{
    LightEntry first = Light(100, 50, 0);
    first.characterLight = 1;
    LightEntry second = Light(51, 50, 255);
    second.characterLight = 1;
    LightEntry third = Light(9, 9, 9); // entry 3 counts with or without the mark
    Lighting::SetLightEntry(0, 0, &first);
    Lighting::SetLightEntry(0, 1, &second);
    Lighting::SetLightEntry(0, 3, &third);
    Lighting::ApplyLightSet();
    // Integer division per channel: 160 / 3 = 53, 109 / 3 = 36 and 264 / 3 = 88, packed with an
    // alpha of 0xFF.
    EXPECT_EQ(Lighting::GetState().currentTint, uint32_t((160 / 3) << 24 | (109 / 3) << 16 | (264 / 3) << 8 | 0xFF));
    {
        // The scene lasts only until the end of this block, so the checks after it run without
        // one.
        FakeDemo scene(9);
        Lighting::ApplyLightSet();
        EXPECT_EQ(Lighting::GetState().currentTint, 0x090909FFu) << "a kind-9 scene averages entry 3 alone";
    }
    // With no light left there is nothing to average or divide by, and the tint falls back to
    // white.
    Lighting::ClearLights();
    Lighting::ApplyLightSet();
    EXPECT_EQ(Lighting::GetState().currentTint, 0xFFFFFFFFu);

    // Tint setters refresh the current tint at once, without an ApplyLightSet. With slot 0 off,
    // the search moves on and finds slot 2.
    Lighting::SetTintSlot(0, false, 0);
    Lighting::SetTintSlot(2, true, 0x11223344);
    EXPECT_EQ(Lighting::GetState().currentTint, 0x11223344u) << "the first enabled slot is the current tint";
    Lighting::ClearTintSlots();
    EXPECT_EQ(Lighting::GetState().currentTint, 0u);
}

TEST_F(LightingTest, TheTickUpdateTakesLightsIntoViewSpace)
{
    // The camera stands at z = 10 looking down -z, so the light at (1, 0, 0) should come out at
    // (1, 0, -10) in view space.
    const Vec3 eye = {0.0f, 0.0f, 10.0f}, target = {0.0f, 0.0f, 0.0f};
    GcSetCamera(&eye, &target, nullptr);
    // An intensity of 4 would give a red of 1020, so the lit colour has to be cut to 255.
    LightEntry point = Light(255, 0, 0, 4.0f);
    point.direction = {0.0f, 0.0f, 0.0f};
    point.position = {1.0f, 0.0f, 0.0f};
    LightEntry specular = Light(1, 1, 1);
    specular.direction = {0.0f, 0.0f, 0.0f};
    LightEntry second = Light(1, 1, 1);
    // Twice unit length on purpose: the view direction below must come out normalised. The
    // position lies far off on the opposite side, at +z.
    second.direction = {0.0f, 0.0f, -2.0f};
    Lighting::SetLightEntry(1, 0, &point);
    Lighting::SetLightEntry(3, 0, &specular);
    Lighting::SetLightEntry(4, 0, &second);
    Lighting::ApplyLightSet();
    Lighting::UpdateLightTable();
    EXPECT_EQ(Entry(4).direction.x, 1.0f) << "point lights always point along +x";
    EXPECT_EQ(Entry(12).direction.y, 1.0f) << "a zero specular direction becomes +y";
    EXPECT_NEAR(Entry(4).viewPosition.x, 1.0f, 1e-6f);
    EXPECT_NEAR(Entry(4).viewPosition.z, -10.0f, 1e-5f);
    EXPECT_EQ(Entry(4).litColour[0], 255);
    EXPECT_EQ(Entry(16).viewDirection.z, -1.0f) << "second-channel lights are fixed to the camera";
    EXPECT_FLOAT_EQ(Entry(16).viewPosition.z, 1.0e14f);

    // A character light behind the camera's left is turned to within 20 degrees of the view heading and
    // 40 degrees of level.
    LightEntry character = Light(1, 1, 1);
    character.characterLight = 1;
    // The light heads along +x, 90 degrees from the view direction, and is about 72 degrees steep,
    // so both limits take effect: 20 degrees is 0.349 and 40 degrees is 0.698 in radians.
    character.direction = {1.0f, -3.0f, 0.0f};
    Lighting::SetLightEntry(0, 0, &character);
    Lighting::ApplyLightSet();
    Lighting::UpdateLightTable();
    const Vec3& d = Entry(0).direction;
    // The asine gives the elevation only because the direction has unit length, which the last
    // check confirms.
    const float elevation = std::asin(std::fabs(d.y));
    EXPECT_NEAR(elevation, 0.69813174f, 1e-5f);
    const float heading = std::atan2(d.x, -d.z); // from the view direction (0, 0, -1)
    EXPECT_NEAR(std::fabs(heading), 0.34906587f, 1e-5f);
    EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f);
}

// The stage direction comes from entry 0 and the cut-scene direction from entry 3. Once entry 11
// is enabled it replaces both. The directions are read straight from the table, so no
// ApplyLightSet is needed in between.
TEST_F(LightingTest, ShadowDirectionsPreferTheOverrideLight)
{
    LightEntry stage = Light(1, 1, 1);
    stage.direction = {0.0f, -1.0f, 0.0f};
    LightEntry scene = Light(1, 1, 1);
    scene.direction = {1.0f, 0.0f, 0.0f};
    Lighting::SetLightEntry(0, 0, &stage);
    Lighting::SetLightEntry(0, 3, &scene);
    EXPECT_EQ(Lighting::GetStageShadowDirection().y, -1.0f);
    EXPECT_EQ(Lighting::GetCutSceneShadowDirection().x, 1.0f);
    LightEntry override = Light(1, 1, 1);
    override.direction = {0.0f, 0.0f, 1.0f};
    Lighting::SetLightEntry(2, 3, &override);
    EXPECT_EQ(Lighting::GetStageShadowDirection().z, 1.0f);
    EXPECT_EQ(Lighting::GetCutSceneShadowDirection().z, 1.0f);
}

// The log observer below captures nothing, so it reaches its list through this function. The list
// is static and keeps its lines, which is why it is cleared before use.
std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(LightingTest, DumpsListEnabledSlotsAndLights)
{
    // Puts the default set in place, which accounts for the ambient, character and directional
    // lines in the expected output.
    Lighting::ResetLightSet();
    LightEntry spot = Light(1, 2, 3);
    spot.coneAngle = 0.5f;
    spot.spotFunction = 2;
    spot.distanceFunction = 9; // not a function: printed as unknown
    Lighting::SetLightEntry(2, 0, &spot);
    LogLines().clear();
    OsSetLogObserver([](const char* message) { LogLines().push_back(message); });
    Lighting::DumpToLog();
    // Detaches the observer before anything is compared, so that later log messages no longer end
    // up in the list.
    OsSetLogObserver(nullptr);
    // The direction (-1, -1, -1) has a heading of -135 degrees and is asin(1 / sqrt(3)), about 35
    // degrees, steep. The spot light in group 2 is listed under PNT, and its cone of 0.5 radians,
    // 28.6 degrees, is printed as 028, with the fraction dropped.
    const std::vector<std::string> expected = {
        "AMB00 CLR:64,64,64\n",
        "CHR00 CLR:128,128,128\n",
        "DIR00 CHR_CAN:OFF STG_CAN:OFF CLR:128,128,128\n",
        "      INTEN:1.00 ANG:-135,35,0(-1.000,-1.000,-1.000)\n",
        "DIR01 CHR_CAN:OFF STG_CAN:OFF CLR:128,128,128\n",
        "      INTEN:1.00 ANG:-135,35,0(-1.000,-1.000,-1.000)\n",
        "PNT00 CHR_CAN:OFF STG_CAN:OFF CLR:1,2,3\n",
        "      INTEN:1.00 ANG:0,90,0 POS:0,0,0\n",
        "      BRG:0.00 DST:0.00 DSTF:?\n",
        "      CONEA:028 SPOTF:2:COS\n",
    };
    EXPECT_EQ(LogLines(), expected);
}

} // namespace
