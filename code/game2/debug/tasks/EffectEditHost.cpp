#include "game2/debug/tasks/EffectEditHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/dvd/DvdFileInfo.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxTexCache.h"
#include "game2/debug/editor/EffectEditor.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// The render thread may still draw from the buffer for this many frames after the kill.
constexpr int32_t kEditHostReleaseFrames = 30;
constexpr uint32_t kEditHostSmallestBuffer = 4;
// The game's frame clear: transparent black at the far depth.
constexpr uint32_t kEditHostDefaultClear = 0x00000000u;
constexpr uint32_t kEditHostFarDepth = 0x00FFFFFFu;

} // namespace

EffectEdit::EffectEdit() : Task(kClassIndex), editor(new EffectEditor(kToolFolder)) {}

Task* CreateEffectEdit()
{
    return new EffectEdit();
}

void EffectEdit::Fail(const char* why)
{
    std::fprintf(stderr, "effect editor: the texture list \"%s\" %s; the editor ends\n", kListPath, why);
    Kill();
}

void EffectEdit::Update()
{
    switch (state) {
    case kMakeFile:
        file = new GcFile();
        state = kOpen;
        break;
    case kOpen:
        Open();
        break;
    case kRead:
        if (file->State() == kGcFileReading) {
            if (file->Result() == kDvdResultFailed)
                Fail("could not be read");
            break;
        }
        if (file->State() == kGcFileOpen)
            StartEditor();
        break;
    case kRunning:
        if (GcPad::IsTriggered(kToggleButton, false))
            on ^= 1;
        if (on != 0) {
            // GxSetCopyClear takes the colour's bytes from the top as red, green, blue, alpha, each / 255.
            GxSetCopyClear(editor->BackgroundColour(), kEditHostFarDepth);
            editor->Update();
        } else {
            GxSetCopyClear(kEditHostDefaultClear, kEditHostFarDepth);
        }
        break;
    default:
        break;
    }
}

void EffectEdit::Open()
{
    if (!file->Open(kListPath)) {
        if (!GcFile::Exists(kListPath))
            Fail("is not on the disc");
        return;
    }
    bufferSize = std::max(file->GetAlignedLength(), kEditHostSmallestBuffer);
    buffer = static_cast<uint8_t*>(std::calloc(1, bufferSize));
    if (buffer == nullptr) {
        Fail("does not fit in memory");
        return;
    }
    GxRegisterTextureMemory(buffer, bufferSize);
    if (file->ReadAsync(buffer, 0, -1, -1) == nullptr) {
        Fail("is empty or cannot be read");
        return;
    }
    state = kRead;
}

void EffectEdit::StartEditor()
{
    file->Close();
    table = RslTable::Open(buffer, bufferSize);
    if (table == nullptr) {
        Fail("is not a resource list");
        return;
    }
    state = kRunning;
    editor->SetupPickers(table);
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
    table = nullptr;
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    if (buffer != nullptr) {
        ReleaseAfterFrames(buffer, kEditHostReleaseFrames, TextureBlockFreeDeleter);
        buffer = nullptr;
        bufferSize = 0;
    }
}
