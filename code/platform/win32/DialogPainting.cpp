#include "platform/win32/DialogPainting.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace win32window {
namespace {

// The common proportional sans faces of the distributions, best first; any other scalable face serves.
const char* const kPreferredFaces[] = {
    "dejavusans.ttf",       "liberationsans-regular.ttf", "freesans.ttf",       "notosans-regular.ttf",
    "notosans-regular.otf", "arimo-regular.ttf",          "ubuntu-r.ttf",       "cantarell-regular.otf",
    "opensans-regular.ttf", "droidsans.ttf",
};

constexpr int32_t kScreenDpi = 96;

std::mutex& FontLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Folders()
{
    static std::vector<std::string> folders;
    return folders;
}

std::map<int32_t, std::unique_ptr<DialogFont>>& Fonts()
{
    static std::map<int32_t, std::unique_ptr<DialogFont>> fonts;
    return fonts;
}

// Fonts forgotten by a change of folders stay alive for the dialogs that still draw with them.
std::vector<std::unique_ptr<DialogFont>>& RetiredFonts()
{
    static std::vector<std::unique_ptr<DialogFont>> fonts;
    return fonts;
}

std::vector<std::string> SearchedFolders()
{
    if (!Folders().empty())
        return Folders();
    return {"/usr/share/fonts", "/usr/local/share/fonts"};
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lower is better: a preferred face by its place in the list, then plain sans faces, then the rest.
size_t Rank(const std::string& fileName)
{
    const std::string name = Lower(fileName);
    const size_t preferred = std::size(kPreferredFaces);
    for (size_t i = 0; i < preferred; ++i)
        if (name == kPreferredFaces[i])
            return i;
    bool plain = name.find("sans") != std::string::npos;
    for (const char* style : {"mono", "bold", "italic", "oblique", "condensed", "light", "black", "serif"})
        plain = plain && name.find(style) == std::string::npos;
    return plain ? preferred : preferred + 1;
}

// The font files under the folders, best first.
std::vector<std::string> FontFiles(const std::vector<std::string>& folders)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& folder : folders) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error))
                continue;
            const std::string extension = Lower(it->path().extension().string());
            if (extension == ".ttf" || extension == ".otf")
                found.emplace_back(Rank(it->path().filename().string()), it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> files;
    for (auto& [rank, path] : found)
        files.push_back(std::move(path));
    return files;
}

int32_t CeilPixels(FT_Pos value) { return int32_t((value + 63) >> 6); }

} // namespace

void DialogCanvas::Resize(int32_t w, int32_t h)
{
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(size_t(width) * size_t(height), 0xFF000000u);
}

void DialogCanvas::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    for (int32_t y = top; y < bottom; ++y)
        std::fill_n(pixels.begin() + ptrdiff_t(y) * width + left, std::max(0, right - left), colour);
}

void DialogCanvas::Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour, int32_t thickness)
{
    for (int32_t i = 0; i < thickness; ++i) {
        Fill(left + i, top + i, right - i, top + i + 1, colour);
        Fill(left + i, bottom - i - 1, right - i, bottom - i, colour);
        Fill(left + i, top + i, left + i + 1, bottom - i, colour);
        Fill(right - i - 1, top + i, right - i, bottom - i, colour);
    }
}

void DialogCanvas::Blend(int32_t x, int32_t y, uint32_t colour, uint32_t coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height || coverage == 0)
        return;
    uint32_t& pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t over = (colour >> shift) & 0xFF;
        const uint32_t under = (pixel >> shift) & 0xFF;
        out |= ((over * coverage + under * (255 - coverage) + 127) / 255) << shift;
    }
    pixel = out;
}

char32_t NextCodePoint(const std::u16string& text, size_t& i)
{
    const char16_t unit = text[i++];
    if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        const char16_t low = text[i++];
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return 0xFFFD;
    return unit;
}

