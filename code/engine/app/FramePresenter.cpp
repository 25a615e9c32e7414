/*
 * Carries a frame from its render targets to the back buffer, and handles the copies, movies and
 * pointer queries that depend on the same layout. Init probes the sample limit, builds the targets
 * and then starts the game. RunFrame binds the frame targets and runs the input step; Present
 * copies the result out and clears the targets for the next frame. ApplyFxaa and CopyToTexture
 * read those targets too, and flush pending draws first. CreateRenderTargets sets the viewport,
 * sampleCount and virtualWidth that the drawing and the pointer mapping share.
 */
#include "engine/app/FramePresenter.h"

#include <cstring>

#include "engine/app/Settings.h"
#include "engine/files/File.h"
#include "engine/input/InputManager.h"

namespace {

PresenterRect WholeRect(int32_t width, int32_t height)
{
    return {0.0f, 0.0f, float(width), float(height)};
}

} // namespace

FramePresenter::FramePresenter(PresenterRenderer& renderer, PresenterGx& gx, PresenterHost& host, Settings& settings)
    : renderer(renderer), gx(gx), host(host), settings(settings)
{
}

FramePresenter::~FramePresenter() = default;

void FramePresenter::Init(ID3D11Device& device, InputManager* inputManager, PresenterMoviePlayer* player)
{
    // Must come before CreateRenderTargets, which clamps the antialiasing setting to this limit;
    // the targets in turn exist by the time GameInit runs.
    maxSampleCount = ProbeMaxSampleCount(device);
    if (inputManager)
        input.Bind(inputManager);
    moviePlayer = player;
    CreateRenderTargets();
    host.GameInit();
}

void FramePresenter::CreateRenderTargets()
{
    host.OutputSize(&outputWidth, &outputHeight);
    viewport = ComputePresenterViewport(outputWidth, outputHeight, settings.Force43(), settings.Force169());
    renderer.SubmitBlock();

    const int32_t aa = settings.AntiAliasing();
    // A setting of 8 with a limit of 4 gives 4; zero or a negative setting gives 0. The targets
    // have one sample for both 0 and 1, but sampleCount keeps the two apart because ApplyFxaa runs
    // for 1 alone.
    sampleCount = aa > 0 ? (uint32_t(aa) < maxSampleCount ? uint32_t(aa) : maxSampleCount) : 0;
    const uint32_t samples = sampleCount != 0 ? sampleCount : 1;
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    depthMsaa = renderer.CreateDepthTarget("depth_msaa", w, h, samples);
    colorMsaa = renderer.CreateColorTarget("color_msaa", w, h, kColourFormat, samples);
    // A multisampled frame needs a single-sample copy to draw from. With 0 or 1 samples this stays
    // null, and readers must take colorMsaa instead.
    color = sampleCount >= 2 ? renderer.CreateColorTarget("color", w, h, kColourFormat, 1) : nullptr;
    fxaa = renderer.CreateColorTarget("fxaa", w, h, kFxaaFormat, 1);
    SetVirtualScreenSize(w, h);
}

void FramePresenter::SetVirtualScreenSize(int32_t width, int32_t height)
{
    virtualWidth = ComputeVirtualWidth(width, height);
    // Each call pairs a nominal size with one derived from the viewport. At 1280 by 720 the pairs
    // are 640x480 with 1280x720, 480x480 with 720x720, 320x240 with 640x360, and 160x120 with
    // 320x180.
    gx.ResizeScreenTargets(640, 480, width, height);
    gx.ResizeScreenTargets(480, 480, height, height);
    gx.ResizeScreenTargets(320, 240, width / 2, height / 2);
    gx.ResizeScreenTargets(160, 120, width / 4, height / 4);
    gx.StoreVirtualScreen(width, height, virtualWidth, VirtualHorizontalScale(virtualWidth));
}

void FramePresenter::RunFrame(InputManager* inputManager, FrameInputSettings& inputSettings, FrameInputHost& inputHost)
{
    renderer.BindTarget(colorMsaa.Get(), depthMsaa.Get());
    gx.ResetFrameState();
    host.GameFrameClear();
    host.GameFrameBegin();
    // The active pad, the readers at 1/60 s, hot keys, input mode and cursor, then the game's tick; while
    // the configuration tool holds the settings only the pad choice runs.
    input.Step(inputManager, inputSettings, inputHost);
    TakeFrameInput();
    // Draws still pending must reach colorMsaa here, because Present reads it without flushing.
    gx.FlushBatch();
}

