// The renderer's command classes over the recording and in-memory devices: frame-target clears, resolves,
// target rectangles, samplers, the movie commands and the release-ring walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/render/ComReleaseRing.h"
#include "engine/render/FrameCommands.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MovieCommands.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/WindowTarget.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

// Frame targets made on the started recording device.
struct FakeFrame {
    // Both targets have the same size, which Direct3D requires of a colour and a depth view that
    // are bound together.
    FakeFrame()
    {
        targets.color = new ColorTarget();
        targets.color->Init(64, 32, String("color_msaa"), DXGI_FORMAT_B8G8R8A8_UNORM, 1);
        targets.depth = new DepthTarget();
        targets.depth->Init(64, 32, String("depth_msaa"), 0, 1);
    }
    FrameTargets targets;
};

} // namespace

TEST(FrameTargetCommands, ClearsBindAndClearToTheirValues)
{
    // Declared before the frame, so it is destroyed after it: the targets are made on this device
    // and go first.
    StartedFakeDevice started;
    ASSERT_TRUE(started.Started());
    FakeFrame frame;
    RecordingContext& context = started.Context();

    // The number returned by Execute is fixed for a command class and does not depend on the
    // arguments; the tests here pin it for each class they run.
    EXPECT_EQ(ClearFrameTargetsCommand(&frame.targets).Execute(), 8u);
    EXPECT_EQ(context.boundColor, frame.targets.color->ColorView());
    EXPECT_EQ(context.boundDepth, frame.targets.depth->DepthView());
    ASSERT_EQ(context.colourClears.size(), 1u);
    // Copied into a vector because comparing the arrays directly would compare addresses.
    EXPECT_EQ(std::vector<float>(context.colourClears[0].colour, context.colourClears[0].colour + 4),
              (std::vector<float>{0, 0, 0, 1}));
    ASSERT_EQ(context.depthClears.size(), 1u);
    EXPECT_EQ(context.depthClears[0].flags, UINT(D3D11_CLEAR_DEPTH));
    EXPECT_EQ(context.depthClears[0].depth, 0.0f);
    EXPECT_EQ(context.depthClears[0].stencil, 0);

    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // The command clears depth to 1 - z, so z = 0.25 gives 0.75. At z = 1 this is 0, the same
    // depth the plain clear above uses. The values are exact in binary, which allows EXPECT_EQ on
    // floats.
    struct Case {
        float z;
        float depth;
    } cases[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.25f, 0.75f}};
    for (const Case& c : cases) {
        // The context appends to its logs, so they are emptied on every pass to make a size of 1
        // mean one clear by this command.
        context.colourClears.clear();
        context.depthClears.clear();
        EXPECT_EQ(ClearFrameTargetsToCommand(&frame.targets, colour, c.z).Execute(), 28u);
        ASSERT_EQ(context.depthClears.size(), 1u);
        EXPECT_EQ(context.depthClears[0].view, frame.targets.depth->DepthView());
        EXPECT_EQ(context.depthClears[0].flags, UINT(D3D11_CLEAR_DEPTH)) << "depth only";
        EXPECT_EQ(context.depthClears[0].depth, c.depth) << "z " << c.z;
        EXPECT_EQ(context.depthClears[0].stencil, 0);
        ASSERT_EQ(context.colourClears.size(), 1u);
        EXPECT_EQ(context.colourClears[0].view, frame.targets.color->ColorView());
        EXPECT_EQ(context.colourClears[0].colour[2], 0.75f);
    }
}

