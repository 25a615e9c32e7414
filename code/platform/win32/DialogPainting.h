#pragma once
// What the dialogs draw with: a canvas of 32-bit pixels and one font, read with FreeType from a font file
// of the distribution. Not for callers outside code/platform/win32.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/WinTypes.h"

namespace win32window {

// Pixels 0xAARRGGBB, rows from the top.
struct DialogCanvas {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int32_t w, int32_t h);
    // Clipped to the canvas.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
    // A one-pixel outline, thickness pixels wide, inside the rectangle.
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour, int32_t thickness = 1);
    // colour over the pixel with coverage 0..255.
    void Blend(int32_t x, int32_t y, uint32_t colour, uint32_t coverage);
};

// Where text may go: the part of the canvas it is clipped to.
struct DialogClip {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class DialogFont {
public:
    DialogFont() = default;
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    // The process's font at the pixel size of pointSize at 96 dots per inch: the first font file of the
    // folders that FreeType reads (preferring the common sans faces), searched once. Null, with the
    // reason in why, when there is none.
    static DialogFont* Shared(int32_t pointSize, std::string* why);
    // Forgets the shared fonts and searches the folders given next time (empty: the distribution's).
    static void SetFolders(const std::vector<std::string>& folders);

    // The desktop's base units of a dialog in this font: the average width of the 52 Latin letters and
    // the line height.
    int32_t BaseUnitX();
    int32_t BaseUnitY() const { return lineHeight; }
    int32_t Ascent() const { return ascent; }
    // Width in pixels of the units (surrogate pairs joined; a lone surrogate draws as U+FFFD).
    int32_t Measure(const std::u16string& text, size_t first, size_t last);
    // Draws the units with the top of the line at y; gives the x after the last one.
    int32_t Draw(DialogCanvas& canvas, int32_t x, int32_t y, const std::u16string& text, size_t first, size_t last,
                 uint32_t colour, const DialogClip& clip);

private:
    struct Glyph {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t rows = 0;
        int32_t advance = 0;
        std::vector<uint8_t> coverage;
    };

    bool Open(const std::string& path, int32_t pixelSize);
    const Glyph& GlyphOf(char32_t code);

    void* library = nullptr; // FT_Library
    void* face = nullptr;    // FT_Face
    int32_t ascent = 0;
    int32_t lineHeight = 0;
    std::map<char32_t, Glyph> glyphs;
};

// The next code point of text at i (a pair of surrogates joined, a lone one as U+FFFD), and i moved on.
char32_t NextCodePoint(const std::u16string& text, size_t& i);

} // namespace win32window
