/*
 * Keeps one effect in memory, lets the user edit it through pad commands and windows, and plays it
 * in a 3D view. The constructor makes a one-layer effect; SetupPickers then fills the texture and
 * pattern lists from a resource table, which loading needs to turn saved names back into pointers.
 * Each Update takes input, copies the current colour key into the fields, lets the windows write
 * the fields back, applies list picks and steps the effect last. DrawScene shows the result. The
 * layer and key indices are shared by all of this, so a change of layer goes through ShowLayer,
 * which also resets the key and refills the fields.
 */
#include "game2/debug/editor/EffectEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "console/os/OsReport.h"
#include "game2/debug/editor/EffectKeyEdit.h"
#include "game2/debug/particle/ParticleMath.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// Codes without a case of their own share the general text, so the result is never null and can go
// straight into a %s.
const char* EffectFileResultText(int32_t result)
{
    switch (result) {
    case kEffectFileTruncated:
        return "the file is cut short";
    case kEffectFileBadMagic:
        return "the file is not an effect";
    case kEffectFileBadVersion:
        return "the file's version is not known";
    case kEffectFileTooLarge:
        return "the file holds more layers or keys than an effect takes";
    case kEffectFileOpenFailed:
        return "the file cannot be opened";
    case kEffectFileWriteFailed:
        return "the file cannot be written";
    case kEffectEditBadName:
        return "the name is not a valid file name";
    case kEffectEditListWriteFailed:
        return "its texture or pattern list cannot be written";
    default:
        return "the file cannot be used";
    }
}

// The editor's user sees every failed save or load in the program's report: the editor shows nothing else.
int32_t ReportFileResult(const char* action, const char* what, int32_t result)
{
    // Success passes through without a log line, so a caller can wrap any result in this call and
    // return it.
    if (result == kEffectFileOk)
        return result;
    // A missing file is not a failure when loading, because LoadEffect goes on with a default
    // effect. The same code from a save gets the ordinary failure text.
    if (result == kEffectFileOpenFailed && std::strcmp(action, "load") == 0)
        OsLogFormat("EffectEditor: no effect '%s' to load; a new effect is made", what);
    else
        OsLogFormat("EffectEditor: %s of '%s' failed: %s", action, what, EffectFileResultText(result));
    return result;
}

constexpr float kListButtonWidth = 240.0f;
constexpr int32_t kListWindowWidth = 250;
constexpr int32_t kListRow = 15;
constexpr uint32_t kTextureWrap = 0;
constexpr uint32_t kTextureFilter = 1;
constexpr uint32_t kGridColour = 0x444444FF;
// Red 255, green 5, blue 255, alpha 130 (red in the top byte).
constexpr uint32_t kGizmoColour = 0xFF05FF82u;
constexpr float kGridExtent = 100.0f;
// Tied to the loop in DrawScene: its eleven lines span -100 to 100 only while ten steps cover
// twice the extent.
constexpr float kGridStep = 20.0f;
constexpr float kAxisLength = 10.0f;
constexpr float kGizmoLength = 20.0f;
constexpr float kArcDistance = 10.0f;
constexpr int32_t kArcSegments = 19; // 20 points
// The largest spread the arcs sweep either way, in whole degrees.
constexpr float kMostSpread = 360.0f;
// Radians per degree; the effect data holds angles in degrees, the matrix calls here take radians.
constexpr float kDegrees = 0.017453292f;
// Default effect flags: square particles facing the camera, normal blending.
constexpr uint32_t kDefaultEffectFlags = 1u | kLayerBillboard;

// Pad commands.
constexpr int32_t kPreviousKey = kGcPadLeftShoulder;
constexpr int32_t kNextKey = kGcPadRightShoulder;
constexpr int32_t kInsertKey = kGcPadUp;
constexpr int32_t kDeleteKey = kGcPadDown;
constexpr int32_t kCopyKey = kGcPadLeft;
constexpr int32_t kPasteKey = kGcPadRight;
constexpr int32_t kKeyEarlier = kGcPadRightStickLeft;
constexpr int32_t kKeyLater = kGcPadRightStickRight;
constexpr int32_t kRestart = kGcPadB;
constexpr int32_t kToggleGui = kGcPadX;

