// Body dynamics in the program: a model whose bone-effect table asks for a limb, a look-at, a turn, a tilt
// body and a hit sway manager gets all of them from the program's dynamics factory when it gets its type,
// and the model's matrix updates step them: the limb probes the stage along its leg, the head turns toward
// the look target the actor services give, the turned arm's follow node takes the arm's orientation, the
// tilt body builds its skirt chain with its sub-chain and stays still without stage contact, and a hit
// offered through the model's bone effect manager makes the chest sway. A hair chain and a two-strand cape
// sheet come from the same table: the hair swings as the body moves, a push through the manager reaches
// the hair's first node, and switching the chains off fades both out over their fade time.
// The story characters' hair: the key table names the two effect keys whose hair the managers tune, and
// the program's chains take that tuning on their plane-pair, leg-plane and floor operators.
#include <cmath>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/dynamics/DynControllerKinds.h"
#include "game2/dynamics/DynLegOperators.h"
#include "game2/dynamics/DynLimbIkBody.h"
#include "game2/dynamics/DynLookAtBody.h"
#include "game2/dynamics/DynPlaneOperators.h"
#include "game2/dynamics/DynSwayManager.h"
#include "game2/dynamics/DynTiltBody.h"
#include "game2/dynamics/DynTurnBody.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/GameMain.h"
#include "support/CameraTableWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/VfsWriter.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/DynControllerParamWriter.h"

