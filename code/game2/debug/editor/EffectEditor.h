#pragma once
// The particle effect editor: plays the effect being edited in a 3D view and offers pad-driven windows
// for every layer, emission key and colour key, a timeline of the current layer's colour keys, a colour
// picker, texture and pattern lists and a list of effect files; it loads and saves effect files with their
// texture and pattern lists. Its files live in the folder "EFFEDIT" of the tool data folder it is given
// (EffectEditFiles.h) and never outside it.
//
// The host task builds one editor, hands it the loaded texture list once (SetupPickers), calls Update every
// tick of editor view and DrawScene in its draw, clears the frame with BackgroundColour, and may save or
// load the current file through SaveCurrent and LoadCurrent (the pad and the "LOAD" button do the same).
// Every file result is kept in LastFileResult, so a failed save or load is never taken for success.
//
// Pad commands (logical buttons of the game pad layer), all ignored while the GUI is hidden but 21:
// 18/17 previous/next colour key; 3 insert a key at the timeline's frame, 2 delete it; 0 copy the current
// key, 1 paste over it (keeping its frame); 12/13 (repeating) move the current key a frame earlier/later;
// 20 restart the idle layers; 21 hide or show the GUI; 16 save. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game2/debug/editor/EffectEditFiles.h"
#include "game2/debug/editor/EffectEditWindows.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "game2/debug/tools/FreeCamera.h"
#include "game2/debug/widget/WidgetColor.h"
#include "game2/debug/widget/WidgetImage.h"

class GcTexture;
class RslTable;

class EffectEditor {
public:
    static constexpr const char* kNoFile = "(NO FILE)";
    static constexpr const char* kNoTexture = "(NONE)";

    // toolFolder: the host folder whose "EFFEDIT" folder holds the editor's files.
    explicit EffectEditor(std::string toolFolder);
    ~EffectEditor();
    EffectEditor(const EffectEditor&) = delete;
    EffectEditor& operator=(const EffectEditor&) = delete;

    // Once, with the loaded texture list: textures from its table "TEX", "canm" patterns from "ANIM", the
    // two list windows, then the settings and the file list. Without "TEX" entries nothing is built;
    // without "ANIM" entries no pattern list; in both cases the settings are not read. Later calls change
    // nothing.
    void SetupPickers(RslTable* table);
    // The background colour and the "SelectFile" window from "SETTING.INI" and "LIST.txt"; both missing
    // files leave the defaults (opaque black, no files).
    void LoadSettings();
    void Update();
    // Grid, axes, the effect, the current layer's emitter gizmo and the windows (neither while hidden).
    void DrawScene();

    // An effect file at a host path, with its ".LST" and ".ALST" lists beside it. kEffectFileOk or the
    // first failure (EffectFile.h, kEffectEditListWriteFailed).
    int32_t SaveEffect(const char* path);
    // Reads an effect file into the editor. A missing file gives the default effect (one layer, one key
    // of each kind) and reports kEffectFileOpenFailed; a file that is refused leaves the effect as it was
    // and reports why.
    int32_t LoadEffect(const char* path);
    // The same with "EFFEDIT/<current name>.HEF"; kEffectEditBadName, touching nothing, for a name that
    // could leave the folder.
    int32_t SaveCurrent();
    int32_t LoadCurrent();
    int32_t LastFileResult() const { return lastFileResult_; }

    const char* CurrentName() const { return windows.file.caption; }
    uint32_t BackgroundColour() const { return background; }
    bool GuiHidden() const { return guiHidden; }
    ParticleLayer& CurrentLayer() { return effect.layers[currentLayer]; }

    FreeCamera camera;
    WidgetRoot root;
    CursorWidget cursor;
    EffectEditWindows windows;
    ColorPicker picker;
    MenuWindow textureWindow;
    MenuWindow patternWindow;
    UvEditWindow uvEdit; // built, never shown
    KeyTimeline timeline;
    MenuWindow selectFileWindow;
    ParticleEffect effect;
    int32_t currentKey = 0;
    int32_t currentLayer = 0;
    ColorKey clipboard = {};
    bool clipboardFull = false;
    int32_t copiedIndex = -1;
    bool guiHidden = false;
    uint32_t background = kEffectEditDefaultBackground;

    // Texture list: button 0 "(NONE)", then one per texture.
    int32_t textureCount = 0;
    std::unique_ptr<Button[]> textureButtons;
    std::unique_ptr<GcTexture[]> textures;
    int32_t patternCount = 0;
    std::unique_ptr<Button[]> patternButtons;
    std::unique_ptr<AnimPattern[]> patterns;
    int32_t fileCount = 0;
    std::unique_ptr<Button[]> fileButtons;
    GcTexture* selectedTexture = nullptr;

private:
    void ResetLayers();
    void MakeDefaultEffect();
    void ShowLayer(int32_t layer);
    void HandleKeys();
    void HandleListPicks();
    // The caption of texture list entry n (0 "(NONE)"), or "(NONE)" past the list.
    const char* TextureCaption(int32_t entry) const;
    // The texture whose caption is name, or -1.
    int32_t FindTexture(const char* name) const;
    void DrawGizmo();

    std::string toolFolder_;
    int32_t lastFileResult_ = 0;
    bool pickersBuilt_ = false;
};
