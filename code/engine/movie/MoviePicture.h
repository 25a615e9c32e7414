#pragma once
// The picture a movie shows: the planes of the newest decoded picture, with its sizes. One per open movie,
// made at its first picture and written again by every later one; marked last at the movie's end.
#include <cstdint>
#include <memory>

#include "engine/movie/MoviePlanes.h"
#include "engine/render/MoviePlayer.h"

class MoviePicture final : public MovieFrame {
public:
    MoviePicture(uint32_t id, std::unique_ptr<MoviePlanes> planes) : id(id), planes(std::move(planes)) {}

    // Plane 0 is luma; 1 and 2 the chroma planes.
    GpuTexture* Texture(uint32_t plane) const { return planes->Texture(plane); }
    MoviePlanes& Planes() const { return *planes; }

    const uint32_t id;
    int32_t lumaWidth = 0;
    int32_t lumaHeight = 0;
    int32_t chromaWidth = 0;
    int32_t chromaHeight = 0;

private:
    std::unique_ptr<MoviePlanes> planes;
};