void FramePresenter::Present()
{
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    renderer.BindBackBuffer(outputWidth, outputHeight);
    // A 1440x1080 viewport in a 1920x1080 output leaves 480 columns the copy does not cover, so
    // the back buffer is blackened first.
    const bool bars = outputWidth != w || outputHeight != h;
    if (bars) {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        renderer.ClearBackBuffer(black);
    }
    PresenterTarget* source = colorMsaa.Get();
    bool drawn = false;
    if (sampleCount >= 2) {
        // A resolve neither scales nor moves the picture, so it can go straight to the back
        // buffer, the null destination, when the sizes agree. With bars it goes to color, and the
        // quad below puts it in place.
        if (!bars) {
            renderer.Resolve(colorMsaa.Get(), nullptr, kColourFormat);
            drawn = true;
        } else {
            renderer.Resolve(colorMsaa.Get(), color.Get(), kColourFormat);
            source = color.Get();
        }
    }
    // Reached with color as the source for a multisampled frame with bars, and with colorMsaa,
    // which then has a single sample, when sampleCount is 0 or 1.
    if (!drawn) {
        renderer.SetPipeline(kPipelineCopy, nullptr, 0);
        const PresenterRect into = {float(viewport.left), float(viewport.top), float(viewport.right),
                                    float(viewport.bottom)};
        renderer.DrawQuad(source, WholeRect(w, h), into);
        renderer.FlushQuads();
    }

    // The clear command itself turns the copy-clear depth z into 1 - z.
    float clear[4];
    float depth = 1.0f;
    // The clear has to follow the copy above, since it wipes the targets that copy reads.
    gx.CopyClear(clear, &depth);
    renderer.ClearFrame(colorMsaa.Get(), depthMsaa.Get(), clear, depth);
}

void FramePresenter::ApplyFxaa()
{
    // With 0 no antialiasing is asked for, and from 2 up colorMsaa is multisampled, while the
    // passes below draw from it directly.
    if (sampleCount != 1)
        return;
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    // Draws still in the emulation's batch belong to the frame the filter reads.
    gx.FlushBatch();
    gx.ResetFrameState();
    // A target cannot be read while it is being drawn to, so the frame goes out to the spare
    // target and comes back in the second pass. Both passes bind no depth target, and this method
    // does not bind depthMsaa again.
    renderer.BindTarget(fxaa.Get(), nullptr);
    renderer.SetOrthographic(float(w), float(h));
    float constants[8][4];
    ComputeFxaaConstants(float(w), float(h), constants);
    renderer.SetPipeline(kPipelineFxaa, constants, 8);
    renderer.DrawQuad(colorMsaa.Get(), WholeRect(w, h), WholeRect(w, h));
    renderer.FlushQuads();
    renderer.BindTarget(colorMsaa.Get(), nullptr);
    // The filter itself runs in this pass and reads the same constants (the first pass only prepares).
    renderer.SetPipeline(kPipelineCopyBack, constants, 8);
    renderer.DrawQuad(fxaa.Get(), WholeRect(w, h), WholeRect(w, h));
    renderer.FlushQuads();
}