namespace {

constexpr int kSteppedFrames = 30;
constexpr int kHitFrame = 20;
constexpr int kPushFrame = 5;
constexpr int kChainsOffFrame = 18; // the chains fade for the 12 frames left

std::string g_bodiesReportPath;
GameHookTable g_bodiesGame;
Model* g_model = nullptr;
int g_stepped = 0;
Matrix44 g_headBefore;
int g_hitTaken = -1;
bool g_chestSwayed = false;
Matrix44 g_hairBefore;
bool g_hairSwung = false;
float g_hairPush = 0.0f;

Gm2Writer::Node NodeAt(const char* name, float x, float y, float z, std::vector<Gm2Writer::Node> children = {})
{
    Gm2Writer::Node node;
    node.name = name;
    node.translation[0] = x;
    node.translation[1] = y;
    node.translation[2] = z;
    node.children = std::move(children);
    return node;
}

// The model of the writer's image, kept at a loaded file's 16-byte alignment for as long as the run lasts.
Model* ModelOfWriter(const Gm2Writer& writer)
{
    static std::deque<std::vector<Vec4>> images;
    const Bytes bytes = writer.Build(false);
    std::vector<Vec4>& image = images.emplace_back(bytes.size() / sizeof(Vec4) + 1, kVec4Zero);
    memcpy(image.data(), bytes.data(), bytes.size());
    return Model::CreateFromImage(reinterpret_cast<ModelData*>(image.data()), uint32_t(bytes.size()), 1, true, false,
                                  nullptr, 0);
}

// A body of a leg (HIP, KNEE, FOOT), a head (NECK, HEAD) with hair (HAIR2, HAIR1, HAIR0), an arm (ARM,
// HAND) with a GRIP beside it, a skirt (SKIRT with a FLAP), a cape of two strands (CAPEL with CL1 and CL0,
// CAPER with CR1 and CR0) and a CHEST.
Model* MakeModel()
{
    Gm2Writer writer;
    writer.materials.resize(1);
    writer.materials[0].name = "M";
    writer.roots = {NodeAt(
        "ROOT", 0, 0, 0,
        {NodeAt("PELVIS", 0, 10, 0,
                {NodeAt("HIP", 0.5f, 0, 0, {NodeAt("KNEE", 0, -3.2f, 2.4f, {NodeAt("FOOT", 0, -2.4f, -1.8f)})}),
                 NodeAt("NECK", 0, 4, 0,
                        {NodeAt("HEAD", 0, 1, 0,
                                {NodeAt("HAIR2", 0, 0, -0.5f, {NodeAt("HAIR1", 0, -1, 0, {NodeAt("HAIR0", 0, -1, 0)})})})}),
                 NodeAt("CAPEL", -0.5f, 3, -0.5f, {NodeAt("CL1", 0, -1, 0, {NodeAt("CL0", 0, -1, 0)})}),
                 NodeAt("CAPER", 0.5f, 3, -0.5f, {NodeAt("CR1", 0, -1, 0, {NodeAt("CR0", 0, -1, 0)})}),
                 NodeAt("ARM", 1, 3, 0, {NodeAt("HAND", 2, 0, 0)}), NodeAt("GRIP", 2, 2, 1),
                 NodeAt("SKIRT", 0, -0.5f, 0, {NodeAt("FLAP", 0, -2, 0)}), NodeAt("CHEST", 0, 2, 0)})})};
    return ModelOfWriter(writer);
}

float RowDot(const Matrix44& a, const Matrix44& b, int row)
{
    return a.m[row][0] * b.m[row][0] + a.m[row][1] * b.m[row][1] + a.m[row][2] * b.m[row][2];
}

void Report()
{
    std::ofstream out(g_bodiesReportPath, std::ios::trunc);
    out << "stepped " << g_stepped << "\n";
    BoneEffectManager* manager = g_model != nullptr ? g_model->boneEffects : nullptr;
    if (manager == nullptr) {
        out << "manager none\n";
        return;
    }
    BoneControllerSet& set = manager->Controllers();
    out << "kinds";
    for (int32_t i = 0; i < set.Count(); ++i)
        out << " " << set.At(i)->GetKind();
    out << "\n";
    if (auto* limb = dynamic_cast<DynLimbIkBody*>(set.FindByKind(1))) {
        Vec4 hip, foot;
        g_model->GetNodePositionByName(hip, "HIP");
        g_model->GetNodePositionByName(foot, "FOOT");
        const Vec4 leg = {foot.x - hip.x, foot.y - hip.y, foot.z - hip.z, 0.0f};
        const float along = Vec3Dot(limb->probeDir, leg) / Vec3Length(leg);
        out << "limb " << limb->Ready() << " " << limb->enabled << " " << (along > 0.9999f ? "probes-along-leg" : "no-probe")
            << "\n";
    }
    if (auto* look = dynamic_cast<DynLookAtBody*>(set.FindByKind(2))) {
        Matrix44 head;
        g_model->GetNodeMatrix44ByName(head, "HEAD", true);
        out << "look " << look->Ready() << " " << int(look->tracking) << " "
            << (RowDot(head, g_headBefore, 1) < 0.99f ? "head-turned" : "head-still") << "\n";
    }
    if (auto* turn = dynamic_cast<DynTurnBody*>(set.FindByKind(3))) {
        Matrix44 hand, grip;
        g_model->GetNodeMatrix44ByName(hand, "HAND", true);
        g_model->GetNodeMatrix44ByName(grip, "GRIP", true);
        const bool copies = RowDot(hand, grip, 0) > 0.9999f && RowDot(hand, grip, 1) > 0.9999f;
        out << "turn " << turn->Ready() << " " << turn->enabled << " " << (turn->points.Moving() ? "moving" : "still")
            << " " << (copies ? "grip-follows" : "grip-apart") << "\n";
    }
    if (auto* tilt = dynamic_cast<DynTiltBody*>(set.FindByKind(4)))
        out << "tilt " << tilt->Ready() << " " << tilt->points.NodeCount() << " " << tilt->SubChains().Count() << " "
            << (tilt->points.Moving() ? "moving" : "still") << "\n";
    if (auto* sway = dynamic_cast<DynSwayManager*>(set.FindByKind(8)))
        out << "sway " << sway->BodyCount() << " " << g_hitTaken << " "
            << (g_chestSwayed ? "chest-swayed" : "chest-still") << "\n";
    // Blends in hundredths.
    if (auto* hair = dynamic_cast<DynControllerChain*>(set.FindChainByName("HAIR0")))
        out << "hair " << hair->ControllerCount() << " " << std::lround(hair->Blend() * 100.0f) << " "
            << (g_hairSwung ? "swung" : "still") << " " << g_hairPush << "\n";
    if (auto* cape = dynamic_cast<DynControllerSheet*>(set.FindByKind(DynControllerSheet::kKind)))
        out << "cape " << cape->Rows() << " " << cape->Columns() << " " << std::lround(cape->Blend() * 100.0f) << "\n";
}

bool BodiesInit()
{
    return g_bodiesGame.init();
}

bool BodiesTick()
{
    const bool on = g_bodiesGame.tick();
    if (GdPackInstance == nullptr || g_stepped >= kSteppedFrames)
        return on;
    if (g_model == nullptr) {
        g_model = MakeModel();
        if (g_model == nullptr)
            return on;
        g_model->slots[0].speed = 1.0f; // the bones step at the motion's speed
        g_model->SetModelType("LEGS01");
        g_model->GetNodeMatrix44ByName(g_headBefore, "HEAD", true);
        g_model->GetNodeMatrix44ByName(g_hairBefore, "HAIR1", true);
        // What an actor does to look at a point and turn toward it (world coordinates).
        BoneEffectActorServices& services = ProgramBoneEffectActorServices();
        services.SwitchBoneEffects(*g_model, true, true);
        services.AimBoneEffects(*g_model, Vec3{-20.0f, -15.0f, -30.0f});
    }
    if (g_stepped == kPushFrame) {
        g_model->boneEffects->AddWind(40.0f, {1.0f, 0.0f, 0.0f, 0.0f});
        // What waits for the hair's next solve (the manager negates the world vector into model space).
        if (auto* hair = dynamic_cast<DynControllerChain*>(g_model->boneEffects->Controllers().FindChainByName("HAIR0")))
            g_hairPush = hair->Controller(0).externalVelocity.x;
    }
    if (g_stepped == kChainsOffFrame)
        g_model->boneEffects->DisableChains();
    if (g_stepped == kHitFrame) {
        // A hit on the chest from the front, as the bone effect manager builds one for its hit side.
        DynHitRecord hit;
        g_model->GetNodePositionByName(hit.contact, "CHEST");
        hit.weight = 1.0f;
        hit.direction = {0.0f, 0.0f, -1.0f, 0.0f};
        hit.depth = 1.0f;
        hit.secondPoint = {hit.contact.x, hit.contact.y, hit.contact.z + 1.0f, 0.0f};
        hit.contactAgain = hit.contact;
        hit.strength = 1.0f;
        hit.falloff = 0.25f;
        g_hitTaken = g_model->boneEffects->OfferHit(hit);
    }
    g_model->SetPosition(float(g_stepped + 1), 0.0f, 0.0f); // a moved root makes the matrix update run the bones
    g_model->UpdateMatrices(nullptr, true);
    Matrix44 chest;
    g_model->GetNodeMatrix44ByName(chest, "CHEST", false);
    g_chestSwayed = g_chestSwayed || chest.m[1][1] < 0.999f;
    Matrix44 hair;
    g_model->GetNodeMatrix44ByName(hair, "HAIR1", true);
    g_hairSwung = g_hairSwung || RowDot(hair, g_hairBefore, 1) < 0.999f;
    ++g_stepped;
    Report();
    return on;
}

class ProgramBodyDynamicsRun : public ProgramRun {
protected:
    void WriteGameData()
    {
        Bytes descriptions;
        for (const auto& [type, item] :
             {std::pair{1, "legParams"}, {2, "lookParams"}, {3, "turnParams"}, {4, "tiltParams"}, {8, "swayParams"},
              {100, "hairParams"}, {101, "capeParams"}}) {
            AppendU32(descriptions, uint32_t(type), true);
            const std::string field = DynParamField(item, 0);
            Append(descriptions, Bytes(field.begin(), field.end()));
        }
        LookAtParamRecord look;
        look.chainItem = "headChain";
        TurnParamRecord turn;
        turn.startNode = "HAND";
        turn.followName = "GRIP";
        turn.chainItem = "armChain";
        TiltParamRecord tilt;
        tilt.legNode[0] = tilt.legNode[1] = "KNEE";
        tilt.jointItem = "skirtChain";
        tilt.sub0Item = "skirtChain";
        tilt.sub0Record = 1;
        SwayParamRecord sway;
        sway.chainItem = "chestChain";
        ChainBodyParamRecord hair;
        hair.startNode = "HAIR0";
        hair.nodeCount = 3;
        SheetBodyParamRecord cape;
        cape.nodeCount = 3;
        const std::string keys = "exact LEGS01 legs\n";
        GdPackWriter pack;
        CameraTableWriter::AddEverySituationTables(pack)
            .Add("boneEffectKeys.txt", Bytes(keys.begin(), keys.end()))
            .Add("boneEffectManagerData_legs.gd", descriptions)
            .Add("legParams.gd", LimbParamRecord().Build())
            .Add("lookParams.gd", look.Build())
            .Add("turnParams.gd", turn.Build())
            .Add("tiltParams.gd", tilt.Build())
            .Add("swayParams.gd", sway.Build())
            .Add("hairParams.gd", hair.Build())
            .Add("capeParams.gd", cape.Build())
            .Add("strandDesc.gd", DynControllerTable({DynControllerDesc()}))
            .Add("strandNames.gd", DynStrandTable({"CL0", "CR0"}))
            .Add("legChain.gd", DynChainTable({{"FOOT"}, {"null"}, {"null"}}))
            .Add("headChain.gd", DynChainTable({{"HEAD"}, {"null"}}))
            .Add("armChain.gd", DynChainTable({{"HAND"}, {"null"}}))
            .Add("skirtChain.gd", DynChainTable({{"SKIRT"}, {"FLAP"}}))
            .Add("chestChain.gd", DynChainTable({{"CHEST", 0, 1.0f, {30.0f, 30.0f, 30.0f, 30.0f}}}));
        VfsWriter data;
        AddGameStartDataWithPack(data, pack);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramBodyDynamicsRun, AModelsTableGetsWorkingLimbLookAtTurnTiltSwayAndStrandBodiesFromTheProgram)
{
    WriteGameData();
    g_bodiesReportPath = folder.Path("report.txt");
    g_bodiesGame = GameMainHooks();
    GameHookTable hooks = g_bodiesGame;
    hooks.init = BodiesInit;
    hooks.tick = BodiesTick;
    ASSERT_EQ(Wait(StartWithHooks(60, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    ASSERT_EQ(ReportOne(report, "stepped"), std::to_string(kSteppedFrames)) << report;
    EXPECT_EQ(ReportOne(report, "kinds"), "1 2 3 4 8 100 101") << report;
    EXPECT_EQ(ReportOne(report, "limb"), "1 1 probes-along-leg") << "the manager plants the legs at set-up";
    EXPECT_EQ(ReportOne(report, "look"), "1 1 head-turned");
    EXPECT_EQ(ReportOne(report, "turn"), "1 1 moving grip-follows");
    EXPECT_EQ(ReportOne(report, "tilt"), "1 1 1 still") << "no stage, no contact: the skirt hangs as animated";
    EXPECT_EQ(ReportOne(report, "sway"), "1 1 chest-swayed") << "the offered hit was taken and swayed the chest";
    // Switched off 12 frames before the end: 1 - (12 / 60) / 0.65 of the effect is left.
    EXPECT_EQ(ReportOne(report, "hair"), "2 69 swung -40") << "the manager's push waited at the hair's first node";
    EXPECT_EQ(ReportOne(report, "cape"), "2 2 69");
}

// --- the story characters' hair tuning ---

std::string g_hairReportPath;
GameHookTable g_hairGame;
bool g_hairModelsMade = false;

// A head with five hanging strands of two nodes each, tip first: the chains' start nodes.
Model* MakeHairModel()
{
    std::vector<Gm2Writer::Node> strands;
    float x = -2.0f;
    for (const char* tip : {"HAIRSLF", "HAIRSRF", "HAIRBLF", "HAIRBD", "SKIRTA"}) {
        const std::string upper = std::string(tip).substr(4) + "1";
        strands.push_back(NodeAt(upper.c_str(), x, -1, 0, {NodeAt(tip, 0, -1, 0)}));
        x += 1.0f;
    }
    Gm2Writer writer;
    writer.materials.resize(1);
    writer.materials[0].name = "M";
    writer.roots = {NodeAt("ROOT", 0, 0, 0, {NodeAt("HEAD", 0, 10, 0, strands)})};
    return ModelOfWriter(writer);
}

// One line per chain the model has of those named: its plane pair (the bone plane's axis code, distance
// and turn, node 0's own plane and range), or its leg planes (thigh and knee distances) and floor.
void ReportHair(std::ofstream& out, const char* typeName, Model* model)
{
    BoneEffectManager* manager = model != nullptr ? model->boneEffects : nullptr;
    if (manager == nullptr) {
        out << typeName << " none\n";
        return;
    }
    out << std::fixed << std::setprecision(2);
    for (const char* name : {"hairSLF", "hairSRF", "hairBLF", "hairBD", "skirtA"}) {
        DynObject* found = manager->Controllers().FindChainByName(name);
        auto* chain = found != nullptr ? dynamic_cast<DynControllerChain*>(found) : nullptr;
        if (chain == nullptr)
            continue;
        out << typeName << " " << name;
        if (auto* pair = dynamic_cast<DynPlanePair*>(chain->Operators().FindByKind(DynPlanePair::kKind))) {
            const DynPlanePair::NodeRecord* r = pair->Record(0);
            out << " pair " << pair->boneAxisCodes[0] << " " << pair->distance2 << " " << pair->boneTurns[0].y << " "
                << int(r->side1) << " ";
            if (r->upper > 1e30f)
                out << "free";
            else
                out << r->lower + 0.0f << ".." << r->upper + 0.0f;
        }
        if (auto* legs = dynamic_cast<DynLegPlanes*>(chain->Operators().FindByKind(DynLegPlanes::kKind)))
            out << " legs " << legs->planes[0][0].distance << " " << legs->planes[1][2].distance;
        if (auto* floor = dynamic_cast<DynFloor*>(chain->Operators().FindByKind(DynFloor::kFloorKind)))
            out << " floor " << floor->height;
        out << "\n";
    }
}

bool HairInit()
{
    return g_hairGame.init();
}

bool HairTick()
{
    const bool on = g_hairGame.tick();
    if (GdPackInstance == nullptr || g_hairModelsMade)
        return on;
    g_hairModelsMade = true;
    std::ofstream out(g_hairReportPath, std::ios::trunc);
    for (const char* typeName : {"HEROA", "HEROB", "HEROC"}) {
        Model* model = MakeHairModel();
        if (model != nullptr)
            model->SetModelType(typeName);
        ReportHair(out, typeName, model);
    }
    return on;
}

class ProgramHairTuningRun : public ProgramRun {
protected:
    static Bytes Descriptions(std::initializer_list<const char*> items)
    {
        Bytes out;
        for (const char* item : items) {
            AppendU32(out, 100, true);
            const std::string field = DynParamField(item, 0);
            Append(out, Bytes(field.begin(), field.end()));
        }
        return out;
    }
    // A chain hanging from tip with a plane pair on HEAD (node planes and the bone plane on, distances 0.5
    // and 0.2, no flip).
    static Bytes PairChain(const char* tip)
    {
        ChainBodyParamRecord chain;
        chain.startNode = tip;
        chain.nodeCount = 3;
        chain.operatorType = 17;
        chain.operatorNameA = "HEAD";
        chain.operatorC = 10;
        chain.operatorD = 3;
        chain.operatorValues[0] = -1.0f;
        chain.operatorValues[1] = 0.5f;
        chain.operatorValues[2] = 0.2f;
        return chain.Build();
    }

    void WriteGameData()
    {
        // A skirt of group 14: leg planes of side code 2 at distance 0.5, then a floor at 0.
        ChainBodyParamRecord skirt;
        skirt.id = 14;
        skirt.startNode = "skirtA";
        skirt.nodeCount = 3;
        skirt.operatorType = 28;
        skirt.operatorC = 2;
        skirt.operatorD = 2;
        skirt.operatorValues[1] = 0.5f;
        const std::string keys = "exact HEROA storya\nexact HEROB storyb\nexact HEROC plain\n"
                                 "tuned a storya\ntuned b storyb\n";
        GdPackWriter pack;
        CameraTableWriter::AddEverySituationTables(pack)
            .Add("boneEffectKeys.txt", Bytes(keys.begin(), keys.end()))
            .Add("boneEffectManagerData_storya.gd", Descriptions({"slfParams", "srfParams", "blfParams"}))
            .Add("boneEffectManagerData_storyb.gd", Descriptions({"bdParams", "skirtParams"}))
            .Add("boneEffectManagerData_plain.gd", Descriptions({"slfParams", "skirtParams"}))
            .Add("slfParams.gd", PairChain("hairSLF"))
            .Add("srfParams.gd", PairChain("hairSRF"))
            .Add("blfParams.gd", PairChain("hairBLF"))
            .Add("bdParams.gd", PairChain("hairBD"))
            .Add("skirtParams.gd", skirt.Build())
            .Add("strandDesc.gd", DynControllerTable({DynControllerDesc()}));
        VfsWriter data;
        AddGameStartDataWithPack(data, pack);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramHairTuningRun, TheKeyTablesStoryCharactersGetTheirHairTunedOnTheProgramsChains)
{
    WriteGameData();
    g_hairReportPath = folder.Path("hair.txt");
    g_hairGame = GameMainHooks();
    GameHookTable hooks = g_hairGame;
    hooks.init = HairInit;
    hooks.tick = HairTick;
    // Frames enough for the global archive, with the data pack, to come in on the resource loop.
    ASSERT_EQ(Wait(StartWithHooks(60, hooks)), 0);
    const std::string report = folder.Read("hair.txt");
    ASSERT_FALSE(report.empty()) << "the data pack never came";
    // Effect name A: the back hair hangs at -15 degrees, the side hair at 24 degrees, each side kept to
    // its own half; every pull from the bone plane alone (node planes off) in axis code 9.
    EXPECT_EQ(ReportOne(report, "HEROA hairSLF"), "pair 9 -1.40 0.42 0 -10000.00..0.00") << report;
    EXPECT_EQ(ReportOne(report, "HEROA hairSRF"), "pair 9 -1.40 0.42 0 0.00..10000.00") << report;
    EXPECT_EQ(ReportOne(report, "HEROA hairBLF"), "pair 9 -1.35 -0.26 0 free") << report;
    // Effect name B: the single back hair at -12 degrees; the group-14 skirt's limits by its side code 2
    // (the second value) and its floor at 0.2.
    EXPECT_EQ(ReportOne(report, "HEROB hairBD"), "pair 9 -1.35 -0.21 0 free") << report;
    EXPECT_EQ(ReportOne(report, "HEROB skirtA"), "legs -1.30 -1.30 floor 0.20") << report;
    // A character the table does not name keeps its data's values.
    EXPECT_EQ(ReportOne(report, "HEROC hairSLF"), "pair 0 0.20 0.00 1 free") << report;
    EXPECT_EQ(ReportOne(report, "HEROC skirtA"), "legs 0.50 0.50 floor 0.00") << report;
}

} // namespace
