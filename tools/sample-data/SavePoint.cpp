#include "SavePoint.h"

#include <array>
#include <string>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/SampleGameNames.h"

namespace sample_save_point {

namespace {

// The save motions' lengths in frames. The kneel opens the menu at its frame 140 and shows the prop at 150;
// the rise closes the menu at its frame 200. The waiting motions loop.
constexpr uint32_t kKneelFrames = 180;
constexpr uint32_t kWaitFrames = 120;
constexpr uint32_t kRiseFrames = 220;
// Frames the save function waits, the player out of the pad's hands, before it asks for the scene.
constexpr int32_t kSettleFrames = 15;
// The way the kneeling player faces: away from the stage's middle, where the world's origin lies. The scene's
// camera stands in front of the player, inside the stage, and so looks toward the origin, whose place in the
// picture sets how high the save menu's paper strips and question stand (the menu lifts them by the player's
// height in the picture less the origin's); with the origin behind the camera they would leave the picture.
constexpr float kKneelYaw = 2.3561945f;
// The scene's camera take, in the frame of the kneeling player turned about (the scene's yaw): the eye in
// front of the player and a little above its head, looking at its middle.
constexpr Vec3 kSceneEye = {0.0f, 13.0f, -24.0f}, kSceneTarget = {0.0f, 9.0f, 0.0f};
// The script's shared variable that keeps the save point's area, to open it again once the player has left.
constexpr uint8_t kGlobals = 1;
constexpr uint16_t kAreaVariable = 40;
// The script machine's operations: not, and assign.
constexpr uint16_t kNot = 3, kAssign = 20;

// A prop without a mesh of its own: its one material wears the player's costume texture in the scene.
Bytes Prop()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "PIX0000";
    Gm2Writer::Node root;
    root.name = "PROP";
    model.roots = {root};
    return model.Build(false);
}

// A save motion: the figure held still for the motion's frames, with the scene's camera take "CAMERA1".
Bytes SaveMotion(uint32_t frames)
{
    Ga2Writer motion;
    motion.length = frames * 100;
    std::fill(std::begin(motion.move), std::end(motion.move), int16_t(0));
    Ga2Writer::Track body;
    body.name = "body";
    motion.roots = {body, CameraTake("CAMERA1", kSceneEye, kSceneTarget, motion.length)};
    return motion.Build(false);
}

// An image of one colour and the given size.
Bytes PlainImage(uint16_t width, uint16_t height, const uint8_t (&rgb)[3])
{
    return RgbaImage(width, height, [&rgb](int, int) { return std::array<uint8_t, 4>{rgb[0], rgb[1], rgb[2], 0xFF}; });
}

// The script's imports the end of a save scene calls.
struct EndImports {
    uint16_t resume, ended, cameraBehind, mapShown, operate, waitVsync;
};

// The end of a save scene whose rise has played: play goes on, and once the scene has let go of the camera the
// follow camera starts again behind the player (it would take up its view from before the scene, which the
// walk onto the pad may have left behind the save point's post) and the display's map, which the scene put
// away, comes back; then the pad is the player's again.
void EndScene(ScriptCode& code, const EndImports& imports)
{
    code.CallImport(imports.resume).EndStatement();
    const uint32_t waitEnd = code.Here();
    code.Int32(0).CallImport(imports.waitVsync).EndStatement();
    code.CallImport(imports.ended).Skip().JumpTo(waitEnd);
    code.CallImport(imports.cameraBehind).EndStatement();
    code.Int32(1).CallImport(imports.mapShown).EndStatement();
    code.Int32(1).CallImport(imports.operate).EndStatement();
}

} // namespace

RslWriter SaveMenuImages()
{
    // The rows are stretched across as they unroll and drawn at the image's height; the bars and the panel at
    // the image's size: the top bar behind the menu's title, the bottom bar behind the button guide.
    RslWriter images = Nested();
    images.Item("P1", PlainImage(8, 96, sample_game::kSaveEmptyRowColour))
        .Item("P2", PlainImage(320, 52, sample_game::kSaveBarColour))
        .Item("P3", PlainImage(640, 64, sample_game::kSaveBarColour))
        .Item("P4", PlainImage(360, 160, sample_game::kSavePanelColour))
        .Item("P5", PlainImage(8, 96, sample_game::kSaveUsedRowColour));
    return images;
}

Gm2Writer::Node KneelNode()
{
    Gm2Writer::Node node;
    node.name = "TRSV";
    node.translation[0] = sample_game::kSavePoint.x;
    node.translation[2] = sample_game::kSavePoint.z;
    node.rotation[1] = kKneelYaw;
    return node;
}

RslWriter SceneResources()
{
    RslWriter props;
    props.stringTable = false;
    props.Item("SVPROP0.GM2", Prop()).Item("SVPROP1.GM2", Prop());
    RslWriter motions;
    motions.stringTable = false;
    const struct {
        const char* name;
        uint32_t frames;
    } kMotions[6] = {{"SVKNEEL.GA2", kKneelFrames}, {"SVKNEELW.GA2", kWaitFrames}, {"SVRISE.GA2", kRiseFrames},
                     {"SVSIT.GA2", kKneelFrames},   {"SVSITW.GA2", kWaitFrames},   {"SVSTAND.GA2", kRiseFrames}};
    for (const auto& motion : kMotions)
        motions.Item(motion.name, SaveMotion(motion.frames));
    // Nested in the stage's list, its names live in the list's string table: a table with one of its own
    // would hide the list's later entries from a search by name.
    RslWriter table = Nested();
    table.Table("MODEL", props).Table("MOTION", motions).Table("TEXPAPER", SaveMenuImages());
    return table;
}

