/*
 * Turns the presenter's calls into render commands and, on the render thread, draws the current
 * picture and reports progress. Open, start and stop carry the request number to the player
 * record; ReportState later copies the record's state and last number back, so the requesting
 * thread can compare the two counts. Drawing takes the picture from that same record, so it shows
 * what the last executed update left there.
 */
#include "engine/movie/EngineMoviePlayer.h"

#include "engine/app/RenderLoop.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/MovieCommands.h"

namespace {

// Without a render loop the request is dropped and its arguments are never used.
template <typename T, typename... Args>
void Write(Args&&... args)
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->WriteCommand<T>(std::forward<Args>(args)...);
}

void ReportStateOf(EngineMoviePlayer* player)
{
    player->ReportState();
}

class MovieDrawCommand final : public RenderCommand {
public:
    MovieDrawCommand(EngineMoviePlayer* player, const PresenterRect& source, const PresenterRect& destination,
                     uint32_t colour)
        : player(player), source(source), destination(destination), colour(colour)
    {
    }
    uint32_t Execute() override
    {
        player->Draw(source, destination, colour);
        return sizeof(*this);
    }

private:
    // A plain pointer, holding no reference: the player must outlive every draw command still
    // queued.
    EngineMoviePlayer* player;
    PresenterRect source;
    PresenterRect destination;
    uint32_t colour;
};

} // namespace

// The decoder keeps references to the sound output and the plane factory, so both members are
// declared, and therefore built, before it and destroyed after it.
EngineMoviePlayer::EngineMoviePlayer(std::unique_ptr<MovieSoundOutput> soundOutput,
                                     std::unique_ptr<MoviePlaneFactory> planeFactory, MovieCounter& counter,
                                     QuadRenderer* quadRenderer)
    : output(std::move(soundOutput)), planes(std::move(planeFactory)),
      decoder(new AxMovieDecoder(*output, counter, *planes)), player(new MoviePlayer(decoder.Get()))
{
    if (quadRenderer != nullptr)
        quads = QuadRing::Create(quadRenderer, String("movie"));
}

EngineMoviePlayer::~EngineMoviePlayer()
{
    // Joins the decoder's thread while the output and planes it uses still exist.
    StopThread();
}

void EngineMoviePlayer::PostOpen(File* file)
{
    Write<MovieOpenCommand>(player.Get(), file, uint32_t(requestCount));
}

void EngineMoviePlayer::PostPlay(float)
{
    Write<MovieStartCommand>(player.Get(), 0u, false, uint32_t(requestCount));
}

void EngineMoviePlayer::PostStop(bool wait)
{
    Write<MovieStopCommand>(player.Get(), wait, uint32_t(requestCount));
}

void EngineMoviePlayer::PostUpdate()
{
    Write<MovieFrameCommand>(player.Get());
}

void EngineMoviePlayer::PostStateQuery()
{
    Write<RenderCallCommand<EngineMoviePlayer>>(this, &ReportStateOf);
}

void EngineMoviePlayer::PostDraw(const PresenterRect& source, const PresenterRect& destination)
{
    Write<MovieDrawCommand>(this, source, destination, kOpaqueWhite);
}

PresenterRect EngineMoviePlayer::VideoRect()
{
    // Reads the decoder's atomic sizes rather than the picture, which belongs to the render
    // thread; before the first picture the rectangle is empty.
    return {0.0f, 0.0f, float(decoder->PictureWidth()), float(decoder->PictureHeight())};
}

void EngineMoviePlayer::DrawVideoTexture(const PresenterRect& destination)
{
    PostDraw(VideoRect(), destination);
}

void EngineMoviePlayer::ReportState()
{
    reportedState = player->state;
    processedCount = int32_t(player->userValue);
}

void EngineMoviePlayer::Draw(const PresenterRect& source, const PresenterRect& destination, uint32_t colour)
{
    auto* picture = static_cast<MoviePicture*>(player->currentFrame.Get());
    // The size test also protects the divisions below from a zero width or height.
    if (picture == nullptr || !quads || picture->lumaWidth <= 0 || picture->lumaHeight <= 0)
        return;
    if (ID3D11DeviceContext* context = TextureContext()) {
        // A plane without a texture binds null, so its slot does not keep a view from an earlier
        // draw.
        ID3D11ShaderResourceView* views[MoviePlanes::kPlaneCount] = {};
        for (uint32_t plane = 0; plane < MoviePlanes::kPlaneCount; ++plane) {
            GpuTexture* texture = picture->Texture(plane);
            views[plane] = texture != nullptr ? texture->View() : nullptr;
        }
        context->PSSetShaderResources(0, MoviePlanes::kPlaneCount, views);
    }
    // Picture pixels become texture coordinates from 0 to 1: at a luma width of 1280, a source
    // right edge of 640 gives 0.5. Being fractions, they suit the other planes whatever their
    // size.
    const float inverseWidth = 1.0f / float(picture->lumaWidth);
    const float inverseHeight = 1.0f / float(picture->lumaHeight);
    Quad* quad = quads->AllocQuad(picture->Texture(MoviePlanes::kLuma));
    QuadRing::FillQuad(quad, destination.left, destination.top, destination.right, destination.bottom,
                       source.left * inverseWidth, source.top * inverseHeight, source.right * inverseWidth,
                       source.bottom * inverseHeight, colour);
    quads->Flush(true);
}
