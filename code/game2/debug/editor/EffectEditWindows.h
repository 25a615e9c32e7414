#pragma once
// The effect editor's five fixed windows and its key timeline. "EffectEdit" edits the current layer's
// emission duration and first emission key; "PerticleEdit" its shape, blending, depth test, rotation,
// billboard, particle life and the current colour key; "System" the file name, the layer count and the
// layer being edited, and opens "Layer" (which layers are drawn) and "Extra" (scaling). Every tick the
// fields are written back into the effect, so an edit shows at once. Main thread only.
#include <cstdint>

#include "game2/debug/particle/ParticleLayer.h"
#include "game2/debug/widget/WidgetButtons.h"
#include "game2/debug/widget/WidgetSliders.h"

class EffectEditor;
class ParticleEffect;

// The timeline under the view: a slider of frames 0 .. particle life with a marker per colour key (red the
// current key, yellow the copied one, blue the others).
class KeyTimeline : public SlideBar {
public:
    KeyTimeline();
    void Draw() override;

    int32_t copiedIndex = -1;
    int32_t currentIndex = 0;
    int32_t markerCount = 0;
    const ColorKey* markers = nullptr;
};

class EffectEditWindows {
public:
    static constexpr int32_t kLayerChecks = 8;

    EffectEditWindows();
    // Places the fields in their windows and adds the windows to the root.
    void Build(WidgetRoot* root);
    // Fields from layer index of the effect, its first emission key and first colour key; the layer count.
    void Show(const ParticleEffect& effect, int32_t layer);
    // Button actions, layer visibility and the write-back of every field (see the editor's tick).
    void Handle(EffectEditor* editor);

    MenuWindow effectWindow;
    EditNumButton frame, sprNum, sprTime, rangeX, rangeY, rangeZ, dirX, dirY, dirZ, angleX, angleY, speed, gravity,
        randam;

    MenuWindow particleWindow;
    SelButton shape, draw, zBufUse, rotType, billboard;
    EditNumButton life, keyWidth, keyHeight;
    NumButton colour;
    Button texture, animPat;

    MenuWindow systemWindow;
    Button file;
    EditNumButton layNum, layEdit;
    Button layerView, extra, load;

    MenuWindow layerWindow;
    CheckButton layerChecks[kLayerChecks];

    MenuWindow extraWindow;
    EditNumButton scale;
    Button scaleSet;

private:
    void WriteBack(EffectEditor* editor);
};
