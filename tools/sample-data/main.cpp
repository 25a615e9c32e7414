// Writes the sample game: the two data archives a folder needs for the program to boot, show its logo,
// opening and title, start a new game and play one small stage. Everything in them is made up here through
// the same format writers the tests build their fixtures with; no item is taken from anywhere else.
//
//   sample-data FOLDER     writes FOLDER/data.vfs and FOLDER/world.vfs (the folder is made when missing)
//
// Exit code 0 when both archives were written, 1 on a bad command line, 2 when a file could not be written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BossStage.h"
#include "FightAreas.h"
#include "FontIcons.h"
#include "GruntMotions.h"
#include "HudImages.h"
#include "MotelRoom.h"
#include "PlaceMarks.h"
#include "PlayerBody.h"
#include "QuietAreas.h"
#include "SampleCamera.h"
#include "SampleImages.h"
#include "SampleJob.h"
#include "SampleMaps.h"
#include "SampleParts.h"
#include "SavePoint.h"
#include "StartPoints.h"
#include "SampleSky.h"
#include "WallCameraAreas.h"
#include "game2/system/sysmes/SysFont.h"
#include "support/DxWriter.h"
#include "support/Ga2Writer.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/LzWriter.h"
#include "support/RbnkWriter.h"
#include "support/RsarWriter.h"
#include "support/RseqWriter.h"
#include "support/RstmWriter.h"
#include "support/ScriptAssembler.h"
#include "support/VfsWriter.h"
#include "support/WaveFileWriter.h"
#include "support/WebmWriter.h"
#include "support/WsdFileWriter.h"
#include "support/game2/DemoSceneFiles.h"
#include "support/game2/GruntDefinitionsWriter.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/SampleGameNames.h"
#include "support/ravav/CharacterListWriter.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

constexpr uint8_t kShadowColour[3] = {0, 0, 0};

// A list of one table of small texture images under the given names.
Bytes TextureList(const char* table, const std::vector<std::string>& names)
{
    RslWriter textures = Nested();
    for (const std::string& name : names)
        textures.Item(name, Gct0Writer().Build());
    return RslWriter().Table(table, textures).Build(true);
}

// A system font's atlas: each glyph the game's font layout places, white on clear, its 5 x 7 pattern
// stretched into its cell (a texel of the cell's width and two of its height kept clear around it, so that
// every letter of a font stands on one line at one size), and the pictures of the menus and the pad's
// buttons. Signs the sample does not use stay clear.
Bytes FontAtlas(int32_t font)
{
    constexpr uint16_t kWidth = 512, kHeight = 512;
    static_assert(kHeight >= kFontIconsBottom);
    std::vector<uint8_t> alpha(size_t(kWidth) * kHeight, 0);
    for (const Glyph& glyph : kGlyphs) {
        const SysRect cell = SysGlyphRect(uint8_t(glyph.c), font, kWidth, kHeight);
        const int sx = std::max(1, (int(cell.w) - 2) / 5), sy = std::max(1, (int(cell.h) - 4) / 7);
        const int left = int(cell.x) + (int(cell.w) - 5 * sx) / 2, top = int(cell.y) + (int(cell.h) - 7 * sy) / 2;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if ((glyph.rows[row] >> (4 - column)) & 1)
                    for (int y = 0; y < sy; ++y)
                        for (int x = 0; x < sx; ++x)
                            alpha[size_t(top + row * sy + y) * kWidth + size_t(left + column * sx + x)] = 0xFF;
    }
    DrawFontIcons(alpha, kWidth, kHeight, font);
    return RgbaImage(kWidth, kHeight, [&alpha](int x, int y) {
        return std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, alpha[size_t(y) * kWidth + size_t(x)]};
    });
}

