#include "game2/debug/tasks/EffectEditHost.h"

#include <cstdio>

#include "console/gx/GxCopy.h"
#include "game2/debug/editor/EffectEditor.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// The render thread may still draw from the buffer for this many frames after the kill.
constexpr int32_t kEditHostReleaseFrames = 30;
// The game's frame clear: transparent black at the far depth.
constexpr uint32_t kEditHostDefaultClear = 0x00000000u;
constexpr uint32_t kEditHostFarDepth = 0x00FFFFFFu;

} // namespace

EffectEdit::EffectEdit() : Task(kClassIndex), editor(new EffectEditor(kToolFolder)) {}

Task* CreateEffectEdit()
{
    return new EffectEdit();
}

void EffectEdit::Update()
{
    if (state != kRunning) {
        switch (list.Advance(kListPath)) {
        case DevListLoad::Result::kPending:
            state = list.phase;
            break;
        case DevListLoad::Result::kReady:
            StartEditor();
            break;
        case DevListLoad::Result::kFailed:
            std::fprintf(stderr, "effect editor: the texture list \"%s\" %s; the editor ends\n", kListPath,
                         list.failure);
            Kill();
            break;
        }
        return;
    }
    if (GcPad::IsTriggered(kToggleButton, false))
        on ^= 1;
    if (on != 0) {
        // GxSetCopyClear takes the colour's bytes from the top as red, green, blue, alpha, each / 255.
        GxSetCopyClear(editor->BackgroundColour(), kEditHostFarDepth);
        editor->Update();
    } else {
        GxSetCopyClear(kEditHostDefaultClear, kEditHostFarDepth);
    }
}

void EffectEdit::StartEditor()
{
    state = kRunning;
    editor->SetupPickers(list.table);
    on = 1;
}

void EffectEdit::Draw()
{
    GcSetDrawState(1, 3, 1, 0, 1);
    if (on != 0)
        editor->DrawScene();
}

void EffectEdit::OnKill()
{
    // A killed editor leaves the frame clearing as the game does, not in its own background colour.
    if (on != 0)
        GxSetCopyClear(kEditHostDefaultClear, kEditHostFarDepth);
    on = 0;
    // The editor's textures hold addresses in the buffer: they go first.
    delete editor;
    editor = nullptr;
    list.Release(kEditHostReleaseFrames);
}
