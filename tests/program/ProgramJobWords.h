#pragma once
// The job font's words of one drawn frame, as a player reads them: each glyph quad of the font's sheet is
// matched to the character the font draws with its cell (learnt by drawing each character alone through the
// same recorder), and the glyphs are gathered into lines, top to bottom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game2/jobmission/JobFont.h"
#include "support/game2/FakeGameDraw2D.h"

namespace program_job_words {

using Cell = std::pair<int32_t, int32_t>;

// The sheet cell a glyph quad samples, in texels of the font sheet.
inline Cell CellOf(const FakeGameDraw2D::Quad& quad)
{
    const GameTexture* sheet = quad.texture;
    return {int32_t(std::lround(quad.uv[0] * float(sheet->width))), int32_t(std::lround(quad.uv[1] * float(sheet->height)))};
}

// Which character the job font draws with each cell, learnt by drawing each character alone into draw (the
// recorder the game draws through); the quads so drawn are cleared again.
inline std::map<Cell, char> FontCells(FakeGameDraw2D& draw)
{
    const std::vector<FakeGameDraw2D::Quad> kept = draw.quads;
    std::map<Cell, char> cells;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:*=$_>/!^()'+-.")) {
        draw.quads.clear();
        JobFont::DrawText(0.0f, 0.0f, std::string(1, c).c_str());
        if (draw.quads.size() == 1)
            cells.emplace(CellOf(draw.quads[0]), c);
    }
    draw.quads = kept;
    return cells;
}

// The font's quads of one frame as lines of text, top to bottom; a gap wider than one advance is a blank, and
// a quad of a cell no character draws (a button icon) reads as '?'.
inline std::vector<std::string> ReadLines(const std::vector<FakeGameDraw2D::Quad>& quads, const std::map<Cell, char>& cells)
{
    std::map<int32_t, std::vector<std::pair<float, char>>> rows;
    for (const FakeGameDraw2D::Quad& quad : quads) {
        if (quad.texture == nullptr || quad.texture != JobFont::Texture())
            continue;
        const auto found = cells.find(CellOf(quad));
        const float left = std::min(quad.corners[0][0], quad.corners[3][0]);
        rows[int32_t(std::lround(quad.corners[0][1]))].emplace_back(left, found != cells.end() ? found->second : '?');
    }
    std::vector<std::string> lines;
    for (auto& [y, glyphs] : rows) {
        std::sort(glyphs.begin(), glyphs.end());
        std::string line;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (i > 0 && glyphs[i].first - glyphs[i - 1].first > 8.5f)
                line += ' ';
            line += glyphs[i].second;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace program_job_words
