// Fuzz target of the player's part files: any bytes as a part texture and as a part model, read into a
// slot buffer as the equipment loader reads them (only when they fit), bound, built, attached to a body and
// released again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerPartFiles.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// The input as the loader's buffer holds it: rounded up to 32 bytes and zero-filled; null when it would not
// fit the slot's buffer.
uint8_t* ReadIntoBuffer(const uint8_t* data, size_t size, uint32_t capacity, uint32_t* length)
{
    const uint64_t rounded = (uint64_t(size) + 31) & ~uint64_t(31);
    if (rounded > capacity || !PlayerPartFile::Fits(uint32_t(rounded), capacity))
        return nullptr;
    *length = uint32_t(rounded);
    auto* buffer = static_cast<uint8_t*>(std::aligned_alloc(32, rounded != 0 ? rounded : 32));
    if (buffer == nullptr)
        return nullptr;
    std::memset(buffer, 0, rounded != 0 ? rounded : 32);
    std::memcpy(buffer, data, size);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t length = 0;
    if (uint8_t* image = ReadIntoBuffer(data, size, Player::PartBufferSize(2, 1), &length)) {
        GcTexture* texture = PlayerPartFile::MakeTexture(image, length);
        if (texture == nullptr)
            __builtin_trap();
        GcTexture::GetDataSize(texture);
        GcTexture::Release(texture);
        delete texture;
        std::free(image);
    }
    if (uint8_t* image = ReadIntoBuffer(data, size, Player::PartBufferSize(2, 0), &length)) {
        if (Model* part = PlayerPartFile::MakeModel(image, length)) {
            part->ReplaceTexture("PIX0000", nullptr);
            part->SetModelType("KELJ00");
            part->UpdateMatrices(nullptr, true);
            Model::Release(part);
        }
        std::free(image);
    }
    return 0;
}