TEST(FrameTargetCommands, TargetRectSamplerAndUnbind)
{
    StartedFakeDevice started;
    ASSERT_TRUE(started.Started());
    FakeFrame frame;
    RecordingContext& context = started.Context();
    ID3D11RenderTargetView* view = frame.targets.color->ColorView();
    {
        // The rectangle is left, top, right, bottom, while a viewport wants a size: 48 - 16 = 32
        // wide and 32 - 8 = 24 high. The command is gone before the checks, so they see only what
        // it left on the context.
        SetTargetRectCommand command({16, 8, 48, 32}, view);
        EXPECT_EQ(command.Execute(), 24u);
    }
    EXPECT_EQ(context.boundColor, view);
    EXPECT_EQ(context.boundDepth, nullptr);
    EXPECT_EQ(context.viewport.TopLeftX, 16.0f);
    EXPECT_EQ(context.viewport.TopLeftY, 8.0f);
    EXPECT_EQ(context.viewport.Width, 32.0f);
    EXPECT_EQ(context.viewport.Height, 24.0f);
    EXPECT_EQ(context.viewport.MinDepth, 0.0f);
    EXPECT_EQ(context.viewport.MaxDepth, 1.0f);

    // The recording device makes no samplers, so entries of the table and past it both bind null; the
    // slot is what reaches the context.
    RefPtr<ScreenPrograms> programs(new ScreenPrograms(nullptr, &started.Fake(), &context));
    // Emptied after the programs are made, so that the two entries counted below belong to the two
    // commands.
    context.samplerBindings.clear();
    // The second argument is the slot and the third the index into the sampler table; 99 is past
    // its end and must still produce a binding.
    EXPECT_EQ(SetSamplerCommand(programs.Get(), 2, 0).Execute(), 16u);
    EXPECT_EQ(SetSamplerCommand(programs.Get(), 1, 99).Execute(), 16u);
    ASSERT_EQ(context.samplerBindings.size(), 2u);
    EXPECT_EQ(context.samplerBindings[0].slot, 2u);
    EXPECT_EQ(context.samplerBindings[1].slot, 1u);

    context.pixelViews.clear();
    context.calls.clear();
    EXPECT_EQ(UnbindTextureCommand(4).Execute(), 12u);
    ASSERT_EQ(context.pixelViews.size(), 1u);
    EXPECT_EQ(context.pixelViews[0], nullptr);
    // The logged view is null whatever slot was used, so the call text is what proves slot 4 and a
    // count of one.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ps view 4 1"}));
}

TEST(ResolveCommands, ResolveIntoTheTargetCurrentAtExecutionOrTheGivenTexture)
{
    StartedFakeDevice started(D3D_FEATURE_LEVEL_11_1, 64, 32);
    ASSERT_TRUE(started.Started());
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    ASSERT_NE(device, nullptr);
    FakeDevice& memory = started.Fake();
    memory.formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    // 8 x 8 with one mip level, one array slice and four samples a pixel. The format is the one
    // the resolves are expected to name further down.
    const D3D11_TEXTURE2D_DESC desc{8, 8, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {4, 0}, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_RENDER_TARGET, 0, 0};
    ID3D11Texture2D* source = nullptr;
    ASSERT_EQ(memory.CreateTexture2D(&desc, nullptr, &source), S_OK);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(memory.CreateTexture2D(&desc, nullptr, &texture), S_OK);

    // The second target copies the main one's description, so the two differ only in their
    // textures. That difference is what tells below which target a resolve went to.
    WindowTargetDesc other = device->MainTarget()->Desc();
    RefPtr<WindowTarget> second = device->CreateWindowTarget(other);
    ASSERT_TRUE(second);
    ASSERT_NE(second->GetTexture(), nullptr);
    ASSERT_NE(second->GetTexture(), device->MainTarget()->GetTexture());
    device->SetCurrentTarget(device->MainTarget());

    // Recorded while the main target is current, run after the second became current.
    ResolveToWindowCommand toWindow(source, texture, false);
    ResolveToWindowCommand toTexture(source, texture, true);
    ResolveTexturesCommand textures(source, texture);
    // Switching between recording and execution is the point of the test: a command that looked up
    // the target in its constructor would resolve into the main target.
    device->SetCurrentTarget(second.Get());
    EXPECT_EQ(toWindow.Execute(), 16u);
    EXPECT_EQ(toTexture.Execute(), 16u);
    EXPECT_EQ(textures.Execute(), 12u);

    // Resolves are logged in the order of execution: window, given texture, plain texture copy.
    const std::vector<RecordingContext::Resolve>& resolves = memory.context->resolves;
    ASSERT_EQ(resolves.size(), 3u);
    EXPECT_EQ(resolves[0].destination, second->GetTexture());
    EXPECT_EQ(resolves[1].destination, texture);
    EXPECT_EQ(resolves[2].destination, texture);
    for (const RecordingContext::Resolve& r : resolves) {
        EXPECT_EQ(r.source, source);
        EXPECT_EQ(r.sourceSubresource, 0u);
        EXPECT_EQ(r.destinationSubresource, 0u);
        EXPECT_EQ(r.format, DXGI_FORMAT_B8G8R8A8_UNORM);
    }
    // Each command gave up its references when it ran: only ours are left.
    EXPECT_EQ(source->AddRef(), 2u);
    EXPECT_EQ(source->Release(), 1u);
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);
    // Gives up the references that CreateTexture2D handed out.
    source->Release();
    texture->Release();
}

