#include "game2/ui/widgets/SpriteCellSequence.h"

namespace {

bool IsEnd(const SpriteFrame* frame)
{
    return frame == nullptr || frame->cell < 0;
}

} // namespace

SpriteCellSequence::SpriteCellSequence(GameTexture** textures_, const SpriteCell* cells_, const SpriteFrame* frames_)
    : textures(textures_), cells(cells_), frames(frames_)
{
}

void SpriteCellSequence::Play(int32_t first)
{
    if (frames == nullptr)
        return;
    sequenceStart = frames + first;
    SetFrame(sequenceStart);
    phase.Request(kPlaying, 0, kPlayingFrames);
}

void SpriteCellSequence::Stop()
{
    phase.Request(kStopped, 0, 0);
}

void SpriteCellSequence::SetFrame(const SpriteFrame* frame)
{
    current = frame;
    // An end marker shows nothing new; the quad keeps the last frame's.
    if (IsEnd(frame) || cells == nullptr)
        return;
    const SpriteCell& cell = cells[frame->cell];
    GameTexture* texture = textures != nullptr && cell.texture >= 0 ? textures[cell.texture] : nullptr;
    quad = CellQuad(texture, cell, x + frame->offsetX, y + frame->offsetY, 1, colour);
}

void SpriteCellSequence::Update()
{
    phase.Advance();
    if (phase.state == kStopped)
        return;
    const SpriteFrame* frame = IsEnd(current) ? sequenceStart : current;
    // A sequence with nothing but its end marker has nothing to show.
    if (IsEnd(frame))
        return;
    uint32_t whole = uint32_t(int64_t(phase.time));
    // Durations are at least one frame, so each step takes time off; a zero one would hold the walk.
    while (whole > uint32_t(frame->duration) && frame->duration != 0) {
        whole -= uint32_t(frame->duration);
        phase.time = float(whole);
        ++frame;
        if (IsEnd(frame))
            frame = sequenceStart;
    }
    SetFrame(frame);
}

void SpriteCellSequence::Draw() const
{
    if (phase.state != kStopped && !IsEnd(current))
        quad.Draw();
}
