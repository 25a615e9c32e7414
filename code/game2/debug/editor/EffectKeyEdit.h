#pragma once
// Edits of a layer's colour keys in the effect editor. The keys stay sorted by frame with no two on one
// frame, a layer keeps at least one key (the particle step shades from key 0) and at most the layer's room
// of 20. Key 0 never moves.
#include <cstdint>

#include "game2/debug/particle/ParticleLayer.h"

// The editor's default keys: an emission key of one particle every tick, a white 5 x 5 colour key.
EmitKey DefaultEmitKey();
ColorKey DefaultColorKey();

// The key on frame, or -1.
int32_t FindColorKey(const ParticleLayer& layer, int32_t frame);
// Inserts a key on frame at its sorted place: it keeps the contents that were in its slot (the key it
// pushes up, or the spare slot after the last key) with its frame set. The new key's index, or -1 when a
// key already has the frame or all 20 slots are used.
int32_t InsertColorKey(ParticleLayer* layer, int32_t frame);
// Removes the key on frame; the index that becomes current (the removed position, or the new last key),
// or -1 when no key has the frame or it is the layer's only key.
int32_t DeleteColorKey(ParticleLayer* layer, int32_t frame);
// Moves key index one frame earlier unless it is key 0 or the frame before holds the previous key. True
// when it moved.
bool MoveColorKeyEarlier(ParticleLayer* layer, int32_t index);
// Moves key index one frame later unless it is key 0, the next key is on the frame after, or it is the
// last key and has reached the particle life. True when it moved.
bool MoveColorKeyLater(ParticleLayer* layer, int32_t index);
// Gives a layer without emission or colour keys one default key of each kind it lacks.
void KeepOneKeyOfEach(ParticleLayer* layer);