// The global archive: the player camera's tables, the images the start-up and the characters' effects bind,
// the fonts and the in-game interface's lists.
std::string GlobalArchive()
{
    GdPackWriter pack;
    AddSampleCameraTables(pack);
    RslWriter status = Nested(), slot = Nested();
    status = HudStatusImages();
    slot.Item("R0", Gct0Writer().Build());
    RslWriter tapes = Nested(), system = Nested();
    for (const char* name : {"T0", "T1", "T2"})
        tapes.Item(name, Gct0Writer().Build());
    for (const char* name : {"S0", "S1", "S2", "S3"})
        system.Item(name, Gct0Writer().Build());
    DxWriter global;
    global.root.children = {
        DxWriter::File("gd_pack.pc", pack.Build()),
        // The characters' drop shadow: a soft dark disc on the ground under each foot.
        DxWriter::File("footShadow.BIN", RoundImage(kShadowColour, 150)),
        DxWriter::File("2x_ci_skip01_x.BIN", Gct0Writer().Build()),
        DxWriter::Dir("Effect", {DxWriter::File("HF_Hart.BIN", Gct0Writer().Build()),
                                 DxWriter::File("SwordLaser.BIN", GlowImage()),
                                 DxWriter::File("ho_explosion03.BIN", GlowImage()),
                                 DxWriter::File("HumanTorch2.BIN", Gct0Writer().Build())}),
        DxWriter::Dir("Interface", {DxWriter::File("font_r01_x.BIN", FontAtlas(0)),
                                    DxWriter::File("font_s01.BIN", FontAtlas(1)),
                                    DxWriter::File("font_s02.BIN", FontAtlas(2))}),
        DxWriter::Dir("OskaGlobal",
                      {DxWriter::File("KEYGUIDE.RSL", TextureList("TEXTURE", {"K0", "K1", "K2"})),
                       DxWriter::File("BATTLEICON.RSL", TextureList("TEXTURE", {"G0", "G1", "G2", "G3"})),
                       DxWriter::File("SCR_STATUS.RSL",
                                      RslWriter()
                                          .Table("TEXTURE", status)
                                          .Table("SLOT", slot)
                                          .Table("MAP_TEXTURE_COMMON", sample_maps::CommonMapImages())
                                          .Item("ExpWindow_DATA", KeyHelpFrameImage())
                                          .Build(true)),
                       DxWriter::File("TALK.RSL", RslWriter().Table("TAPE", tapes).Table("SYSTEM", system).Build(true))}),
        DxWriter::Dir("tutorial", {DxWriter::File("tut_line01.BIN", Gct0Writer().Build())})};
    return PackedGlobalArchive(global);
}

// A playable character: its list of common motions (the player's state machine plays them by index) and its
// motion sets' lists.
void AddCharacter(VfsWriter& data, const sample_game::Character& character)
{
    const MotionMoveOf moveOf = [&character](const std::string& name) -> std::array<int16_t, 3> {
        for (int32_t walk : sample_game::kWalkMotions)
            if (name == sample_game::MotionName(character.code, walk))
                return {0, 0, sample_game::kWalkMove};
        return {0, 0, 0};
    };
    // Each motion keys the figure's limbs by its number, which its item name carries after the code.
    const MotionBytesOf motionOf = [&character, &moveOf](const std::string& name) {
        return PlayerMotion(std::stoi(name.substr(std::strlen(character.code), 4)), moveOf(name));
    };
    std::vector<std::string> common;
    for (int32_t i = 0; i < sample_game::kCommonMotions; ++i)
        common.push_back(sample_game::MotionName(character.code, i));
    data.AddFile(std::string("CHR/") + character.code + "001.rsl",
                 Text(CharacterListOf(PlayerBodyModel(), common, true, moveOf, motionOf)));
    for (const char* setList : character.setLists) {
        if (setList == nullptr)
            continue;
        std::vector<std::string> set;
        for (int32_t i = 0; i < sample_game::kSetMotions; ++i)
            set.push_back(sample_game::MotionName(character.code, 1000 + i));
        data.AddFile(setList, Text(SetMotionListBytes(set, moveOf, motionOf, BladeTrailImage())));
    }
}

// The weapons, each the figure's sword, and the hero's seven costume parts, their textures in the
// body's colour (the head's part puts its texture on the body model).
void AddEquipment(VfsWriter& data)
{
    for (const char* name : sample_game::kWeapons)
        data.AddFile(name, Text(SwordModel().Build(false)));
    for (const char* part : {"G", "J", "S", "P", "B", "T", "H"}) {
        data.AddFile(std::string("CHR/KEL") + part + "0000.BIN", Text(SolidImage(sample_game::kBodyColour)));
        Gm2Writer costume;
        Gm2Writer::Node node;
        node.name = std::string("PART_") + part;
        costume.roots = {node};
        data.AddFile(std::string("CHR/KEL") + part + "00.GM2", Text(costume.Build(false)));
    }
}