bool Pressed(int32_t button)
{
    return GcPad::IsTriggered(button, false);
}

// Lays the buttons out as one column and makes them the window's only children. The window links
// to the buttons themselves, whose state HandleListPicks reads from the same array, so the array
// must live as long as the window uses it.
void SetUpList(MenuWindow* window, Button* buttons, int32_t count, float x, float y)
{
    window->x = x;
    window->y = y;
    window->width = kListWindowWidth;
    // The 20 on top is the height of an empty list window, and the first row starts below it.
    // Three buttons give 3 * 15 + 20 = 65, with rows at 20, 35 and 50.
    window->height = kListRow * count + 20;
    window->fillColor = 0;
    window->firstChild = window->lastChild = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        Button& button = buttons[i];
        button.x = 0.0f;
        button.y = 20.0f + float(kListRow * i);
        button.width = int32_t(kListButtonWidth);
        button.height = kListRow;
        window->AddChild(&button);
    }
}

// A spread from the effect data as whole degrees, held within the arcs' reach (not-a-number as none).
float WholeDegrees(float spread)
{
    // Tested first because comparisons with not-a-number are false, so the clamp cannot be relied
    // on to remove it. Otherwise the fraction is dropped towards zero: 45.9 gives 45, and -400 is
    // held at -360.
    if (std::isnan(spread))
        return 0.0f;
    return std::trunc(std::clamp(spread, -kMostSpread, kMostSpread));
}

void GizmoLine(const Vec3& a, const Vec3& b)
{
    GcDrawLine3D(kGizmoColour, a.x, a.y, a.z, b.x, b.y, b.z);
}

} // namespace