namespace {

// A decoder that decodes nothing. It logs the requests the player forwards, together with
// requestState at that moment, and lets a test set the clock, the end flag and the next frame by
// hand.
class RecordingDecoder final : public MovieDecoder {
public:
    // The flag logged for an open tells whether a stream was passed at all.
    void DoOpen(File* stream, uint32_t request) override { Note("open", request, stream != nullptr); }
    void DoStart(uint32_t parameter, bool flag, uint32_t request) override
    {
        Note("start " + std::to_string(parameter), request, flag);
    }
    void DoStop(uint32_t request) override { Note("stop", request, false); }
    void WaitIdle() override { calls.push_back("wait"); }
    double CurrentClock() override { return clock; }
    // Hands out next once and empties it, so a test sets one frame and later calls report that
    // none is due. The time asked for is ignored.
    RefPtr<MovieFrame> FrameAt(double) override
    {
        RefPtr<MovieFrame> frame = next;
        next.Reset();
        return frame;
    }
    // Keeps plain pointers without a reference; they serve for comparison only, and the test has
    // to hold the frames itself.
    void RecycleFrame(MovieFrame* frame) override { recycled.push_back(frame); }
    bool HasEnded() override { return ended; }

    // Builds lines such as "start 250 #2 set state 1": the request, its number, "set" if the flag
    // is true, and requestState as it stood when the call arrived.
    void Note(const std::string& what, uint32_t request, bool flag)
    {
        calls.push_back(what + " #" + std::to_string(request) + (flag ? " set" : "") + " state "
                        + std::to_string(requestState.load()));
    }

    double clock = 0.0;
    bool ended = false;
    RefPtr<MovieFrame> next;
    std::vector<std::string> calls;
    std::vector<MovieFrame*> recycled;
};

} // namespace

TEST(MovieCommandsTest, RequestsAreCountedStatedAndForwarded)
{
    RefPtr<RecordingDecoder> decoder(new RecordingDecoder());
    RefPtr<MoviePlayer> player(new MoviePlayer(decoder.Get()));
    RefPtr<MovieFrame> shown(new MovieFrame());
    // Puts a frame on screen first, otherwise the check that the open drops it would pass without
    // the open doing anything.
    player->currentFrame = shown;

    RefPtr<File> stream(new MemoryStream(16));
    // The last argument is the caller's own value and ends up in userValue. It is separate from
    // the request number the decoder sees, which counts 1, 2, 3, 4 across the commands.
    EXPECT_EQ(MovieOpenCommand(player.Get(), stream.Get(), 7).Execute(), 16u);
    EXPECT_FALSE(player->currentFrame) << "the open drops the frame on screen";
    EXPECT_EQ(player->state, 2);
    EXPECT_EQ(player->userValue, 7u);
    EXPECT_EQ(MovieStartCommand(player.Get(), 250, true, 11).Execute(), 20u);
    EXPECT_EQ(player->state, 3);
    EXPECT_EQ(player->userValue, 11u);
    // The open already dropped the frame, so it is put back to show that a stop drops it too.
    player->currentFrame = shown;
    EXPECT_EQ(MovieStopCommand(player.Get(), false, 12).Execute(), 16u);
    EXPECT_FALSE(player->currentFrame);
    EXPECT_EQ(player->state, 0);
    // With the flag true the stop also waits for the decoder, which is why "wait" appears once,
    // after the second stop.
    EXPECT_EQ(MovieStopCommand(player.Get(), true, 13).Execute(), 16u);
    EXPECT_EQ(player->userValue, 13u);
    // The logged state belongs to the decoder, not the player: it already reads 1 when an open or
    // start arrives and 4 when a stop does, so it is set before the call is forwarded.
    EXPECT_EQ(decoder->calls, (std::vector<std::string>{"open #1 set state 1", "start 250 #2 set state 1",
                                                        "stop #3 state 4", "stop #4 state 4", "wait"}));
}