// The title screen's and the first title's lists: their images (the logo, its alternate, the menu frame's
// sheet and the strip below it) one colour each, in the order the title screens take them; the title's also
// holds the resources of its load menu ("SAVEROAD_RSL", whose first entry is the menu's table: its images).
std::string TitleList(int32_t images, bool withLoadMenu)
{
    RslWriter textures = Nested();
    for (int32_t i = 0; i < images; ++i)
        textures.Item("T" + std::to_string(i) + ".BIN", SolidImage(sample_game::kTitleColours[i % 4]));
    RslWriter list;
    list.Table("TITLE_TEX", textures);
    if (withLoadMenu)
        list.Table("SAVEROAD_RSL", Nested().Table("LOADMENU", Nested().Table("TEXPAPER", sample_save_point::SaveMenuImages())));
    return Text(list.Build(true));
}

// The stage's grunts: the common motions of group A, the pipe kind's motions and the model of NPC 0 with the
// two bodies its death may cut; further NPC resource lists follow it as NPC 1 onward.
RslWriter GruntDefinitions(const std::vector<Bytes>& furtherNpcs = {})
{
    // Each grunt a box of its own colour, the node its motions move.
    Gm2Writer model;
    model.textures = {SolidTexture("Z", sample_game::kGruntColour)};
    model.materials.resize(1);
    model.materials[0].name = "Z";
    model.materials[0].layers[0].texture = 0;
    Gm2Writer::Node body;
    body.name = "A";
    MakeBox(body, sample_game::kGruntHalfWidth, sample_game::kGruntHeight);
    model.roots = {body};
    std::vector<Bytes> npcs = {grunt_definitions::NpcResources(model)};
    npcs.insert(npcs.end(), furtherNpcs.begin(), furtherNpcs.end());
    return grunt_definitions::Definitions(
        {{"ZAKOCMNMOT_A", GruntCommonMotionList()}, {"ZAKOPIPEMOT", GruntPipeMotionList()}}, npcs);
}