EffectEditor::EffectEditor(std::string toolFolder)
    : textureWindow(0x11000, "Texture"), patternWindow(0x11000, "AnimPattarn"),
      selectFileWindow(0x11000, "SelectFile"), toolFolder_(std::move(toolFolder))
{
    camera.Set({0.0f, 0.0f, 200.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    camera.speed = 1.0f;
    cursor.doubleClickFrames = 20;
    // The root and its windows point at members of this object, so the editor has to stay at one
    // address for as long as it lives.
    root.cursor = &cursor;
    windows.Build(&root);
    picker.x = 350.0f;
    picker.y = 60.0f;
    picker.Close();
    root.Add(&picker);
    // The lists start closed and without buttons. SetupPickers and LoadSettings fill them later
    // and pass SetUpList the same positions as those set below, so a change of position has to be
    // made in both places.
    for (MenuWindow* list : {&textureWindow, &patternWindow, &selectFileWindow}) {
        list->width = kListWindowWidth;
        list->height = 20;
        list->fillColor = 0;
        list->Close();
    }
    textureWindow.x = 300.0f;
    textureWindow.y = 50.0f;
    patternWindow.x = 300.0f;
    patternWindow.y = 250.0f;
    selectFileWindow.x = 400.0f;
    selectFileWindow.y = 180.0f;
    root.Add(&textureWindow);
    root.Add(&patternWindow);
    timeline.x = 30.0f;
    timeline.y = 440.0f;
    root.Add(&timeline);
    root.Add(&selectFileWindow);
    // Every layer needs its default keys before ShowLayer reads key 0 for the fields, the timeline
    // and the picker.
    ResetLayers();
    for (ParticleLayer& layer : effect.layers) {
        layer.colorKeyCount = 1;
        // Here the field supplies the layer's first value. This has to come before ShowLayer,
        // which fills the fields from the layer instead.
        layer.life = uint16_t(windows.life.GetUInt());
    }
    effect.layerCount = 1;
    ShowLayer(0);
}

// Particles and layer pointers go first, so that no layer still refers to a texture when it is
// released.
EffectEditor::~EffectEditor()
{
    for (ParticleLayer& layer : effect.layers) {
        layer.ClearParticles();
        layer.texture = nullptr;
        layer.pattern = nullptr;
    }
    for (int32_t i = 0; i < textureCount; ++i)
        GcTexture::Release(&textures[i]);
}

// Writes defaults into every key slot, not just the first, so a key slot that comes into use later
// holds no values from an earlier effect. Textures, patterns and particle life are left alone. The
// current key is not reset here; both callers follow up with ShowLayer(0), which does that.
void EffectEditor::ResetLayers()
{
    for (ParticleLayer& layer : effect.layers) {
        layer.keyCount = 1;
        for (EmitKey& key : layer.keys)
            key = DefaultEmitKey();
        for (ColorKey& key : layer.colorKeys)
            key = DefaultColorKey();
        layer.flags &= ~kLayerEditorMark;
        KeepOneKeyOfEach(&layer);
    }
    currentLayer = 0;
}

// Sets only the header, counts, flags and image links; the key contents come from the ResetLayers
// call that LoadEffect makes just before. The flags are assigned whole, so none of the previous
// effect's bits survive.
void EffectEditor::MakeDefaultEffect()
{
    effect.magic = kEffectFileMagic;
    effect.version = kEffectFileVersion;
    effect.layerCount = 1;
    for (ParticleLayer& layer : effect.layers) {
        layer.keyCount = 1;
        layer.colorKeyCount = 1;
        layer.flags = kDefaultEffectFlags;
        layer.texture = nullptr;
        layer.textureIndex = -1;
        layer.pattern = nullptr;
        layer.patternIndex = -1;
    }
}

// Makes a layer current and selects its first colour key. The index is not checked here, so the
// caller must pass 0 to kMaxLayers - 1.
void EffectEditor::ShowLayer(int32_t layer)
{
    currentLayer = layer;
    currentKey = 0;
    // Update takes a difference between this field and currentLayer as a request to switch. If a
    // load made layer 0 current while the field still said 3, the next tick would jump back to
    // layer 3.
    windows.layEdit.SetInt(layer);
    windows.Show(effect, layer);
    timeline.value = effect.layers[layer].colorKeys[0].frame;
    picker.SetColor(effect.layers[layer].colorKeys[0].colour);
}

// Can be called again until a table with textures arrives; earlier calls return without changing
// anything, and later ones do nothing.
void EffectEditor::SetupPickers(RslTable* table)
{
    if (pickersBuilt_ || table == nullptr)
        return;
    RslTable* images = table->FindTable("TEX");
    if (images == nullptr || images->entryCount == 0)
        return;
    // Set before the patterns are looked at, so a table without animations still counts as done
    // and leaves the texture list usable. The settings and the file list are read only when the
    // pattern list is built too.
    pickersBuilt_ = true;
    textureCount = int32_t(images->entryCount);
    textures = std::make_unique<GcTexture[]>(size_t(textureCount));
    // One button more than there are textures: button 0 means no texture, so button k stands for
    // texture k - 1. The pattern list is shifted the same way.
    textureButtons = std::make_unique<Button[]>(size_t(textureCount) + 1);
    textureButtons[0].SetCaption(kNoTexture);
    for (int32_t i = 0; i < textureCount; ++i) {
        // An entry without data keeps its slot and its button, so texture indices stay equal to
        // table positions.
        if (void* image = images->GetItemData(i))
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &textures[i], kTextureWrap, kTextureFilter,
                                     0, false, images->GetItemSize(i));
        const char* name = images->GetItemName(i);
        textureButtons[size_t(i) + 1].SetCaption(name != nullptr ? name : "");
    }
    SetUpList(&textureWindow, textureButtons.get(), textureCount + 1, 300.0f, 50.0f);

    RslTable* anims = table->FindTable("ANIM");
    if (anims == nullptr || anims->entryCount == 0)
        return;
    // Space is taken for every entry, but patternCount grows only for those that can be read, so
    // the list has no gaps. If entry 1 of three is refused, entries 0 and 2 become patterns 0 and
    // 1, on buttons 1 and 2.
    const int32_t entries = int32_t(anims->entryCount);
    patterns = std::make_unique<AnimPattern[]>(size_t(entries));
    patternButtons = std::make_unique<Button[]>(size_t(entries) + 1);
    patternButtons[0].SetCaption(kNoTexture);
    patternCount = 0;
    for (int32_t i = 0; i < entries; ++i) {
        const void* image = anims->GetItemData(i);
        const uint32_t size = anims->GetItemSize(i);
        // The size is checked before the compare, which reads four bytes.
        if (image == nullptr || size < 4 || std::memcmp(image, "canm", 4) != 0)
            continue;
        // After a failed read the count stays as it is, so the next entry reuses this slot.
        if (!patterns[patternCount].Read(image, size))
            continue;
        const char* name = anims->GetItemName(i);
        patternButtons[size_t(patternCount) + 1].SetCaption(name != nullptr ? name : "");
        ++patternCount;
    }
    SetUpList(&patternWindow, patternButtons.get(), patternCount + 1, 300.0f, 250.0f);
    LoadSettings();
}

// The default background is set first and stays if the settings file cannot be read; in that case
// the file list is not read either. A missing or empty list still keeps the background from the
// settings.
void EffectEditor::LoadSettings()
{
    background = kEffectEditDefaultBackground;
    std::string text;
    std::string path;
    EffectEditPath(toolFolder_, "SETTING", ".INI", &path);
    if (!ReadEffectEditText(path, &text))
        return;
    background = ParseEffectEditSettings(text.data(), text.size(), background);
    EffectEditPath(toolFolder_, "LIST", ".txt", &path);
    if (!ReadEffectEditText(path, &text) || text.empty())
        return;
    const std::vector<std::string> names = ParseEffectEditList(text.data(), text.size());
    fileCount = int32_t(names.size());
    fileButtons = std::make_unique<Button[]>(names.size());
    for (int32_t i = 0; i < fileCount; ++i)
        fileButtons[i].SetCaption(names[size_t(i)].c_str());
    SetUpList(&selectFileWindow, fileButtons.get(), fileCount, 400.0f, 180.0f);
    selectFileWindow.width = int32_t(kListButtonWidth);
}

// Runs the pad commands on the current layer's colour keys. Stepping to or moving a key drags the
// slider along, while insert and delete work the other way and take the slider's frame as their
// input.
void EffectEditor::HandleKeys()
{
    ParticleLayer& layer = CurrentLayer();
    if (Pressed(kPreviousKey) && currentKey > 0) {
        --currentKey;
        timeline.value = layer.colorKeys[currentKey].frame;
    }
    if (Pressed(kNextKey) && currentKey + 1 < layer.colorKeyCount) {
        ++currentKey;
        timeline.value = layer.colorKeys[currentKey].frame;
    }
    if (Pressed(kInsertKey)) {
        // A negative result means there is no key to select, so the selection stays where it was;
        // delete follows the same rule.
        const int32_t inserted = InsertColorKey(&layer, timeline.value);
        if (inserted >= 0)
            currentKey = inserted;
    }
    if (Pressed(kDeleteKey)) {
        const int32_t next = DeleteColorKey(&layer, timeline.value);
        if (next >= 0)
            currentKey = next;
    }
    if (Pressed(kCopyKey)) {
        // The clipboard holds its own copy, so editing or deleting the source key afterwards does
        // not change what is pasted.
        clipboard = layer.colorKeys[currentKey];
        clipboardFull = true;
        copiedIndex = currentKey;
    }
    if (Pressed(kPasteKey) && clipboardFull) {
        ColorKey& key = layer.colorKeys[currentKey];
        // Pasting replaces everything but the frame: a key copied from frame 40 onto one at frame
        // 12 stays at 12 and keeps its place on the timeline.
        const int32_t frame = key.frame;
        key = clipboard;
        key.frame = frame;
        // One copy serves one paste. The index -1 matches no marker, so the timeline stops showing
        // a copied key.
        clipboardFull = false;
        copiedIndex = -1;
        // The picker and the fields show the pasted key from this tick on.
        picker.SetColor(key.colour);
    }
    // The slider follows only when the key really moved; a refused move leaves it where the user
    // put it.
    if (GcPad::IsRepeated(kKeyEarlier, -1) && MoveColorKeyEarlier(&layer, currentKey))
        timeline.value = layer.colorKeys[currentKey].frame;
    if (GcPad::IsRepeated(kKeyLater, -1) && MoveColorKeyLater(&layer, currentKey))
        timeline.value = layer.colorKeys[currentKey].frame;
}

// Applies clicks in the three lists. Index, pointer and flag of a layer's texture or pattern
// change together, because saving goes by the index and the other two must agree with it. Button 0
// gives index -1, a null pointer and a cleared flag.
void EffectEditor::HandleListPicks()
{
    ParticleLayer& layer = CurrentLayer();
    for (int32_t k = 0; textureButtons != nullptr && k <= textureCount; ++k) {
        if (!textureButtons[k].Released())
            continue;
        layer.textureIndex = k - 1;
        layer.texture = k > 0 ? &textures[k - 1] : nullptr;
        layer.flags = k > 0 ? layer.flags | kLayerHasTexture : layer.flags & ~kLayerHasTexture;
        selectedTexture = layer.texture;
    }
    for (int32_t k = 0; patternButtons != nullptr && k <= patternCount; ++k) {
        if (!patternButtons[k].Released())
            continue;
        layer.patternIndex = k - 1;
        layer.pattern = k > 0 ? &patterns[k - 1] : nullptr;
        layer.flags = k > 0 ? layer.flags | kLayerHasPattern : layer.flags & ~kLayerHasPattern;
    }
    // Picking a file only puts its name into the file field; nothing is loaded here.
    for (int32_t k = 0; k < fileCount; ++k)
        if (fileButtons[k].Released())
            windows.file.SetCaption(fileButtons[k].caption);
}

// Advances the editor by one tick. The order matters: selection first, then the key's values into
// the fields, then input and write-back, and the effect's step last so that it already uses the
// edit.
void EffectEditor::Update()
{
    const int32_t keyBefore = currentKey;
    const int32_t layerBefore = currentLayer;
    if (!guiHidden) {
        // The field still holds what was entered in the previous tick. Values outside the layer
        // array are ignored, but a layer past the effect's layer count can still be selected for
        // editing.
        const int32_t edited = windows.layEdit.GetInt();
        if (edited != currentLayer && edited >= 0 && edited < ParticleEffect::kMaxLayers)
            ShowLayer(edited);
        HandleKeys();
    }
    ParticleLayer& layer = CurrentLayer();
    // Deleting keys or switching layers can leave the index past the end; with three keys left,
    // index 5 becomes 2. This relies on each layer having at least one colour key, since a count
    // of 0 would give -1.
    if (currentKey >= layer.colorKeyCount)
        currentKey = layer.colorKeyCount - 1;
    timeline.markers = layer.colorKeys;
    timeline.markerCount = layer.colorKeyCount;
    timeline.currentIndex = currentKey;
    timeline.copiedIndex = copiedIndex;
    // These values have to reach the fields before windows.Handle writes the fields back.
    // Otherwise a newly selected key would be overwritten with the size and colour of the one
    // shown before.
    const ColorKey& key = layer.colorKeys[currentKey];
    if (currentKey != keyBefore || currentLayer != layerBefore)
        picker.SetColor(key.colour);
    picker.color = key.colour;
    windows.colour.SetUInt(key.colour);
    windows.keyWidth.SetFloat(key.width);
    windows.keyHeight.SetFloat(key.height);
    if (camera.Update())
        camera.Apply();
    root.Update();
    windows.Handle(this);
    HandleListPicks();
    if (!guiHidden && Pressed(kRestart)) {
        // Without position and rotation pointers the restarted effect is no longer tied to an
        // outside emitter; DrawGizmo takes a null position as the world origin.
        effect.emitterPos = nullptr;
        effect.emitterRot = nullptr;
        effect.Start();
    }
    // Read even while the windows are hidden, since the same button has to bring them back.
    if (Pressed(kToggleGui)) {
        guiHidden = !guiHidden;
        cursor.disabled = guiHidden ? 1 : 0;
    }
    effect.Step();
}

// Takes a button number, not a texture index, so callers add 1: index -1 becomes entry 0, the
// caption for no texture. Entries out of range get that caption too.
const char* EffectEditor::TextureCaption(int32_t entry) const
{
    if (entry <= 0 || entry > textureCount || textureButtons == nullptr)
        return kNoTexture;
    return textureButtons[entry].caption;
}

// Returns the first match, so of two textures with the same name the earlier one wins. Button 0 is
// not searched, and a name that no texture bears gives -1.
int32_t EffectEditor::FindTexture(const char* name) const
{
    for (int32_t i = 0; i < textureCount; ++i)
        if (std::strncmp(textureButtons[size_t(i) + 1].caption, name, kEffectFileNameSize) == 0)
            return i;
    return -1;
}

// Writes the effect and, beside it, a .LST of its texture names and an .ALST of its pattern names.
// Pointers mean nothing in a file, so each layer is stored with names instead.
int32_t EffectEditor::SaveEffect(const char* path)
{
    auto file = std::make_unique<EffectFile>();
    std::memset(file.get(), 0, sizeof(EffectFile));
    effect.version = kEffectFileVersion;
    file->magic = kEffectFileMagic;
    file->version = kEffectFileVersion;
    file->layerCount = effect.layerCount;
    std::vector<std::string> textureList, patternList;
    for (int32_t i = 0; i < effect.layerCount; ++i) {
        const ParticleLayer& layer = effect.layers[i];
        EffectFileLayer& block = file->layers[i];
        CaptureEffectLayer(layer, &block);
        // Names are written at most 31 characters long, so a block's name always ends in a zero.
        std::snprintf(block.textureName, sizeof block.textureName, "%s", TextureCaption(layer.textureIndex + 1));
        std::snprintf(block.patternName, sizeof block.patternName, "%s", TextureCaption(layer.patternIndex + 1));
        // A layer without a texture adds nothing to the list, although its block still records the
        // caption for none.
        if (layer.textureIndex >= 0 && layer.textureIndex < textureCount)
            textureList.emplace_back(TextureCaption(layer.textureIndex + 1));
        if (layer.patternIndex >= 0 && layer.patternIndex < patternCount)
            patternList.emplace_back(patternButtons[size_t(layer.patternIndex) + 1].caption);
    }
    int32_t result = SaveEffectFile(path, *file);
    // The lists are written only once the effect itself is on disk. If one of them fails, the
    // result says so but the effect file remains; a failed .LST also means the .ALST is not tried.
    if (result == kEffectFileOk) {
        const std::string base(path);
        const std::string lst = EffectEditListText(textureList), alst = EffectEditListText(patternList);
        if (!WriteFileReplacing(ReplaceEffectExtension(base, ".LST").c_str(), lst.data(), lst.size()) ||
            !WriteFileReplacing(ReplaceEffectExtension(base, ".ALST").c_str(), alst.data(), alst.size()))
            result = kEffectEditListWriteFailed;
    }
    lastFileResult_ = result;
    return ReportFileResult("save", path, result);
}

// Reads into a separate block first, so a damaged file returns an error and leaves the edited
// effect as it was. A missing file replaces the effect with the default one, yet the open failure
// is still returned.
int32_t EffectEditor::LoadEffect(const char* path)
{
    auto file = std::make_unique<EffectFile>();
    const int32_t result = LoadEffectFile(path, file.get());
    lastFileResult_ = ReportFileResult("load", path, result);
    if (result != kEffectFileOk && result != kEffectFileOpenFailed)
        return result;
    // Old particles go before the keys and textures change, and every layer is put back to idle at
    // frame 0, including those the new file does not use.
    for (ParticleLayer& layer : effect.layers) {
        layer.ClearParticles();
        layer.state = kLayerIdle;
        layer.frame = 0;
        layer.liveCount = 0;
    }
    ResetLayers();
    if (result == kEffectFileOpenFailed) {
        MakeDefaultEffect();
    } else {
        effect.magic = file->magic;
        effect.version = file->version;
        effect.layerCount = file->layerCount;
        for (int32_t i = 0; i < file->layerCount; ++i) {
            EffectFileLayer& block = file->layers[i];
            ParticleLayer& layer = effect.layers[i];
            ApplyEffectLayer(block, &layer);
            // The slots past the file's keys keep the reset's defaults, not the decoder's zeros.
            for (int32_t k = std::min<int32_t>(block.keyCount, ParticleLayer::kMaxKeys); k < ParticleLayer::kMaxKeys; ++k)
                layer.keys[k] = DefaultEmitKey();
            for (int32_t k = std::min<int32_t>(block.colorKeyCount, ParticleLayer::kMaxKeys); k < ParticleLayer::kMaxKeys;
                 ++k)
                layer.colorKeys[k] = DefaultColorKey();
            // A layer without keys gets one of each (the defaults above): the particle step reads key 0.
            KeepOneKeyOfEach(&layer);
            block.textureName[kEffectFileNameSize - 1] = 0;
            block.patternName[kEffectFileNameSize - 1] = 0;
            // The name is looked up in the textures loaded now, so one that has moved within the
            // table is still found. A name that is gone leaves the layer without a texture.
            const int32_t texture = FindTexture(block.textureName);
            layer.textureIndex = texture;
            layer.texture = texture >= 0 ? &textures[texture] : nullptr;
            // A pattern is saved under the caption of the texture at its list position.
            const int32_t pattern = FindTexture(block.patternName);
            // The position comes from the texture list and may lie past the patterns: position 5
            // with three patterns loaded means no pattern.
            const bool hasPattern = pattern >= 0 && pattern < patternCount;
            layer.patternIndex = hasPattern ? pattern : -1;
            layer.pattern = hasPattern ? &patterns[pattern] : nullptr;
            // The file's flags may claim an image that was not found, so both bits are set again
            // to match the pointers.
            layer.flags = texture >= 0 ? layer.flags | kLayerHasTexture : layer.flags & ~kLayerHasTexture;
            layer.flags = hasPattern ? layer.flags | kLayerHasPattern : layer.flags & ~kLayerHasPattern;
        }
    }
    ShowLayer(0);
    return result;
}

// A name that cannot form a path is reported and remembered as the last result before any file is
// touched.
int32_t EffectEditor::SaveCurrent()
{
    std::string path;
    if (!EffectEditPath(toolFolder_, CurrentName(), ".HEF", &path))
        return lastFileResult_ = ReportFileResult("save", CurrentName(), kEffectEditBadName);
    return SaveEffect(path.c_str());
}

// Makes the same check as SaveCurrent, so a bad name leaves the current effect unchanged.
int32_t EffectEditor::LoadCurrent()
{
    std::string path;
    if (!EffectEditPath(toolFolder_, CurrentName(), ".HEF", &path))
        return lastFileResult_ = ReportFileResult("load", CurrentName(), kEffectEditBadName);
    return LoadEffect(path.c_str());
}

// Draws the emission key as lines around the emitter: its direction, a fan for each of the two
// spreads, and the box of its range.
void EffectEditor::DrawGizmo()
{
    const ParticleLayer& layer = effect.layers[currentLayer];
    // The key the emitter emits by now.
    const int32_t keyAt = layer.keyCount > 0 ? std::min<int32_t>(layer.keyIndex, layer.keyCount - 1) : 0;
    const EmitKey& key = layer.keys[keyAt];
    const Vec3 origin = effect.emitterPos != nullptr ? *effect.emitterPos : Vec3{0.0f, 0.0f, 0.0f};
    Mtx34 dir;
    RotationXYZ({key.direction.x * kDegrees, key.direction.y * kDegrees, key.direction.z * kDegrees}, &dir);
    const Vec3 ahead = {0.0f, 0.0f, kGizmoLength};
    Vec3 tip;
    // The matrix only turns the vector, so the emitter's position is added by hand here and for
    // each arc point.
    Mtx34MultVecSR(&dir, &ahead, &tip);
    GizmoLine(origin, {origin.x + tip.x, origin.y + tip.y, origin.z + tip.z});
    const Vec3 arcAhead = {0.0f, 0.0f, kArcDistance};
    for (const char axis : {'X', 'Y'}) {
        const float spread = WholeDegrees(axis == 'X' ? key.spreadX : key.spreadY) * kDegrees;
        Vec3 previous = {};
        for (int32_t i = 0; i <= kArcSegments; ++i) {
            // Runs from -spread to +spread in 19 equal steps. A spread of 45 degrees starts at
            // -45, moves about 4.7 degrees a step and ends at +45; a spread of 0 puts all points
            // on the direction line.
            const float angle = -spread + 2.0f * spread * float(i) / float(kArcSegments);
            Mtx34 turn, whole;
            Mtx34MakeAxisRotation(&turn, axis, angle);
            // The turn is applied first and the direction second, so the fan opens around the
            // direction line rather than around the world axes.
            Mtx34Concat(&dir, &turn, &whole);
            Vec3 point;
            Mtx34MultVecSR(&whole, &arcAhead, &point);
            point = {origin.x + point.x, origin.y + point.y, origin.z + point.z};
            if (i > 0)
                GizmoLine(previous, point);
            // The arc's two ends are joined to the origin.
            if (i == 0 || i == kArcSegments)
                GizmoLine(origin, point);
            previous = point;
        }
    }
    const Vec3& r = key.range;
    const float xs[2] = {origin.x - r.x, origin.x + r.x}, ys[2] = {origin.y - r.y, origin.y + r.y},
                zs[2] = {origin.z - r.z, origin.z + r.z};
    // Each of the four pairs of a and b gives one edge along each axis, which makes the box's
    // twelve edges. The range is a half size: a range of 5 in x spans 10.
    for (int32_t a = 0; a < 2; ++a)
        for (int32_t b = 0; b < 2; ++b) {
            GizmoLine({xs[0], ys[a], zs[b]}, {xs[1], ys[a], zs[b]});
            GizmoLine({xs[a], ys[0], zs[b]}, {xs[a], ys[1], zs[b]});
            GizmoLine({xs[a], ys[b], zs[0]}, {xs[a], ys[b], zs[1]});
        }
}

// The grid, the axes and the effect are drawn even with the windows hidden; the gizmo disappears
// with them, leaving a plain view of the effect.
void EffectEditor::DrawScene()
{
    for (int32_t i = 0; i <= 10; ++i) {
        const float at = -kGridExtent + kGridStep * float(i);
        GcDrawLine3D(kGridColour, at, 0.0f, -kGridExtent, at, 0.0f, kGridExtent);
        GcDrawLine3D(kGridColour, -kGridExtent, 0.0f, at, kGridExtent, 0.0f, at);
    }
    // The axes from the origin are red for x, green for y and blue for z.
    GcDrawLine3D(0xFF0000FF, 0.0f, 0.0f, 0.0f, kAxisLength, 0.0f, 0.0f);
    GcDrawLine3D(0x00FF00FF, 0.0f, 0.0f, 0.0f, 0.0f, kAxisLength, 0.0f);
    GcDrawLine3D(0x0000FFFF, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kAxisLength);
    effect.Draw();
    if (guiHidden)
        return;
    DrawGizmo();
    root.Draw();
}