// Draws a rectangle of the frame into a texture, choosing the source by the current pixel format:
// depth reads depthMsaa, colour reads the colour target, and another format draws nothing but
// still ends the pass.
void FramePresenter::CopyToTexture(const PresenterViewport& rect, PresenterTexture* destination, int32_t kind,
                                   int32_t blurLevel)
{
    gx.FlushBatch();
    // The destination starts at the origin whatever the source position: a rect from (100, 50) to
    // (420, 290) fills (0, 0) to (320, 240).
    const PresenterRect into = WholeRect(rect.Width(), rect.Height());
    const PresenterRect from = {float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
    // Matched by RestoreState in EndPass, so an early return added in between would leave the
    // state saved.
    renderer.SaveState(kStateAll, true);
    const bool blurred = PrepareBlur(blurLevel);
    const int32_t format = gx.PixelFormat();
    // Only colour copies blur, and those bind the destination for their second pass; a depth copy draws
    // straight into the destination whatever the blur level, never into the frame it reads.
    if (!blurred || format == kGxPixelFormatDepth)
        renderer.BindTexture(destination, into);
    renderer.SetOrthographic(into.right, into.bottom);

    if (format == kGxPixelFormatDepth) {
        renderer.SetPipeline(kPipelineDepthCopy, nullptr, 0);
        renderer.DrawQuad(depthMsaa.Get(), from, into);
        renderer.FlushQuads();
    } else if (format == kGxPixelFormatColour) {
        // Resolved again for each colour copy, because the frame may have been drawn to since
        // color was last filled.
        if (sampleCount >= 2)
            renderer.Resolve(colorMsaa.Get(), color.Get(), kColourFormat);
        PresenterTarget* source = sampleCount >= 2 ? color.Get() : colorMsaa.Get();
        const int32_t w = viewport.Width();
        const int32_t h = viewport.Height();
        if (blurred) {
            // Horizontal into the spare target, then vertical into the destination.
            renderer.BindTarget(fxaa.Get(), nullptr);
            // One texel as a fraction of the target: 1/1280 at a width of 1280. The other axis
            // stays zero so that each pass blurs along one direction, and an empty viewport gives
            // 0 instead of a division by zero.
            blur.parameters.texelStep[0] = w > 0 ? 1.0f / float(w) : 0.0f;
            blur.parameters.texelStep[1] = 0.0f;
            renderer.SetBlurPass(kPipelineBlurHorizontal, blur.parameters);
            renderer.DrawQuad(source, from, into);
            renderer.FlushQuads();
            // The first pass spread the rectangle over the whole spare target. Every blurred copy ends in
            // the one-channel blur, whatever its kind.
            renderer.BindTexture(destination, into);
            blur.parameters.texelStep[0] = 0.0f;
            blur.parameters.texelStep[1] = h > 0 ? 1.0f / float(h) : 0.0f;
            renderer.SetBlurPass(kPipelineBlurVertical, blur.parameters);
            renderer.DrawQuad(fxaa.Get(), WholeRect(w, h), into);
            // A kind whose key is 0 draws nothing, although the destination has been bound.
            renderer.FlushQuads();
        } else if (const uint32_t key = CopyKindPipelineKey(kind)) {
            renderer.SetPipeline(key, nullptr, 0);
            renderer.DrawQuad(source, from, into);
            renderer.FlushQuads();
        }
    }
    EndPass();
}

void FramePresenter::EndPass()
{
    // CopyToTexture leaves the destination or the spare target bound, so the frame targets are put
    // back for the draws that follow. DrawMovieFrame restores its state without this step because
    // it binds no other target.
    renderer.BindTarget(colorMsaa.Get(), depthMsaa.Get());
    renderer.RestoreState();
    gx.ResetFrameState();
    host.GameFrameClear();
}

PresenterMoviePlayer* FramePresenter::OpenMovie(const String& path)
{
    if (!moviePlayer)
        return nullptr;
    RefPtr<File> file = host.OpenForReading(path);
    if (!file)
        return nullptr;
    // The count and the expected state are set before the request is posted, for MoviePlaying to
    // compare. From zero counts this method ends at requestCount 2: while processedCount is 1 the
    // answer comes from requestedState, which is playing, and at 2 from the state the player
    // reports.
    ++moviePlayer->requestCount;
    moviePlayer->requestedState = PresenterMoviePlayer::kOpening;
    moviePlayer->PostOpen(file.Get());
    host.Flush(false);
    ++moviePlayer->requestCount;
    moviePlayer->requestedState = PresenterMoviePlayer::kPlaying;
    moviePlayer->PostPlay(settings.CutsceneVolume());
    host.Flush(false);
    return moviePlayer.Get();
}

void FramePresenter::DrawMovieFrame()
{
    if (!moviePlayer)
        return;
    renderer.SaveState(kStateAll, true);
    renderer.SetOrthographic(float(viewport.Width()), float(viewport.Height()));
    renderer.SetPipeline(kPipelineMovie, nullptr, 0);
    renderer.BindMovieSamplers();
    const MovieRect r = ComputeMovieRect(viewport.Width(), viewport.Height());
    moviePlayer->PostDraw(moviePlayer->VideoRect(), {r.left, r.top, r.right, r.bottom});
    renderer.RestoreState();
    gx.ResetFrameState();
    host.GameFrameClear();
}

void FramePresenter::RequestMovieStop()
{
    if (!moviePlayer)
        return;
    // requestedState is left as it was, so until the player has processed the stop, MoviePlaying
    // answers from the last state requested, which is playing after OpenMovie.
    ++moviePlayer->requestCount;
    moviePlayer->PostStop(false);
    host.Flush(false);
}

void FramePresenter::StopMovie()
{
    if (!moviePlayer)
        return;
    // Not counted as a request, unlike RequestMovieStop; once the earlier requests are processed,
    // MoviePlaying goes by the player's reported state.
    moviePlayer->PostStop(true);
    host.Flush(true);
}

bool FramePresenter::UpdateMovie()
{
    if (!moviePlayer)
        return false;
    moviePlayer->PostUpdate();
    return MoviePlaying();
}

void FramePresenter::SetMovieVolume(float volume)
{
    if (moviePlayer)
        moviePlayer->SetVolume(volume);
}

bool FramePresenter::MoviePlaying()
{
    if (!moviePlayer)
        return false;
    moviePlayer->PostStateQuery();
    host.Flush(true);
    // While a request is outstanding the reported state may still describe the time before it, so
    // the requested one is used.
    const bool pending = moviePlayer->processedCount != moviePlayer->requestCount;
    const int32_t state = pending ? moviePlayer->requestedState : moviePlayer->reportedState;
    return state == PresenterMoviePlayer::kPlaying;
}

void FramePresenter::DrawMovieTexture(const PresenterRect& destination)
{
    if (moviePlayer)
        moviePlayer->DrawVideoTexture(destination);
}

void FramePresenter::TakeFrameInput()
{
    const ButtonsReader& keyboard = input.keyboardKeys;
    keys = keyboard.IsBound() ? KeyStates{keyboard.current.count, keyboard.current.items, keyboard.previous.items}
                              : KeyStates{};
    const ButtonsReader& buttons = input.mouseButtons;
    // Each array's count is checked by itself, so an index missing from either reads as up. A
    // button counts as pressed when it is down now and was up in the previous reading; held on, it
    // is no longer pressed.
    for (uint32_t i = 0; i < 2; ++i) {
        const bool down = buttons.IsBound() && i < buttons.current.count && buttons.current.items[i] != 0;
        const bool before = buttons.IsBound() && i < buttons.previous.count && buttons.previous.items[i] != 0;
        mouse.buttonHeld[i] = down;
        mouse.buttonPressed[i] = down && !before;
    }
    // The mouse axes: x, y (movement, client position) and the wheel (last delta, running sum).
    const FixedArray<ValuePair>& axes = input.pointer.current;
    // Items 0 to 2 are read, so three axes are required. With fewer, or with no bound pointer, the
    // mouse keeps its last position, movement and wheel values.
    if (input.pointer.IsBound() && axes.count >= 3) {
        mouse.moveX = axes.items[0].first;
        mouse.x = axes.items[0].second;
        mouse.moveY = axes.items[1].first;
        mouse.y = axes.items[1].second;
        mouse.wheel = axes.items[2].first;
    }
}

bool FramePresenter::PointerUsable()
{
    return !settings.PadInUse() && host.AppActive();
}

bool FramePresenter::PointerPosition(bool force, float* x, float* y)
{
    // force skips the keyboard navigation test alone: with a pad in use or the application
    // inactive the result is still false, and x and y are not written.
    if (!PointerUsable() || (!force && KeyboardNavigation()))
        return false;
    return MapPointerToVirtual(mouse.x, mouse.y, viewport, virtualWidth, x, y);
}

bool FramePresenter::PointerInRect(float centreX, float centreY, float halfWidth, float halfHeight, uint32_t alignment)
{
    if (!PointerUsable() || KeyboardNavigation())
        return false;
    return PointerInVirtualRect(mouse.x, mouse.y, viewport, virtualWidth, centreX, centreY, halfWidth, halfHeight,
                                alignment);
}

uint32_t FramePresenter::KeyboardPadBitsIfActive()
{
    return host.AppActive() ? KeyboardPadBits(keys) : 0;
}

bool FramePresenter::PageUpHeld()
{
    // The count test comes before the index: an unbound keyboard leaves keys empty, and index 57
    // needs at least 58 keys.
    return host.AppActive() && keys.keyCount > 57 && keys.current[57] != 0;
}

bool FramePresenter::PageDownHeld()
{
    return host.AppActive() && keys.keyCount > 58 && keys.current[58] != 0;
}

PresenterMoviePlayer* OpenConsoleMovie(FramePresenter& presenter, const char* consoleName, const char* movieExtension)
{
    std::string name(consoleName);
    // The first ".thp" is replaced wherever it stands, dot included, so movieExtension must bring
    // its own dot: with ".xyz", "a/intro.thp" becomes "a/intro.xyz". A name without ".thp" is
    // opened unchanged.
    const size_t at = name.find(".thp");
    if (at != std::string::npos)
        name.replace(at, 4, movieExtension);
    return presenter.OpenMovie(String(name.c_str()));
}