// The stage's script: its set-up gives the player the pad, puts it at the start a retry asks for
// (StartPoints.cpp), starts the music and the ambience, places the two
// grunts (pipe grunts of NPC 0, made at once), the battle's area around the player's start, an event area
// aside, whose entry marks the stage's event bit, the job's area (SampleJob.cpp), the fight's areas behind
// the start (FightAreas.cpp) and the exit to the boss's arena (BossStage.cpp) to the right; it marks the combat lesson ended and ends asking for the screen's fade-in once the stage is loaded. Standing in the battle's area draws the player's
// sword: the draw's show waits at its pause until the script lets it go on, then for the pad to light the blade.
Bytes StageScript()
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    constexpr uint16_t kSetPcOperate = 0, kSetNpcInitDat = 1, kEventArea = 2, kSetEventBit = 3, kBgmPlay = 4,
                       kSoundPlay = 5, kWaitVsync = 6, kCallDraw = 7, kDrawPaused = 8, kResumeDraw = 9,
                       kFadeIn = 10;
    ScriptAssembler program;
    program.AddImport("SetPcOperate", I, {I});
    program.AddImport("SetNpcInitDat", I, {I, I, I, F, F, F, F, I});
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    program.AddImport("SetEventBit", I, {I});
    program.AddImport("BgmPlay", I, {I});
    program.AddImport("SoundPlay", I, {I, I});
    program.AddImport("WaitVsync", I, {I});
    program.AddImport("CallDemoBattou", I, {});
    program.AddImport("TestPauseCallDemoBattou", I, {});
    program.AddImport("ResumeCallDemoBattou", I, {});
    program.AddImport("FadeIn", I, {I});
    program.AddImport("SetStage2", I, {S, I});
    constexpr uint16_t kSetStage2 = 11;
    const uint16_t reached = program.AddString("AreaReached");
    const uint16_t battle = program.AddString("BattleStart");
    // Areas of kind 1 start their function as soon as the player stands in them; kind 0 waits for the
    // action button. Both are used once.
    constexpr int32_t kOnEntry = 1, kOnButton = 0, kOnce = 1;
    ScriptCode& setUp = program.AddFunction("StageSetUp", I, {I, I, I}).code;
    setUp.Int32(1).CallImport(kSetPcOperate).EndStatement();
    sample_start_points::AddStartPoints(program, setUp);
    setUp.Int32(sample_game::kMusicStream).CallImport(kBgmPlay).EndStatement();
    setUp.Int32(sample_game::kAmbienceSequence).Int32(0).CallImport(kSoundPlay).EndStatement();
    for (const sample_game::Grunt& grunt : sample_game::kGrunts)
        setUp.Int32(0).Int32(sample_game::kGruntKind).Int32(1).Float(grunt.x).Float(0.0f).Float(grunt.z)
            .Float(grunt.yaw).Int32(1).CallImport(kSetNpcInitDat).EndStatement();
    setUp.Float(sample_game::kBattleArea.x).Float(0.0f).Float(sample_game::kBattleArea.z)
        .Float(sample_game::kBattleAreaRadius).Int32(kOnEntry).Int32(kOnce).String(battle).CallImport(kEventArea)
        .EndStatement();
    setUp.Float(sample_game::kEventArea.x).Float(0.0f).Float(sample_game::kEventArea.z)
        .Float(sample_game::kEventAreaRadius).Int32(kOnButton).Int32(kOnce).String(reached).CallImport(kEventArea)
        .EndStatement();
    sample_job::AddJobArea(program, setUp);
    sample_fight::AddFightAreas(program, setUp);
    sample_quiet::AddQuietAreas(program, setUp);
    // The exit to the boss's arena: walking into it changes the stage.
    const uint16_t toArena = program.AddString("ToBossArena"), arena = program.AddString(sample_game::kBossStage);
    setUp.Float(sample_game::kExitArea.x).Float(0.0f).Float(sample_game::kExitArea.z)
        .Float(sample_game::kExitAreaRadius).Int32(kOnEntry).Int32(kOnce).String(toArena).CallImport(kEventArea)
        .EndStatement();
    sample_motel_room::AddDoor(program, setUp, {kWaitVsync, kEventArea, kSetStage2});
    // The sample teaches nothing: its story is past the combat lesson, so the stage's lesson hint never opens a
    // window (whose list the sample does not hold) over the player's play.
    setUp.Int32(sample_game::kLessonDoneBit).CallImport(kSetEventBit).EndStatement();
    sample_save_point::AddToScript(program, setUp, kWaitVsync);
    WriteFadeInOnceLoaded(program, setUp, kWaitVsync, kFadeIn);
    setUp.Return();
    program.AddFunction("AreaReached", I, {I}).code.Int32(sample_game::kEventAreaBit).CallImport(kSetEventBit)
        .EndStatement().Return();
    WriteSwordDraw(program.AddFunction("BattleStart", I, {I}).code,
                   {kWaitVsync, kCallDraw, kDrawPaused, kResumeDraw});
    // Asks for the arena at its start point 0 until the stage manager takes the change (it refuses one while
    // another change or a fade runs).
    ScriptCode& leave = program.AddFunction("ToBossArena", I, {I}).code;
    const uint32_t again = leave.Here();
    leave.Int32(0).CallImport(kWaitVsync).EndStatement();
    leave.String(arena).Int32(0).CallImport(kSetStage2).Skip().JumpTo(again);
    leave.Return();
    return program.Build();
}

// A triangle of the collision mesh, wound so that it faces along the given normal (the side it stops).
GclfWriter::MeshTriangle Facing(Vec3 a, Vec3 b, Vec3 c, Vec3 normal)
{
    GclfWriter::MeshTriangle triangle{a, b, c};
    const Plane plane = GclfWriter::FacingPlane(triangle);
    if (plane.normal.x * normal.x + plane.normal.y * normal.y + plane.normal.z * normal.z < 0.0f)
        std::swap(triangle.b, triangle.c);
    return triangle;
}