void AddToScript(ScriptAssembler& program, ScriptCode& setUp, uint16_t waitVsync)
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    const uint16_t call = program.ImportCount();
    program.AddImport("CallSaveProcess", I, {});
    const uint16_t started = program.ImportCount();
    program.AddImport("TestSaveProcessStart", I, {});
    const uint16_t readyToEnd = program.ImportCount();
    program.AddImport("TestSaveProcessReadyEnd", I, {});
    const uint16_t resume = program.ImportCount();
    program.AddImport("ResumeEndProcess", I, {});
    const uint16_t fromLoad = program.ImportCount();
    program.AddImport("TestChangeStageFromLoadProcess", I, {});
    const uint16_t callEnd = program.ImportCount();
    program.AddImport("CallSaveEndProcess", I, {});
    const uint16_t operate = program.ImportCount();
    program.AddImport("SetPcOperate", I, {I});
    const uint16_t ended = program.ImportCount();
    program.AddImport("TestSaveProcessEnd", I, {});
    const uint16_t cameraBehind = program.ImportCount();
    program.AddImport("PCCameraInit", I, {});
    const uint16_t near = program.ImportCount();
    program.AddImport("IsPcDistance", I, {F, F, F, F});
    const uint16_t reopen = program.ImportCount();
    program.AddImport("StageSetEventAreaCircleReload", I, {I});
    const uint16_t markedArea = program.ImportCount();
    program.AddImport("StageSetEventAreaCircleMakerType", I, {F, F, F, F, I, I, S, I});
    const uint16_t mapShown = program.ImportCount();
    program.AddImport("VisibleMiniMap", I, {I});
    const uint16_t name = program.AddString("SavePoint");
    const EndImports endImports = {resume, ended, cameraBehind, mapShown, operate, waitVsync};

    // The scene takes the player out of the pad's hands: the stick that answers the menu (left for YES) must
    // not walk it off the pad, as it would while a main mission runs, which leaves a forced motion to the
    // player's own steps. A player pressed the button in its stride comes to rest before the scene begins.
    ScriptCode& save = program.AddFunction("SavePoint", I, {I}).code;
    save.Int32(0).CallImport(operate).EndStatement();
    for (int32_t frame = 0; frame < kSettleFrames; ++frame)
        save.Int32(0).CallImport(waitVsync).EndStatement();
    save.CallImport(call).EndStatement();
    const uint32_t waitStart = save.Here();
    save.Int32(0).CallImport(waitVsync).EndStatement();
    save.CallImport(started).Skip().JumpTo(waitStart);
    const uint32_t waitEnd = save.Here();
    save.Int32(0).CallImport(waitVsync).EndStatement();
    save.CallImport(readyToEnd).Skip().JumpTo(waitEnd);
    EndScene(save, endImports);
    // A used area waits, done, until it is opened again: that happens once the player has stepped off the
    // pad, so that the next save begins as the player steps back on and presses the button.
    const uint32_t waitOff = save.Here();
    save.Int32(0).CallImport(waitVsync).EndStatement();
    save.Float(sample_game::kSavePoint.x).Float(0.0f).Float(sample_game::kSavePoint.z)
        .Float(sample_game::kSavePointRadius).CallImport(near).Op(kNot).Skip().JumpTo(waitOff);
    save.Var(I, kGlobals, kAreaVariable).CallImport(reopen).EndStatement().Return();

    // Kind 0 waits for the action button; the area stays for the next visit. Its marker type is the save
    // point's, which the map shows with the save point's icon.
    constexpr int32_t kOnButton = 0, kEveryVisit = 0, kSavePointMarker = 14;
    setUp.Var(I, kGlobals, kAreaVariable).Float(sample_game::kSavePoint.x).Float(0.0f)
        .Float(sample_game::kSavePoint.z).Float(sample_game::kSavePointRadius).Int32(kOnButton).Int32(kEveryVisit)
        .String(name).Int32(kSavePointMarker).CallImport(markedArea).Op(kAssign).EndStatement();

    // Entered from a loaded game, the stage plays the scene's end: the player stands up from the save point.
    // The set-up's thread then waits for the rise to end and lets play go on; the stage's load does not wait
    // for it.
    setUp.CallImport(fromLoad).Skip();
    const uint32_t jump = setUp.JumpAhead();
    setUp.Int32(0).CallImport(operate).EndStatement();
    setUp.CallImport(callEnd).EndStatement();
    const uint32_t waitRise = setUp.Here();
    setUp.Int32(0).CallImport(waitVsync).EndStatement();
    setUp.CallImport(readyToEnd).Skip().JumpTo(waitRise);
    EndScene(setUp, endImports);
    setUp.LandJump(jump);
}

} // namespace sample_save_point
