/*
 * Wraps a program's init and tick hooks and writes what the graphics emulation does to a report
 * file. FakeGameHooks stores the original hooks in file-level state, because plain function hooks
 * have no object to carry it. Init runs the program's init between its own reports, and Tick
 * counts frames, adding the drawing and read-back on the second before handing over to the
 * program's tick.
 */
#include "FakeGame.h"

#include <cstdio>

#include "GxDrawSetUp.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxTextureDecode.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/text/FontEngine.h"
#include "engine/text/GraphicsServices.h"

namespace {

constexpr uint32_t kCopySide = 16;
constexpr uint32_t kDrawFrame = 2;

std::string g_reportPath;
GameHookTable g_program;
FakeGameProbe g_probe = nullptr;
uint32_t g_frames = 0;
uint32_t g_frameEnds = 0;

// Opens, appends and closes for each line, so lines already written survive if the process dies
// later. The file is not emptied here, so lines from an earlier run on the same path stay. A line
// is dropped when the file can't be opened.
void Report(const std::string& line)
{
    if (FILE* file = fopen(g_reportPath.c_str(), "a")) {
        fprintf(file, "%s\n", line.c_str());
        fclose(file);
    }
}

std::string Hex(const uint8_t* bytes, uint32_t count)
{
    std::string text;
    // Two hex digits and the terminator; byte 10 gives "0a".
    char digits[3];
    for (uint32_t i = 0; i < count; ++i) {
        snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

void ReportPipelines(const char* name)
{
    Report(std::string(name) + " " + std::to_string(GxState().pipelines.Count()));
}

// The quad over the leftmost eight device columns of the picture, in the rasterised colour alone.
void DrawQuad()
{
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    GxSetClipSpaceView(screen.virtualScreenWidth, 480);
    GxSetFlatDrawState();
    GxSetVertexColourOnly();

    // Clip space is 2 wide from -1 to 1, so eight columns take 2 * 8 / width. At a width of 640
    // the right edge is -1 + 16 / 640 = -0.975.
    const float right = -1.0f + 2.0f * 8.0f / float(screen.windowWidth);
    // The count of 4 matches the four position and colour pairs written before GxEnd; change them
    // together.
    GxBeginPrimitive(0x80, 0, 4);
    GxWrite3f32(-1, 1, 0), GxWriteColor(kFakeGameQuadColour);
    GxWrite3f32(right, 1, 0), GxWriteColor(kFakeGameQuadColour);
    GxWrite3f32(right, -1, 0), GxWriteColor(kFakeGameQuadColour);
    GxWrite3f32(-1, -1, 0), GxWriteColor(kFakeGameQuadColour);
    GxEnd();
}

std::string PixelAt(const uint8_t* pixels, uint32_t rowPitch, uint32_t x, uint32_t y)
{
    // Rows are stepped by the pitch, which may exceed the width times four bytes. Pixel (3, 8)
    // starts at 8 * rowPitch + 12.
    return Hex(pixels + y * rowPitch + 4 * x, 4);
}

// The top-left corner of the picture into a texture object, as the game copies the frame buffer.
void CopyAndReport()
{
    RefPtr<GxTexObject> copy(new GxTexObject());
    if (!copy->CreateFromConsoleData(nullptr, 0, kCopySide, kCopySide, kGxTexRGBA8, 0, 0, false, true, 0)) {
        Report("copy-failed texture");
        return;
    }
    // Source and destination are set state that GxCopyTex then works from, so both come before it.
    GxSetTexCopySrc(0, 0, kCopySide, kCopySide);
    GxSetTexCopyDst(kCopySide, kCopySide, kGxTexRGBA8, false);
    GxCopyTex(copy.Get(), false, 100);
    uint32_t rowPitch = 0;
    const auto* pixels = static_cast<const uint8_t*>(copy->LockForCpu(&rowPitch));
    if (pixels == nullptr) {
        Report("copy-failed lock");
        return;
    }
    // Column 3 falls within the quad's columns 0 to 7 and column 12 past them, and both fit the
    // 16-pixel copy.
    Report("copy-quad " + PixelAt(pixels, rowPitch, 3, 8));
    Report("copy-clear " + PixelAt(pixels, rowPitch, 12, 8));
    copy->Unlock(false);
}

void ReportScissor()
{
    const uint32_t* s = GxCtx().consoleScissor;
    Report("start-scissor " + std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + ","
           + std::to_string(s[3]));
}

// What the application's init made of the graphics services before the game's init ran.
void ReportGraphicsServices()
{
    GraphicsServices* services = GraphicsServices::Instance();
    if (services == nullptr) {
        Report("services none");
        return;
    }
    Report(std::string("services-build ") + services->BuildId().CStr());
    ScreenQuadRenderer* quads = services->QuadRenderer();
    // A null renderer reports "missing", the same as a renderer without an index buffer.
    Report(std::string("services-quad-indices ") + (quads && quads->QuadIndexBuffer() ? "made" : "missing"));
    Report(std::string("services-white-texture ") + (quads && quads->WhiteTexture()->View() ? "made" : "missing"));
    FontEngine* fonts = services->Fonts();
    Report("services-cff-hinting " + (fonts ? std::to_string(fonts->GetCffHintingEngine()) : std::string("none")));
}

bool Init()
{
    ReportGraphicsServices();
    // Runs before the pipeline and scissor reports, which read the state it sets up.
    g_program.init();
    ReportPipelines("start-pipelines");
    ReportScissor();
    // Installed after the program's init, so g_frameEnds counts only calls from here on.
    GxSetDrawDoneHook([] { ++g_frameEnds; });
    return true;
}

// The drawing frame, before the program's own end of the tick.
void DrawAndReport()
{
    DrawQuad();
    CopyAndReport();
    // Counted after the quad and the copy, so pipelines either of them added are included.
    ReportPipelines("frame-pipelines");
    const GxPipelineTable& table = GxState().pipelines;
    // Walks each bucket's linked list, so keys come out in table order rather than the order they
    // were created.
    for (uint32_t bucket = 0; bucket < GxPipelineTable::kBuckets; ++bucket)
        for (const GxPipelineTable::Entry* entry = table.Head(bucket); entry != nullptr; entry = entry->next) {
            uint8_t bytes[kGxKeyFileBytes];
            GxWriteKeyBytes(entry->key, bytes);
            Report("key " + Hex(bytes, kGxKeyFileBytes));
        }
    if (g_probe != nullptr)
        for (const std::string& line : g_probe())
            Report(line);
}

bool Tick()
{
    // Counted before the comparisons, so the first tick is frame 1.
    ++g_frames;
    if (g_frames == kDrawFrame)
        DrawAndReport();
    g_program.tick();
    // The first present clears the picture of the second frame to this colour; set after the program's
    // tick, whose start-up sets its own clear colour on the first tick.
    if (g_frames == 1)
        GxSetCopyClear(kFakeGameClearColour, 0);
    // Reported after the program's tick so this frame's end is included: one hook call per tick
    // would give 2.
    if (g_frames == kDrawFrame)
        Report("frame-ends " + std::to_string(g_frameEnds));
    return true;
}

} // namespace

GameHookTable FakeGameHooks(const std::string& reportPath, const GameHookTable& program, FakeGameProbe probe)
{
    g_reportPath = reportPath;
    g_program = program;
    g_probe = probe;
    g_frames = 0;
    g_frameEnds = 0;
    // Starts from a copy, so hooks other than init and tick reach the caller unchanged.
    GameHookTable hooks = program;
    hooks.init = Init;
    hooks.tick = Tick;
    return hooks;
}