TEST(MovieCommandsTest, FrameCommandKeepsReplacesAndEndsOnTheLastFrame)
{
    RefPtr<RecordingDecoder> decoder(new RecordingDecoder());
    RefPtr<MoviePlayer> player(new MoviePlayer(decoder.Get()));
    player->state = MoviePlayer::kStarted;
    // Set by hand, since no start command runs here; the last frame must bring it back to 0.
    decoder->running = 1;

    // No frame yet and none due: nothing on screen, still playing.
    EXPECT_EQ(MovieFrameCommand(player.Get()).Execute(), 8u);
    EXPECT_FALSE(player->currentFrame);
    EXPECT_FALSE(player->CurrentFrameIsLast());

    RefPtr<MovieFrame> first(new MovieFrame());
    // Moved out by the first FrameAt call, so the frame command after the next one finds nothing
    // due.
    decoder->next = first;
    MovieFrameCommand(player.Get()).Execute();
    EXPECT_EQ(player->currentFrame.Get(), first.Get());

    // No new frame: the current one stays and nothing goes back to the decoder.
    MovieFrameCommand(player.Get()).Execute();
    EXPECT_EQ(player->currentFrame.Get(), first.Get());
    EXPECT_TRUE(decoder->recycled.empty());
    EXPECT_EQ(player->state, MoviePlayer::kStarted);

    RefPtr<MovieFrame> last(new MovieFrame());
    // This mark, not the decoder's end flag, ends the movie here: ended stays false throughout the
    // test.
    last->last = true;
    decoder->next = last;
    MovieFrameCommand(player.Get()).Execute();
    EXPECT_EQ(player->currentFrame.Get(), last.Get());
    // Only the replaced frame goes back to the decoder. The last one stays on screen after the
    // player has stopped, so it must not be recycled.
    EXPECT_EQ(decoder->recycled, (std::vector<MovieFrame*>{first.Get()}));
    EXPECT_EQ(decoder->running.load(), 0);
    EXPECT_TRUE(player->CurrentFrameIsLast());
    EXPECT_EQ(player->state, MoviePlayer::kStopped);
}

TEST(MovieCommandsTest, FrameCommandEndsAMovieWhoseDecoderEndedWithoutALastFrame)
{
    RefPtr<RecordingDecoder> decoder(new RecordingDecoder());
    RefPtr<MoviePlayer> player(new MoviePlayer(decoder.Get()));
    player->state = MoviePlayer::kStarted;
    MovieFrameCommand(player.Get()).Execute();
    EXPECT_EQ(player->state, MoviePlayer::kStarted) << "still decoding: no frame yet is no end";
    // A missing frame alone keeps the movie playing; a missing frame together with an ended
    // decoder stops it. Without the second rule a movie with no marked last frame would never
    // finish.
    decoder->ended = true;
    MovieFrameCommand(player.Get()).Execute();
    EXPECT_FALSE(player->currentFrame);
    EXPECT_EQ(player->state, MoviePlayer::kStopped);
}