DialogFont::~DialogFont()
{
    if (face != nullptr)
        FT_Done_Face(static_cast<FT_Face>(face));
    if (library != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

DialogFont* DialogFont::Shared(int32_t pointSize, std::string* why)
{
    const int32_t pixelSize = std::clamp((pointSize * kScreenDpi + 36) / 72, 6, 72);
    std::lock_guard<std::mutex> hold(FontLock());
    auto known = Fonts().find(pixelSize);
    if (known != Fonts().end())
        return known->second.get();
    const std::vector<std::string> folders = SearchedFolders();
    for (const std::string& path : FontFiles(folders)) {
        auto font = std::make_unique<DialogFont>();
        if (font->Open(path, pixelSize))
            return (Fonts()[pixelSize] = std::move(font)).get();
    }
    if (why != nullptr) {
        *why = "no font file (.ttf or .otf) that FreeType reads under";
        for (const std::string& folder : folders)
            *why += " " + folder;
    }
    return nullptr;
}

void DialogFont::SetFolders(const std::vector<std::string>& folders)
{
    std::lock_guard<std::mutex> hold(FontLock());
    Folders() = folders;
    for (auto& [size, font] : Fonts())
        RetiredFonts().push_back(std::move(font));
    Fonts().clear();
}

bool DialogFont::Open(const std::string& path, int32_t pixelSize)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return false;
    library = lib;
    FT_Face opened = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &opened) != 0)
        return false;
    face = opened;
    if (!FT_IS_SCALABLE(opened) || FT_Set_Pixel_Sizes(opened, 0, FT_UInt(pixelSize)) != 0)
        return false;
    ascent = CeilPixels(opened->size->metrics.ascender);
    lineHeight = ascent + CeilPixels(-opened->size->metrics.descender);
    return lineHeight > 0;
}

const DialogFont::Glyph& DialogFont::GlyphOf(char32_t code)
{
    auto known = glyphs.find(code);
    if (known != glyphs.end())
        return known->second;
    Glyph glyph;
    auto ftFace = static_cast<FT_Face>(face);
    if (FT_Load_Char(ftFace, code, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = ftFace->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = int32_t((slot->advance.x + 32) >> 6);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = int32_t(bitmap.width);
            glyph.rows = int32_t(bitmap.rows);
            glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
            for (int32_t row = 0; row < glyph.rows; ++row)
                std::copy_n(bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, glyph.width,
                            glyph.coverage.begin() + ptrdiff_t(row) * glyph.width);
        }
    }
    return glyphs.emplace(code, std::move(glyph)).first->second;
}

int32_t DialogFont::BaseUnitX()
{
    static const std::u16string kLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return std::max(1, (Measure(kLetters, 0, kLetters.size()) / 26 + 1) / 2);
}

int32_t DialogFont::Measure(const std::u16string& text, size_t first, size_t last)
{
    int32_t width = 0;
    last = std::min(last, text.size());
    for (size_t i = first; i < last;)
        width += GlyphOf(NextCodePoint(text, i)).advance;
    return width;
}

int32_t DialogFont::Draw(DialogCanvas& canvas, int32_t x, int32_t y, const std::u16string& text, size_t first,
                         size_t last, uint32_t colour, const DialogClip& clip)
{
    last = std::min(last, text.size());
    for (size_t i = first; i < last;) {
        const Glyph& glyph = GlyphOf(NextCodePoint(text, i));
        const int32_t left = x + glyph.left;
        const int32_t top = y + ascent - glyph.top;
        for (int32_t row = 0; row < glyph.rows; ++row) {
            const int32_t py = top + row;
            if (py < clip.top || py >= clip.bottom)
                continue;
            for (int32_t column = 0; column < glyph.width; ++column) {
                const int32_t px = left + column;
                if (px >= clip.left && px < clip.right)
                    canvas.Blend(px, py, colour, glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)]);
            }
        }
        x += glyph.advance;
    }
    return x;
}

} // namespace win32window