// The stage's collision: the floor, a square at height 0, and the four walls around it, facing in, this
// high. Each pair of triangles is one node of the plane tree, every further node the front child of the one
// before: the inside of the stage lies in front of every face.
Bytes StageCollision(float h)
{
    const float w = sample_game::kFloorHalfWidth;
    std::vector<GclfWriter::MeshTriangle> triangles = {
        Facing({-w, 0, -w}, {w, 0, -w}, {-w, 0, w}, {0, 1, 0}), Facing({w, 0, -w}, {w, 0, w}, {-w, 0, w}, {0, 1, 0})};
    // Each wall by its inward normal: the corners of its side of the square.
    const struct {
        Vec3 from, to, normal;
    } walls[4] = {{{w, 0, -w}, {w, 0, w}, {-1, 0, 0}},
                  {{-w, 0, -w}, {-w, 0, w}, {1, 0, 0}},
                  {{-w, 0, w}, {w, 0, w}, {0, 0, -1}},
                  {{-w, 0, -w}, {w, 0, -w}, {0, 0, 1}}};
    for (const auto& wall : walls) {
        const Vec3 fromTop = {wall.from.x, h, wall.from.z}, toTop = {wall.to.x, h, wall.to.z};
        triangles.push_back(Facing(wall.from, wall.to, fromTop, wall.normal));
        triangles.push_back(Facing(wall.to, toTop, fromTop, wall.normal));
    }
    GclfWriter collision;
    collision.groups = {{"STG", true}};
    GclfWriter::Node mesh;
    mesh.name = "STAGE";
    mesh.type = kGclfMesh;
    mesh.mesh.triangles = triangles;
    mesh.mesh.tree.resize(triangles.size() / 2);
    for (size_t i = 0; i < triangles.size(); ++i)
        mesh.mesh.tree[i / 2].triangles.push_back(int(i));
    for (size_t n = 1; n < mesh.mesh.tree.size(); ++n)
        mesh.mesh.tree[n - 1].front = int(n);
    collision.nodes = {mesh};
    return collision.Build();
}