TEST(ReleaseRings, AdvanceWalksEveryRingAndMovesTheEnteredSlotToTheExpiredList)
{
    // The registry is shared by the whole process, so a ring left alive by another test would
    // upset the counts below.
    ASSERT_EQ(ComReleaseRing::RegisteredCount(), 0u);
    EXPECT_EQ(AdvanceReleaseRingsCommand().Execute(), 8u) << "an empty registry: nothing to do";

    const D3D11_BUFFER_DESC desc = {16, D3D11_USAGE_DEFAULT, 0, 0, 0, 0};
    // A new buffer starts with one reference, ours, and Keep adds another. The plain pointers stay
    // valid after the rings are gone because that first reference is released only at the end.
    FakeBuffer* a = new FakeBuffer(desc);
    FakeBuffer* b = new FakeBuffer(desc);
    {
        // The inner block destroys both rings before the final counts are taken, which checks that
        // they leave the registry and release what they hold.
        RefPtr<ComReleaseRing> first(new ComReleaseRing(2));
        RefPtr<ComReleaseRing> second(new ComReleaseRing(0)); // one slot
        EXPECT_EQ(ComReleaseRing::RegisteredCount(), 2u);
        first->Keep(a);
        second->Keep(b);
        EXPECT_EQ(a->refs.load(), 2u);

        // Advancing moves a ring to its next slot and expires what that slot still held. An object
        // kept in slot 0 of two slots therefore expires on the second advance, and in a ring of
        // one slot on the first.
        AdvanceReleaseRingsCommand().Execute();
        // The first ring entered its empty slot 1; the second, with one slot, re-entered slot 0.
        EXPECT_EQ(first->CurrentSlot(), 1u);
        EXPECT_TRUE(first->Expired().empty());
        EXPECT_EQ(first->Slot(0).size(), 1u);
        EXPECT_EQ(second->CurrentSlot(), 0u);
        EXPECT_EQ(second->Expired(), (std::vector<IUnknown*>{b}));
        EXPECT_TRUE(second->Slot(0).empty());
        EXPECT_EQ(b->refs.load(), 2u) << "the slot's reference moved to the expired list";

        // The first ring wraps from slot 1 to slot 0, where a has waited since before the first
        // advance.
        AdvanceReleaseRingsCommand().Execute();
        EXPECT_EQ(first->CurrentSlot(), 0u);
        EXPECT_EQ(first->Expired(), (std::vector<IUnknown*>{a}));
        EXPECT_TRUE(first->Slot(0).empty());
        // Expiring neither adds nor drops a reference; the one taken by Keep lives on in the
        // expired list until the ring lets it go.
        EXPECT_EQ(a->refs.load(), 2u);
    }
    EXPECT_EQ(ComReleaseRing::RegisteredCount(), 0u);
    EXPECT_EQ(a->refs.load(), 1u) << "the ring released what it held";
    EXPECT_EQ(b->refs.load(), 1u);
    a->Release();
    b->Release();
}

TEST(BlitCommand, DrawsThroughItsBlitterWithTheRecordedRectanglesAndDepth)
{
    // Copies the arguments of the last call and counts the calls, so the test can tell a blit that
    // never ran from one that ran twice.
    struct RecordingBlitter final : Blitter {
        void Blit(const TargetRect& s, const TargetRect& d, float z) override
        {
            source = s;
            destination = d;
            depth = z;
            ++blits;
        }
        TargetRect source = {};
        TargetRect destination = {};
        float depth = 0.0f;
        int blits = 0;
    } blitter;
    // The source is 32 x 16 and the destination 64 x 32. The left edge of -4 lies outside the
    // target and has to arrive unchanged, since the command passes rectangles on without clipping
    // them.
    BlitRectCommand command(&blitter, {1, 2, 33, 18}, {-4, 0, 60, 32}, 0.5f);
    EXPECT_EQ(command.Execute(), 44u);
    EXPECT_EQ(blitter.blits, 1);
    EXPECT_EQ(blitter.source.right, 33);
    EXPECT_EQ(blitter.source.bottom, 18);
    EXPECT_EQ(blitter.destination.left, -4);
    EXPECT_EQ(blitter.destination.right, 60);
    EXPECT_EQ(blitter.depth, 0.5f);
}
