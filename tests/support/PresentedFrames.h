#pragma once
// The frames a program run presents to its window, kept as files: armed with a path, the present watcher
// writes the next presented frame there as a binary PPM image (on the presenting thread) and disarms;
// ReadPresentedFrame reads one back. For the read-back tests, which arm it from the game's tick.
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

inline void WritePpm(const uint8_t* rgba, int width, int height, void*)
{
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