// The stage's model table: one drawable ground model with its camera areas and its lights, its sky, its
// two collisions, its draw parameters and a navigation graph. The boss's arena stands on the same ground; only
// the first stage marks its areas (placeMarks).
RslWriter StageModelTable(bool placeMarks)
{
    Gm2Writer model;
    model.textures = {SolidTexture("GROUND", sample_game::kGroundColour)};
    model.materials.resize(1);
    model.materials[0].name = "GROUND";
    model.materials[0].layers[0].texture = 0;
    const float w = sample_game::kFloorHalfWidth;
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    ground.positions = {-w, 0, -w, w, 0, -w, -w, 0, w, w, 0, w};
    ground.boxHalf[0] = ground.boxHalf[2] = w;
    ground.meshes = {FacesMesh({{{0, 1, 2, 3}, {0, 64, 0}}}, 4)};
    // The walls the collision holds, drawn in their own colour, each facing the stage's inside.
    model.textures.push_back(SolidTexture("WALL", sample_game::kWallColour));
    model.materials.resize(2);
    model.materials[1].name = "WALL";
    model.materials[1].layers[0].texture = 1;
    const float h = sample_game::kWallHeight;
    Gm2Writer::Node walls;
    walls.name = "WALL";
    walls.positions = {-w, 0, -w, w, 0, -w, -w, 0, w, w, 0, w, -w, h, -w, w, h, -w, -w, h, w, w, h, w};
    walls.boxCentre[1] = h / 2;
    walls.boxHalf[0] = walls.boxHalf[2] = w;
    walls.boxHalf[1] = h / 2;
    walls.meshes = {FacesMesh({{{4, 5, 0, 1}, {0, 0, 64}},
                               {{6, 7, 2, 3}, {0, 0, -64}},
                               {{4, 6, 0, 2}, {64, 0, 0}},
                               {{5, 7, 1, 3}, {-64, 0, 0}}},
                              8)};
    walls.meshes[0].material = 1;
    // A camera area of no size at the player's start, where it holds the camera's look level while the
    // player stands within a few units of it (the pictures of the start are taken so).
    Gm2Writer::Node area;
    area.name = "CAMAREA0";
    // A warm light from above and ahead, and a cool ambient one.
    Gm2Writer::Node sun;
    sun.name = "DIR_LG00";
    sun.rotation[0] = 0.8f;
    sun.light = Gm2Writer::Light{};
    std::copy(std::begin(sample_game::kSunColour), std::end(sample_game::kSunColour), sun.light->rgb);
    Gm2Writer::Node ambient;
    ambient.name = "AMB_LG00";
    ambient.light = Gm2Writer::Light{};
    std::copy(std::begin(sample_game::kAmbientColour), std::end(sample_game::kAmbientColour), ambient.light->rgb);
    // A few crates about the floor, out of the way of the fight (they carry no collision).
    model.textures.push_back(SolidTexture("CRATE", sample_game::kCrateColour));
    model.materials.resize(3);
    model.materials[2].name = "CRATE";
    model.materials[2].layers[0].texture = 2;
    std::vector<Gm2Writer::Node> crates;
    for (const sample_game::Point& at : sample_game::kCrates) {
        Gm2Writer::Node crate;
        crate.name = "CRATE" + std::to_string(crates.size());
        crate.translation[0] = at.x;
        crate.translation[2] = at.z;
        MakeBox(crate, sample_game::kCrateHalfWidth, 2 * sample_game::kCrateHalfWidth);
        crate.meshes[0].material = 2;
        crates.push_back(crate);
    }
    model.roots = {ground, walls, area, sun, ambient, sample_maps::MapCentre()};
    const std::vector<Gm2Writer::Node> cameraAreas = sample_wall_camera::WallCameraAreas();
    model.roots.insert(model.roots.end(), cameraAreas.begin(), cameraAreas.end());
    model.roots.insert(model.roots.end(), crates.begin(), crates.end());
    // The save point: a flat pad of its own colour where the player kneels, a post behind it to find it by.
    model.textures.push_back(SolidTexture("SAVEPT", sample_game::kSavePointColour));
    model.materials.push_back(model.materials[0]);
    model.materials.back().name = "SAVEPT";
    model.materials.back().layers[0].texture = int(model.textures.size() - 1);
    // Square to the stage's walls, however the kneeling player is turned.
    Gm2Writer::Node pad = sample_save_point::KneelNode();
    pad.rotation[1] = 0.0f;
    Gm2Writer::Node post = pad;
    pad.name = "SAVEPAD";
    MakeBox(pad, sample_game::kSavePadHalfWidth, 0.2f);
    post.name = "SAVEPOST";
    post.translation[2] -= sample_game::kSavePadHalfWidth;
    MakeBox(post, sample_game::kSavePostHalfWidth, sample_game::kSavePostHeight);
    pad.meshes[0].material = post.meshes[0].material = int(model.materials.size() - 1);
    model.roots.insert(model.roots.end(), {pad, post, sample_save_point::KneelNode()});
    if (placeMarks)
        sample_place_marks::AddPlaceMarks(model);
    RslWriter modelTable = Nested();
    modelTable.Item(std::string(sample_game::kStage) + ".GM2", model.Build(true));
    const std::string parameters = "#FAR_BLOOM_ENABLE 0 #BACK_COLOR " + std::to_string(sample_game::kBackColour[0]) +
                                   " " + std::to_string(sample_game::kBackColour[1]) + " " +
                                   std::to_string(sample_game::kBackColour[2]) + " #EOF";
    modelTable.Table("FARBLOOMMODEL", Nested().Item("SKY.GM2", SkyModel().Build(true)));
    modelTable.Table("PARAM", Nested().Item("PARAM.TXT", Bytes(parameters.begin(), parameters.end())));
    NavGraphImageWriter graph;
    graph.Node({-20, 0, 0}, {1});
    graph.Node({0, 0, 20}, {2});
    graph.Node({20, 0, 0});
    modelTable.Table("PATHFIND", Nested().Item("GRAPH0", graph.Build()));
    modelTable.Table("GCL", Nested().Item("STAGE.GCL", StageCollision(sample_game::kWallHeight)));
    // The same floor and walls as the character collision, which the camera's sight and the line tests of
    // the grunts and the areas see (they pass through the walls' collision): without it the camera backs
    // out through a wall behind the player. Its walls rise above any height the camera's eye reaches, since
    // the follow camera looks down from above the drawn walls' top: held lower, an eye backed against a wall
    // passes over it and out of the stage.
    modelTable.Table("NCC", Nested().Item("STAGE.NCC", StageCollision(sample_game::kCameraWallHeight)));
    return modelTable;
}

