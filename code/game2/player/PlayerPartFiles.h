#pragma once
// The player's part files as the equipment loader reads them into a slot's fixed buffers: a part texture
// (a "GCT0" image) or a part model (a "GMF2" image). Nothing of a file is trusted: a file longer than the
// buffer is never read into it, and an image that does not bind or build gives no texture or model.
#include <cstdint>

class GcTexture;
class Model;

namespace PlayerPartFile {

// Whether a file of length bytes (rounded up to 32) may be read into a buffer of capacity bytes.
inline bool Fits(uint32_t length, uint32_t capacity)
{
    return length <= capacity;
}

// A texture handle bound to the image read into buffer (length bytes); the handle is empty (no image) when
// the image is refused. Never null: the slot keeps a handle for whatever its file held.
GcTexture* MakeTexture(void* buffer, uint32_t length);
// The part model built from the image read into buffer (length bytes); null when it does not build.
Model* MakeModel(void* buffer, uint32_t length);

} // namespace PlayerPartFile
