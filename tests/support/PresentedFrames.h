#pragma once
// The frames a program run presents to its window, kept as files: armed with a path, the present watcher
// writes the next presented frame there as a binary PPM image (on the presenting thread) and disarms;
// ReadPresentedFrame reads one back. For the read-back tests, which arm it from the game's tick. Asked to,
// the watcher also keeps the last presented frame in memory, for runs that watch every frame as a person
// watches the screen.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/d3d11/PresentSink.h"

namespace presented_frames {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows from the top

    const uint8_t* At(int x, int y) const { return rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3; }
};

inline std::mutex& PathLock()
{
    static std::mutex lock;
    return lock;
}

inline std::string& ArmedPath()
{
    static std::string path;
    return path;
}

// The last frame kept, and how many frames have been kept so far.
struct Latest {
    std::mutex lock;
    bool keeping = false;
    uint32_t count = 0;
    Frame frame;
};

inline Latest& LatestFrames()
{
    static Latest latest;
    return latest;
}

inline void KeepLatestFrame(const uint8_t* rgba, int width, int height)
{
    Latest& latest = LatestFrames();
    std::lock_guard<std::mutex> hold(latest.lock);
    if (!latest.keeping)
        return;
    latest.frame.width = width;
    latest.frame.height = height;
    latest.frame.rgb.resize(size_t(width) * size_t(height) * 3);
    // Through plain pointers: the test code is not optimised, and this runs for every presented frame.
    uint8_t* out = latest.frame.rgb.data();
    for (const uint8_t *in = rgba, *end = rgba + size_t(width) * size_t(height) * 4; in != end; in += 4, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
    ++latest.count;
}

inline void WritePpm(const uint8_t* rgba, int width, int height, void*)
{
    KeepLatestFrame(rgba, width, height);
    std::string path;
    {
        std::lock_guard<std::mutex> hold(PathLock());
        path.swap(ArmedPath());
    }
    if (path.empty())
        return;
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        bytes.append(reinterpret_cast<const char*>(rgba) + 4 * i, 3);
    // Written under another name and renamed, so that a reader never sees half a frame.
    const std::string partial = path + ".part";
    if (FILE* file = std::fopen(partial.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        std::rename(partial.c_str(), path.c_str());
    }
}

// Installs the watcher; once per run, before the program starts.
inline void Install() { SetPresentSink(WritePpm, nullptr); }

// The next presented frame goes to path (a frame already armed and not yet written is dropped).
inline void CaptureNext(const std::string& path)
{
    std::lock_guard<std::mutex> hold(PathLock());
    ArmedPath() = path;
}

// From now on every presented frame is kept in memory, the last one over the one before.
inline void KeepLatest()
{
    std::lock_guard<std::mutex> hold(LatestFrames().lock);
    LatestFrames().keeping = true;
}

// The number of frames kept so far (0 before the first) and, into frame, the last of them.
inline uint32_t CopyLatest(Frame& frame)
{
    Latest& latest = LatestFrames();
    std::lock_guard<std::mutex> hold(latest.lock);
    frame = latest.frame;
    return latest.count;
}

// Whether a capture is still waiting for its frame.
inline bool Pending()
{
    std::lock_guard<std::mutex> hold(PathLock());
    return !ArmedPath().empty();
}

// The image at path; an empty frame when it is missing or not a binary PPM image.
inline Frame ReadPresentedFrame(const std::string& path)
{
    Frame frame;
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(file >> magic >> frame.width >> frame.height >> maxValue) || magic != "P6" || maxValue != 255 ||
        frame.width <= 0 || frame.height <= 0)
        return Frame{};
    file.get();
    frame.rgb.resize(size_t(frame.width) * size_t(frame.height) * 3);
    if (!file.read(reinterpret_cast<char*>(frame.rgb.data()), std::streamsize(frame.rgb.size())))
        return Frame{};
    return frame;
}

} // namespace presented_frames