// The first stage of a new game: its model table, the grunts' definitions and its script, LZ-packed as
// stages are stored.
std::string Stage()
{
    RslWriter list;
    list.Table("MODEL", StageModelTable(true)).Table("NPCRSL", GruntDefinitions());
    // The stage's snowfall (its stage number has one) draws its flakes with this image: a round flake, so that
    // one falling past the camera is a soft blur, not a square.
    list.Table("EFFECT", Nested().Item("snow01.BIN", RoundImage(sample_game::kSnowColour, 255)));
    list.Table("EVENT", Nested().Item("EVENT.SCR", StageScript()));
    list.Table("SAVERSL", sample_save_point::SceneResources());
    list.Table("MAP", sample_maps::StageMap(true));
    return Text(LzWriter::Compress(list.Build(true), 0xFE));
}

// The opening cut-scene: a camera take whose "TITLE" event track shows the press-a-button title.
void AddOpeningCutscene(VfsWriter& data)
{
    DemoSceneFiles scene;
    scene.models.clear();
    scene.extraListItems = {"KELOFF"};
    scene.length = sample_game::kOpeningLength;
    scene.keyEventSwitches = {"TITLE"};
    data.AddFile(std::string("DEMO/P") + sample_game::kOpeningCutscene + ".BIN",
                 Text(LzWriter::Compress(scene.List(), 0xFE)));
    data.AddFile(std::string("DEMO/A") + sample_game::kOpeningCutscene + "0.BIN",
                 Text(LzWriter::Compress(scene.Part(), 0xFE)));
}

// The stage's music: half a second of a low hum, looping.
std::string MusicStream()
{
    RstmLayout layout;
    layout.format = 1;
    layout.loop = true;
    const RstmImage image = WriteRstm(layout);
    return std::string(image.bytes.begin(), image.bytes.end());
}

// The sound archive: its resident group holds a sequence with its bank and the bank's wave, and the two
// wave sounds' file with their samples; the stream lies outside in its own file.
std::string SoundArchive()
{
    RsarWriter archive;
    RsarWriter::Sound swing;
    swing.label = "SE_SWING";
    swing.kind = 3;
    swing.fileId = 2;
    swing.waveIndex = 0;
    RsarWriter::Sound step = swing;
    step.label = "SE_STEP";
    step.waveIndex = 1;
    RsarWriter::Sound ambience;
    ambience.label = "SEQ_AMBIENCE";
    ambience.fileId = 0;
    ambience.seqBankId = 0;
    RsarWriter::Sound music;
    music.label = "STRM_MUSIC";
    music.kind = 2;
    music.fileId = 3;
    music.playerId = 1;
    music.with3d = false;
    music.strmChannels = 1;
    music.strmTrackMask = 1;
    archive.sounds.resize(4);
    archive.sounds[size_t(sample_game::kSwingSound)] = swing;
    archive.sounds[size_t(sample_game::kStepSound)] = step;
    archive.sounds[size_t(sample_game::kAmbienceSequence)] = ambience;
    archive.sounds[size_t(sample_game::kMusicStream)] = music;
    archive.banks = {{"BANK_AMBIENCE", 1}};
    archive.players = {{"PLAYER_SE", 4, 0}, {"PLAYER_MUSIC", 1, 0}};

    // A note held for half a beat, a rest as long, and again from the start.
    RseqWriter sequence;
    sequence.commands = {0x3C, 0x50, 0x30, 0x80, 0x30, 0x89, 0x00, 0x00, 0x00};
    sequence.labels = {{"SEQ_AMBIENCE", 0}};
    RbnkWriter bank;
    bank.programs = {RbnkWriter::Split{}};
    const std::vector<uint8_t> bankWaves = WriteWaveArchive({WriteWaveFile(WaveFileDesc{})});
    // Two blips of 32 samples each, one wave every 0x40 bytes of their data.
    WsdFileDesc sounds;
    sounds.sounds = {WsdSoundDesc{}, WsdSoundDesc{}};
    sounds.sounds[1].notes[0].waveIndex = 1;
    sounds.waves = {31, 31};
    sounds.loopingWaves = false;
    std::vector<uint8_t> blips(0x80);
    for (size_t i = 0; i < blips.size(); i += 2)
        blips[i] = (i / 8) % 2 == 0 ? 0x30 : 0xD0;
    archive.groups = {{"GROUP_RESIDENT", "",
                       {{0, sequence.Build(), {}}, {1, bank.Build(), bankWaves}, {2, WriteWsdFile(sounds), blips}}},
                      {"GROUP_ALL", "", {}}};
    RsarWriter::File stream;
    stream.externalName = sample_game::kMusicStreamFile;
    stream.mainSize = uint32_t(MusicStream().size());
    archive.files = {{}, {}, {}, stream};
    const std::vector<uint8_t> bytes = archive.Build();
    return std::string(bytes.begin(), bytes.end());
}

