/*
 * Drives the real effect editor in a temporary folder, with its texture list built in memory and
 * its input written straight into the shared pad and pointer records. Each Update is one tick of
 * input; a click needs further ticks for its release. The tests then compare the effect being
 * edited, the widgets that show it and the bytes of the saved files. Saving writes an effect file
 * and two name lists beside it, while loading finds textures and patterns again and fills what the
 * file leaves open. The lines drawn for the emitter are read back from the recorded draw calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "console/gx/GxTexCache.h"
#include "game2/debug/editor/EffectEditor.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/Gct0Writer.h"
#include "support/engine/OsLogCapture.h"
#include "support/TempFolder.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/RslWriter.h"

namespace effect_editor_test {

std::string FileText(const std::string& path)
{
    // Binary mode keeps the carriage returns, which the expected list lines contain. A file that
    // cannot be opened reads as empty text, so a test for an empty file must also check that it
    // exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disc before the editor opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

// The line a list file must hold for one texture or pattern. Layers that use none add no line, so
// tests join these lines in layer order.
std::string ListLine(const std::string& caption)
{
    return "\t#File\t\t\"..\\..\\..\\..\\Design\\2D\\Effect\\DemoEffect\\" + caption + "\"\r\n";
}

// Gives each test an editor whose data folder is a fresh temporary folder. The pad and pointer
// records are shared by the whole program, so they are cleared before and after. Tests call
// SetupPickers themselves, since some need files in place before it and others need no textures.
class EffectEditorFixture : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        WidgetPointer() = PointerInput{};
        GcPad::ClearButtons();
        ASSERT_TRUE(folder.Ok());
        // The editor is given the folder above this one and works in its EFFEDIT subfolder.
        std::filesystem::create_directory(folder.Path("EFFEDIT"));
        editor = std::make_unique<EffectEditor>(folder.Path());
    }
    void TearDown() override
    {
        // The editor goes first because its textures and patterns come from the list. The list's
        // memory must then be unregistered while the buffer still exists. Tests that never made a
        // list skip that step.
        editor.reset();
        if (list != nullptr)
            GxUnregisterTextureMemory(list->data());
        GcPad::ClearButtons();
        WidgetPointer() = PointerInput{};
        GcDrawFixture::TearDown();
    }

    // The texture list resource: textures "tex0".. in its table "TEX", "canm" patterns "pat0".. in "ANIM".
    RslTable* TextureList(int32_t textureCount, int32_t patternCount)
    {
        Gct0Writer texel;
        texel.width = 8;
        texel.height = 4;
        RslWriter textures, patterns, table;
        // One string table for the whole list, as the resource lists are made.
        textures.stringTable = patterns.stringTable = false;
        for (int32_t i = 0; i < textureCount; ++i)
            textures.Item("tex" + std::to_string(i), texel.Build());
        for (int32_t i = 0; i < patternCount; ++i)
            patterns.Item("pat" + std::to_string(i), PatternImage(1, 0.5f, 0.5f, {{0, 0}, {1, 1}}));
        // An extra entry that is not a pattern. SetupPickers has to pass over it, so patternCount
        // must equal the number asked for.
        patterns.Item("notapattern", Bytes(32, 7));
        table.Table("TEX", textures).Table("ANIM", patterns);
        list = std::make_unique<AlignedImage>(table.Build(true));
        // The registration refers to this buffer by its address, so the buffer is kept in a member
        // and must not be replaced without being unregistered first.
        GxRegisterTextureMemory(list->data(), list->size);
        return RslTable::Open(list->data(), list->size);
    }

    std::string EffectPath(const std::string& name) const { return folder.Path("EFFEDIT/" + name); }

    // One tick with these pad records pressed (and held).
    void Press(std::initializer_list<int32_t> buttons)
    {
        GcPad::ClearButtons();
        for (int32_t button : buttons) {
            // All three marks are set because some commands may look at the press and others at
            // the repeat or the hold. They are cleared after the tick, so one call is one press.
            GcPad::State().buttons[button].trigger = 1;
            GcPad::State().buttons[button].repeat = 1;
            GcPad::State().buttons[button].hold = 1;
        }
        editor->Update();
        GcPad::ClearButtons();
    }

    // The cursor put at (x, y), select pressed and let go: the widgets see the press, then the release.
    void Click(float x, float y)
    {
        WidgetPointer().x = x;
        WidgetPointer().y = y;
        // The first tick shows the widgets the button going down at that place and the two after
        // it show it up. The pointer stays where it was put, so the release lands on the same
        // widget.
        Press({kGcPadA});
        editor->Update();
        editor->Update();
    }

    TempFolder folder;
    std::unique_ptr<AlignedImage> list;
    std::unique_ptr<EffectEditor> editor;
};

TEST_F(EffectEditorFixture, SavingThenLoadingRestoresTexturesAndPatternsWhosePositionsAreBelowTheTextureCount)
{
    editor->SetupPickers(TextureList(3, 4));
    ASSERT_EQ(editor->textureCount, 3);
    ASSERT_EQ(editor->patternCount, 4) << "the entry that is not a pattern is left out";
    // Button 0 stands for no texture, so texture i has button i + 1: tex2 is on button 3. That
    // makes four rows for three textures, and a window height of 15 * 4 + 20 = 80.
    EXPECT_STREQ(editor->textureButtons[0].caption, "(NONE)");
    EXPECT_STREQ(editor->textureButtons[3].caption, "tex2");
    EXPECT_EQ(editor->textureWindow.height, 15 * 4 + 20);

    ParticleEffect& effect = editor->effect;
    effect.layerCount = 3;
    // Sets the index, the pointer and the flag together, as the layer's fields must agree. With -1
    // the index and pointer are cleared, but flags are only ever added, so clearing a flag is left
    // to the load.
    const auto use = [&](int32_t layer, int32_t texture, int32_t pattern) {
        ParticleLayer& l = effect.layers[layer];
        l.textureIndex = texture;
        l.texture = texture >= 0 ? &editor->textures[texture] : nullptr;
        l.patternIndex = pattern;
        l.pattern = pattern >= 0 ? &editor->patterns[pattern] : nullptr;
        l.flags |= (texture >= 0 ? kLayerHasTexture : 0) | (pattern >= 0 ? kLayerHasPattern : 0);
    };
    use(0, 1, 0);
    use(1, -1, -1);
    use(2, 2, 3);
    effect.layers[2].life = 77;
    effect.layers[2].colorKeys[0].colour = 0x12345678;
    editor->windows.file.SetCaption("ROUND");
    ASSERT_EQ(editor->SaveCurrent(), kEffectFileOk);
    // Layer 1 uses neither a texture nor a pattern and leaves no line; the others are written in
    // layer order.
    EXPECT_EQ(FileText(EffectPath("ROUND.LST")), ListLine("tex1") + ListLine("tex2"));
    EXPECT_EQ(FileText(EffectPath("ROUND.ALST")), ListLine("pat0") + ListLine("pat3"));

    // The references and the life are overwritten, so the values checked after the load can only
    // have come from the file.
    for (int32_t i = 0; i < 3; ++i)
        use(i, -1, -1);
    effect.layers[2].life = 1;
    ASSERT_EQ(editor->LoadCurrent(), kEffectFileOk);
    EXPECT_EQ(effect.layerCount, 3);
    EXPECT_EQ(effect.layers[0].textureIndex, 1);
    EXPECT_EQ(effect.layers[0].texture, &editor->textures[1]);
    // Pattern 0 comes back because its position is below the three textures. The lookup goes by
    // texture count, not by the number of patterns.
    EXPECT_EQ(effect.layers[0].patternIndex, 0);
    EXPECT_EQ(effect.layers[0].pattern, &editor->patterns[0]);
    EXPECT_EQ(effect.layers[0].flags & (kLayerHasTexture | kLayerHasPattern), kLayerHasTexture | kLayerHasPattern);
    EXPECT_EQ(effect.layers[1].texture, nullptr);
    EXPECT_EQ(effect.layers[1].flags & (kLayerHasTexture | kLayerHasPattern), 0u);
    EXPECT_EQ(effect.layers[2].textureIndex, 2);
    // Pattern 3 was saved under the name of texture 3, which does not exist: it is not found again.
    EXPECT_EQ(effect.layers[2].patternIndex, -1);
    EXPECT_EQ(effect.layers[2].flags & kLayerHasPattern, 0u);
    EXPECT_EQ(effect.layers[2].life, 77);
    EXPECT_EQ(effect.layers[2].colorKeys[0].colour, 0x12345678u);
    // Loading also refreshes the windows: the layer count field shows the new count and editing
    // goes back to layer 0.
    EXPECT_EQ(editor->windows.layNum.GetInt(), 3);
    EXPECT_EQ(editor->windows.layEdit.GetInt(), 0);
}

TEST_F(EffectEditorFixture, AnEffectWithTwoTexturedLayersAndNoPatternWritesTwoListLinesAndAnEmptyPatternList)
{
    editor->SetupPickers(TextureList(4, 1));
    ParticleEffect& effect = editor->effect;
    effect.layerCount = 4;
    // Only the indices are set, without pointers or flags, so this also shows that the lists are
    // written from the indices.
    effect.layers[1].textureIndex = 0;
    effect.layers[3].textureIndex = 3;
    ASSERT_EQ(editor->SaveEffect(EffectPath("TWO.HEF").c_str()), kEffectFileOk);
    EXPECT_EQ(FileText(EffectPath("TWO.LST")), ListLine("tex0") + ListLine("tex3"));
    EXPECT_TRUE(std::filesystem::exists(EffectPath("TWO.ALST")));
    EXPECT_EQ(FileText(EffectPath("TWO.ALST")), "");
    // Four layers of 76 + 72 + 40 = 188 bytes after the first 12 give 764 bytes. The size follows
    // the layer count, whether or not a layer has a texture.
    EXPECT_EQ(std::filesystem::file_size(EffectPath("TWO.HEF")), 12u + 4u * (76u + 72u + 40u));
}

TEST_F(EffectEditorFixture, FailedSavesAreReportedAndNamesThatLeaveTheFolderAreRefused)
{
    // No file chosen: the effect is saved under the button's caption.
    OsLogCapture log;
    EXPECT_EQ(editor->SaveCurrent(), kEffectFileOk);
    EXPECT_TRUE(std::filesystem::exists(EffectPath("(NO FILE).HEF")));
    EXPECT_TRUE(log.lines.empty()) << "a save that worked says nothing";

    // Each failure reaches the program's report, naming the file and the reason.
    editor->windows.file.SetCaption("..\\..\\OUT");
    // The name is checked before any path is made, for saving and loading alike, and a refusal is
    // both returned and kept as the last result.
    EXPECT_EQ(editor->SaveCurrent(), kEffectEditBadName);
    EXPECT_EQ(editor->LoadCurrent(), kEffectEditBadName);
    EXPECT_EQ(editor->LastFileResult(), kEffectEditBadName);
    EXPECT_EQ(log.Count("EffectEditor: save of '..\\..\\OUT' failed: the name is not a valid file name"), 1u);
    EXPECT_EQ(log.Count("EffectEditor: load of '..\\..\\OUT' failed: the name is not a valid file name"), 1u);

    editor->windows.file.SetCaption("LISTS");
    // A folder that bears the list's name cannot be opened for writing, so the list fails while
    // the effect file next to it can still be written.
    std::filesystem::create_directory(EffectPath("LISTS.LST"));
    EXPECT_EQ(editor->SaveCurrent(), kEffectEditListWriteFailed);
    EXPECT_EQ(log.Count("LISTS.HEF' failed: its texture or pattern list cannot be written"), 1u);

    // With the whole folder gone the effect file fails as well. Its own error is reported and not
    // that of the lists, so the two causes can be told apart.
    std::filesystem::remove_all(folder.Path("EFFEDIT"));
    EXPECT_EQ(editor->SaveCurrent(), kEffectFileWriteFailed);
    EXPECT_EQ(editor->LastFileResult(), kEffectFileWriteFailed);
    EXPECT_EQ(log.Count("LISTS.HEF' failed: the file cannot be written"), 1u);
}

TEST_F(EffectEditorFixture, LoadingAMissingFileGivesTheDefaultEffectAndARefusedFileKeepsTheEffect)
{
    ParticleEffect& effect = editor->effect;
    effect.layerCount = 2;
    effect.layers[1].life = 99;
    effect.layers[1].keyCount = 3;

    EffectImageWriter bad;
    bad.layers.resize(2);
    // The lambda holds one set of bytes, so both iterators come from the same object. Leaving off
    // the last 10 bytes cuts into the second layer's data while the file still claims two layers.
    WriteText(EffectPath("CUT.HEF"), [&] {
        Bytes bytes = bad.Build();
        return std::string(bytes.begin(), bytes.end() - 10);
    }());
    OsLogCapture log;
    EXPECT_EQ(editor->LoadEffect(EffectPath("CUT.HEF").c_str()), kEffectFileTruncated);
    EXPECT_EQ(log.Count("CUT.HEF' failed: the file is cut short"), 1u);
    // The effect is as it was before the load: a file has to be read as a whole before anything in
    // the editor is replaced.
    EXPECT_EQ(effect.layerCount, 2);
    EXPECT_EQ(effect.layers[1].life, 99);

    // A layer of the file without keys is given one of each: the particle step reads key 0.
    EffectImageWriter keyless;
    keyless.layers.resize(1);
    keyless.layers[0].keys.clear();
    keyless.layers[0].colours.clear();
    const Bytes bytes = keyless.Build();
    WriteText(EffectPath("BARE.HEF"), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(editor->LoadEffect(EffectPath("BARE.HEF").c_str()), kEffectFileOk);
    EXPECT_EQ(effect.layers[0].keyCount, 1);
    EXPECT_EQ(effect.layers[0].colorKeyCount, 1);
    EXPECT_EQ(effect.layers[0].colorKeys[0].width, 5.0f);

    // The slots past the file's keys hold the default keys, whatever the editor held before.
    EffectImageWriter twoKeys;
    twoKeys.layers.resize(1);
    twoKeys.layers[0].keys.resize(2);
    twoKeys.layers[0].keys[1].count = 7;
    twoKeys.layers[0].colours[0].colour = 0x11223344;
    // Fills every slot with values that are not the defaults, an interval of 9 and a width of 0. A
    // slot the load fails to reset would show them in the checks below.
    for (ParticleLayer& layer : effect.layers)
        for (int32_t k = 0; k < ParticleLayer::kMaxKeys; ++k) {
            layer.keys[k].interval = 9;
            layer.colorKeys[k].width = 0.0f;
        }
    const Bytes twoKeyBytes = twoKeys.Build();
    WriteText(EffectPath("TWOKEYS.HEF"), std::string(twoKeyBytes.begin(), twoKeyBytes.end()));
    EXPECT_EQ(editor->LoadEffect(EffectPath("TWOKEYS.HEF").c_str()), kEffectFileOk);
    EXPECT_EQ(effect.layers[0].keyCount, 2);
    EXPECT_EQ(effect.layers[0].keys[1].count, 7);
    EXPECT_EQ(effect.layers[0].colorKeys[0].colour, 0x11223344u);
    // The file gives two keys and one colour key. The defaults are therefore expected from key 2
    // on, but from colour key 1 on.
    for (int32_t k = 2; k < ParticleLayer::kMaxKeys; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(effect.layers[0].keys[k].count, 1);
        EXPECT_EQ(effect.layers[0].keys[k].interval, 1);
    }
    for (int32_t k = 1; k < ParticleLayer::kMaxKeys; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(effect.layers[0].colorKeys[k].width, 5.0f);
        EXPECT_EQ(effect.layers[0].colorKeys[k].height, 5.0f);
        EXPECT_EQ(effect.layers[0].colorKeys[k].colour, 0xFFFFFFFFu);
    }

    // Unlike a refused file, a missing one does replace the effect: the result is still an error,
    // but a new effect with one layer is ready for editing.
    EXPECT_EQ(editor->LoadEffect(EffectPath("NONE.HEF").c_str()), kEffectFileOpenFailed);
    EXPECT_EQ(log.Count("NONE.HEF' to load; a new effect is made"), 1u);
    EXPECT_EQ(effect.layerCount, 1);
    EXPECT_EQ(effect.layers[0].flags, 0x201u);
    EXPECT_EQ(effect.layers[1].keyCount, 1);
    EXPECT_EQ(effect.layers[0].textureIndex, -1);
    EXPECT_EQ(editor->windows.layNum.GetInt(), 1);
}

TEST_F(EffectEditorFixture, SettingsGiveTheBackgroundAndTheFileListItsButtonsWhichNameTheFileToLoad)
{
    WriteText(EffectPath("SETTING.INI"), "#BGCOLOR=ff0000ff\r\n");
    // The refused line takes no button, so the buttons are numbered over the accepted names: SMOKE
    // is button 1 although it stands on the third line.
    WriteText(EffectPath("LIST.txt"), "FIRE\r\n..\\EVIL\r\nSMOKE\r\nWATER\r\n");
    editor->SetupPickers(TextureList(1, 0));
    EXPECT_EQ(editor->BackgroundColour(), 0xFF0000FFu);
    ASSERT_EQ(editor->fileCount, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(editor->fileButtons[i].y, 20.0f + 15.0f * float(i));
    EXPECT_STREQ(editor->fileButtons[1].caption, "SMOKE");
    EXPECT_FALSE(editor->selectFileWindow.IsOpen());

    // "(NO FILE)" in the System window opens the list; a pick names the file; "LOAD" loads it.
    Click(450, 45);
    ASSERT_TRUE(editor->selectFileWindow.IsOpen());
    // The window starts at y 180 and button 1 lies at 20 + 15 = 35 in it. The 5 puts the pointer
    // inside the row, at y 220.
    Click(450, 180 + 35 + 5);
    EXPECT_STREQ(editor->CurrentName(), "SMOKE");
    Click(450, 20 + 95 + 5);
    // No SMOKE.HEF was written, so the open error shows that the click on "LOAD" reached the file.
    EXPECT_EQ(editor->LastFileResult(), kEffectFileOpenFailed);
}

TEST_F(EffectEditorFixture, WithoutTexturesOrWithoutSettingsNothingFurtherIsRead)
{
    WriteText(EffectPath("SETTING.INI"), "#BGCOLOR=ff0000ff\n");
    WriteText(EffectPath("LIST.txt"), "FIRE\n");
    // Both files are there, but with no textures the setup stops before reading them, even though
    // there are two patterns. The background therefore keeps its default.
    editor->SetupPickers(TextureList(0, 2));
    EXPECT_EQ(editor->textureCount, 0);
    EXPECT_EQ(editor->BackgroundColour(), 0x000000FFu);
    EXPECT_EQ(editor->fileCount, 0);

    std::filesystem::remove(EffectPath("SETTING.INI"));
    // Called directly, since SetupPickers would stop at the missing textures. LIST.txt still
    // exists, so it is the missing settings file that keeps the list from being read.
    editor->LoadSettings();
    EXPECT_EQ(editor->fileCount, 0) << "no settings file: the list is not read either";
}

TEST_F(EffectEditorFixture, TheGizmoShowsTheEmittersCurrentKeyWithItsSpreadArcsAtTenJoinedToTheOrigin)
{
    ParticleLayer& layer = editor->CurrentLayer();
    // Two keys with different spreads show which one is drawn. Key 0 would put the arc point at a
    // height of 10 * sin 90 = 10, key 1 at 10 * sin 30 = 5. Without rounding down, 30.7 degrees
    // would give about 5.105, outside the tolerance.
    layer.keyCount = 2;
    layer.keys[0] = {};
    layer.keys[0].spreadX = layer.keys[0].spreadY = 90.0f;
    layer.keys[1] = {};
    layer.keys[1].spreadX = 30.7f; // whole degrees: 30
    layer.keys[1].spreadY = 0.0f;
    layer.keyIndex = 1;
    editor->effect.emitterPos = nullptr;
    // Drops the draw calls recorded so far, so only those of this DrawScene are searched.
    Begun().clear();
    editor->DrawScene();
    // The gizmo's lines are those in its colour: the direction, then per arc 19 segments and its two ends
    // joined to the origin, then the 12 box edges.
    constexpr uint32_t kGizmoColourAsDrawn = 0xFF05FF82u; // red 255, green 5, blue 255, alpha 130
    std::vector<std::pair<Vec3, Vec3>> lines;
    for (const GcBegun& b : Begun()) {
        const GcVertex a = VertexOf(b, 0, false), c = VertexOf(b, 1, false);
        // A line is a draw call of two vertices. The colour separates the gizmo from other lines
        // in the scene.
        if (b.count == 2 && a.colour == kGizmoColourAsDrawn)
            lines.push_back({{a.x, a.y, a.z}, {c.x, c.y, c.z}});
    }
    // One direction line, 21 lines for each of the two arcs and 12 box edges make 55.
    ASSERT_EQ(lines.size(), size_t(1 + 2 * (19 + 2) + 12));
    EXPECT_FLOAT_EQ(lines[0].second.z, 20.0f) << "the direction line is 20 long";
    // The X arc's first point and its join: 10 from the origin, turned by -30 degrees about X.
    const Vec3 first = lines[1].second;
    EXPECT_NEAR(std::sqrt(first.x * first.x + first.y * first.y + first.z * first.z), 10.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(first.y), 10.0f * std::sin(30.0f * 0.017453292f), 1e-3f) << "the current key's spread";
    EXPECT_FLOAT_EQ(lines[1].first.x, 0.0f);
    EXPECT_FLOAT_EQ(lines[1].first.z, 0.0f) << "joined to the origin";
}

TEST_F(EffectEditorFixture, PadCommandsEditTheCurrentLayersColourKeys)
{
    ParticleLayer& layer = editor->CurrentLayer();
    // The key commands work at the timeline's frame. The layer begins with one colour key on frame
    // 0, so adding at frame 10 gives a second key and makes it the current one.
    editor->timeline.value = 10;
    Press({kGcPadUp});
    ASSERT_EQ(layer.colorKeyCount, 2);
    EXPECT_EQ(layer.colorKeys[1].frame, 10);
    EXPECT_EQ(editor->currentKey, 1);
    editor->timeline.value = 0;
    Press({kGcPadUp});
    EXPECT_EQ(layer.colorKeyCount, 2) << "a key already lies on frame 0";

    Press({kGcPadLeftShoulder});
    EXPECT_EQ(editor->currentKey, 0);
    layer.colorKeys[0].colour = 0x11223344;
    layer.colorKeys[0].width = 9.0f;
    Press({kGcPadLeft});
    EXPECT_EQ(editor->copiedIndex, 0);
    Press({kGcPadRightShoulder});
    // Stepping to a key moves the timeline to that key's frame, so the paste that follows works on
    // key 1.
    EXPECT_EQ(editor->timeline.value, 10);
    Press({kGcPadRight});
    // A paste takes over the colour and size but leaves the target's frame alone. If it copied the
    // frame too, both keys would lie on frame 0.
    EXPECT_EQ(layer.colorKeys[1].frame, 10);
    EXPECT_EQ(layer.colorKeys[1].colour, 0x11223344u);
    EXPECT_EQ(layer.colorKeys[1].width, 9.0f);
    // A paste empties the clipboard, so one copy serves one paste. The value 0x55 set next would
    // be overwritten if the second paste still had something to give.
    EXPECT_FALSE(editor->clipboardFull);
    layer.colorKeys[1].colour = 0x55;
    Press({kGcPadRight});
    EXPECT_EQ(layer.colorKeys[1].colour, 0x55u) << "an empty clipboard pastes nothing";

    Press({kGcPadRightStickRight});
    // The stick moves the current key by one frame and the timeline goes with it, so the key stays
    // under the cursor for the next command.
    EXPECT_EQ(layer.colorKeys[1].frame, 11);
    EXPECT_EQ(editor->timeline.value, 11);
    editor->timeline.value = 11;
    Press({kGcPadDown});
    // The key on the timeline's frame is removed. The current key was 1, which no longer exists,
    // so it falls back to 0.
    EXPECT_EQ(layer.colorKeyCount, 1);
    EXPECT_EQ(editor->currentKey, 0);
    editor->timeline.value = 0;
    Press({kGcPadDown});
    EXPECT_EQ(layer.colorKeyCount, 1) << "the last key stays";

    // While the GUI is hidden only its toggle acts.
    Press({kGcPadX});
    EXPECT_TRUE(editor->GuiHidden());
    EXPECT_EQ(editor->cursor.disabled, 1);
    // No key lies on frame 5, so the press would add one if the GUI were shown. That is what makes
    // the unchanged count meaningful.
    editor->timeline.value = 5;
    Press({kGcPadUp});
    EXPECT_EQ(layer.colorKeyCount, 1);
    Press({kGcPadX});
    EXPECT_FALSE(editor->GuiHidden());
}

TEST_F(EffectEditorFixture, ScaleSetScalesEveryPlayedLayerAndTheLayerWindowHidesLayersThatKeepEmitting)
{
    ParticleEffect& effect = editor->effect;
    effect.layerCount = 2;
    // Three layers get the same values although only two are played. The third serves as the
    // comparison for what scaling leaves alone.
    for (int32_t i = 0; i < 3; ++i) {
        effect.layers[i].keys[0].range = {1.0f, 2.0f, 3.0f};
        effect.layers[i].colorKeys[0].height = 6.0f;
    }
    editor->windows.Show(effect, 0);
    editor->windows.extraWindow.Open();
    // "SCALE-SET" lies at y 35 of the "Extra" window at (400, 140).
    Click(450, 140 + 35 + 5);
    EXPECT_EQ(effect.layers[1].keys[0].range.z, 3.0f) << "scale 1.0 changes nothing";
    editor->windows.scale.SetFloat(2.0f);
    // The click takes three ticks but must scale only once: a range of 1 becomes 2 and a height of
    // 6 becomes 12. Scaling on each tick would give 8 and 48.
    Click(450, 140 + 35 + 5);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(effect.layers[i].keys[0].range.x, 2.0f) << i;
        EXPECT_EQ(effect.layers[i].colorKeys[0].height, 12.0f) << i;
    }
    EXPECT_EQ(effect.layers[2].keys[0].range.x, 1.0f) << "a layer past the count is not scaled";
    EXPECT_EQ(editor->windows.rangeY.GetFloat(), 4.0f) << "the fields show the scaled layer";

    // Taking away the tick hides the layer without stopping it. After the play command both layers
    // are emitting, and only layer 1 carries the hidden flag.
    editor->windows.layerChecks[1].ticked = false;
    Press({kGcPadB});
    EXPECT_EQ(effect.layers[0].state, kLayerEmitting);
    EXPECT_EQ(effect.layers[1].state, kLayerEmitting);
    EXPECT_EQ(effect.layers[2].state, kLayerIdle) << "past the layer count: edited, not played";
    EXPECT_NE(effect.layers[1].flags & kLayerHidden, 0u);
    EXPECT_EQ(effect.layers[0].flags & kLayerHidden, 0u);

    // The layer to edit may lie past the layer count. Its range still reads 1, which shows that
    // the fields now belong to the layer that was not scaled.
    editor->windows.layEdit.SetInt(2);
    editor->Update();
    EXPECT_EQ(editor->currentLayer, 2);
    EXPECT_EQ(editor->windows.rangeX.GetFloat(), 1.0f);
}

} // namespace effect_editor_test
