#pragma once
// Rectangles of a presented frame that the read-back tests look into: the 2D draws' rectangles in the
// window's pixels, and counts of the pixels in them that a test picks.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "libsrc2/ravav/render/GcProjection.h"
#include "support/PresentedFrames.h"

namespace frame_boxes {

// A rectangle of the window, in its pixels.
struct WindowBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A rectangle of the 2D draws' units (x before the aspect's scale) in the pixels of a window of width x
// height: the 2D units span 640 x 480 once x is scaled.
inline WindowBox ToWindow(float x0, float y0, float x1, float y1, int width, int height)
{
    const float sx = GcCurrentAspect().xScale * float(width) / 640.0f;
    const float sy = float(height) / 480.0f;
    return {int(std::lround(x0 * sx)), int(std::lround(y0 * sy)), int(std::lround(x1 * sx)),
            int(std::lround(y1 * sy))};
}

// A box's pixels that a test picks, with the first and last column holding one and how many columns do.
struct BoxCounts {
    int area = 0, picked = 0, firstColumn = -1, lastColumn = -1, columns = 0;
};

template <typename Pick>
BoxCounts CountBox(const presented_frames::Frame& frame, const WindowBox& box, const Pick& pick)
{
    BoxCounts counts;
    for (int x = std::max(box.left, 0); x < std::min(box.right, frame.width); ++x) {
        bool column = false;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height); ++y) {
            ++counts.area;
            if (!pick(frame.At(x, y)))
                continue;
            ++counts.picked;
            column = true;
        }
        if (column) {
            counts.firstColumn = counts.firstColumn < 0 ? x : counts.firstColumn;
            counts.lastColumn = x;
            ++counts.columns;
        }
    }
    return counts;
}

// The colour that most of a box's pixels have.
inline std::array<int, 3> CommonestColour(const presented_frames::Frame& frame, const WindowBox& box)
{
    std::map<std::array<int, 3>, int> seen;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, frame.width); ++x) {
            const uint8_t* p = frame.At(x, y);
            ++seen[{p[0], p[1], p[2]}];
        }
    std::array<int, 3> commonest{};
    int most = 0;
    for (const auto& [colour, count] : seen)
        if (count > most) {
            commonest = colour;
            most = count;
        }
    return commonest;
}

// The letters of a line of words in a box: runs of columns that hold a picked pixel, split by columns that
// hold none, each with the rows its picked pixels span.
template <typename Pick>
std::vector<WindowBox> LetterBoxes(const presented_frames::Frame& frame, const WindowBox& box, const Pick& pick)
{
    std::vector<WindowBox> letters;
    bool inLetter = false;
    for (int x = std::max(box.left, 0); x < std::min(box.right, frame.width); ++x) {
        int top = -1, bottom = -1;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height); ++y)
            if (pick(frame.At(x, y))) {
                top = top < 0 ? y : top;
                bottom = y + 1;
            }
        if (top < 0) {
            inLetter = false;
            continue;
        }
        if (!inLetter)
            letters.push_back({x, top, x + 1, bottom});
        WindowBox& letter = letters.back();
        letter = {letter.left, std::min(letter.top, top), x + 1, std::max(letter.bottom, bottom)};
        inLetter = true;
    }
    return letters;
}

} // namespace frame_boxes