// A short logo: a few grey pictures with a tone under them.
std::string LogoMovie()
{
    const std::vector<uint8_t> lumas = {40, 80, 120, 160, 200, 240};
    return Text(WriteTestMovie(64, 32, lumas, 30.0, 1, 22050, 22050 / 5));
}

std::string DataArchive()
{
    VfsWriter data;
    data.AddFile("Global/Global.bin", GlobalArchive());
    AddBaseSoundTables(data);
    data.AddFile("SOUND/qe_sound.brsar", SoundArchive());
    data.AddFile(std::string("SOUND/") + sample_game::kMusicStreamFile, MusicStream());
    for (const sample_game::Character& character : sample_game::kCharacters)
        AddCharacter(data, character);
    AddEquipment(data);
    // The boot's save check reads the save list; the opening reads the movie list (no subtitles), which
    // lies in the movies' folder (names are matched without regard to letter case).
    data.AddFile("TOVE/SAVE.RSL", Text(RslWriter().Build(false)));
    data.AddFile("movie/MV0000.RSL", Text(RslWriter().Build(false)));
    data.AddFile(std::string("movie/") + sample_game::kLogoMovie + ".webm", LogoMovie());
    data.AddFile("QeTitle/QeTitle.RSL", TitleList(4, true));
    // The loading screen's stickers, one list per main mission.
    const std::string stickers = Text(TextureList("STICKER", {"S0", "S1", "S2"}));
    for (int32_t mission = 0; mission <= 15; ++mission)
        data.AddFile("QeLoading/LoadSticker_" + std::to_string(mission) + ".RSL", stickers);
    // The notice board's captions: "SIMP_BATTLE" with groups 0..9.
    MessageText notices;
    for (int n = 0; n < 10; ++n)
        notices.groups.push_back({"N" + std::to_string(n), {{0, 60, {u"NOTICE"}, {}}}});
    data.AddFile("QeSimplMes/QeSimplMes.RSL", Text(RslWriter().Table("SIMP_BATTLE", notices.List({"US", "JP"})).Build(true)));
    data.AddFile("QeTitle/QeFst.RSL", TitleList(3, false));
    AddOpeningCutscene(data);
    sample_job::AddJobData(data);
    return data.Build();
}

std::string WorldArchive()
{
    VfsWriter world;
    world.AddFile(std::string("STG/") + sample_game::kStage + "/" + sample_game::kStage + ".BIN", Stage());
    world.AddFile(std::string("STG/") + sample_game::kBossStage + "/" + sample_game::kBossStage + ".BIN",
                  sample_boss_stage::BossStage(StageModelTable(false),
                                                GruntDefinitions({sample_boss_stage::BossResources()}),
                                                sample_maps::StageMap(false)));
    world.AddFile(std::string("STG/") + sample_game::kMotelStage + "/" + sample_game::kMotelStage + ".BIN",
                  sample_motel_room::MotelRoomStage(StageModelTable(false), sample_save_point::SceneResources(),
                                                    sample_maps::StageMap(false)));
    return world.Build();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample-data FOLDER\n");
        return 1;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sample-data: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 2;
    }
    if (!WriteFile(folder / "data.vfs", DataArchive()) || !WriteFile(folder / "world.vfs", WorldArchive()))
        return 2;
    return 0;
}
