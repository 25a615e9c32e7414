/*
 * Converts paths and text between the Windows form and the host's. A Windows path goes through
 * UTF-8 conversion and a purely textual translation; only then is the disk consulted, and folders
 * are listed only for components that do not exist as spelled. The functions share no state, so a
 * result reflects the file system at the time of the call.
 */
#include "platform/win32/HostPath.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Picks the length from the value: 0x20AC takes three bytes, E2 82 AC. Surrogate values are not
// rejected, which is what lets a lone one through as three bytes.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// lstat64 does not follow links, so a link with a missing target counts as existing and keeps its
// spelling.
bool Exists(const std::string& path)
{
    struct stat64 st;
    return lstat64(path.c_str(), &st) == 0;
}

bool EqualNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0 || FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    // Both must end together; otherwise "save" would equal "saves".
    return b[i] == 0;
}

// The entry of folder equal to name without regard to case; of several, the smallest in byte order so
// that the choice does not depend on the listing order. Empty when there is none.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
    std::string found;
    // An empty folder stands for the first component of a relative path, which is looked up in the
    // current directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return found;
    while (struct dirent64* entry = readdir64(dir)) {
        if (EqualNoCase(name, entry->d_name) && (found.empty() || found.compare(entry->d_name) > 0))
            found = entry->d_name;
    }
    closedir(dir);
    return found;
}

} // namespace

std::string HostUtf8FromWide(const WCHAR* text, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra increment skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Null is treated as an empty string.
std::string HostUtf8FromWide(const WCHAR* text)
{
    size_t n = 0;
    if (text != nullptr)
        while (text[n] != 0)
            ++n;
    return HostUtf8FromWide(text, n);
}

std::u16string WideFromHostUtf8(const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        auto b = uint8_t(text[i]);
        uint32_t c = b;
        // The lead byte tells how many bytes follow. The count falls back to 0 when the text ends
        // too early or a following byte is not of the form 10xxxxxx, so the loop still advances by
        // one byte.
        size_t trail = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (i + trail >= text.size())
            trail = 0;
        for (size_t k = 1; k <= trail; ++k)
            if ((uint8_t(text[i + k]) & 0xC0) != 0x80)
                trail = 0;
        // A byte that does not start a whole sequence stands for itself.
        if (trail != 0) {
            // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
            // or three following bytes.
            c = b & (0x3F >> trail);
            for (size_t k = 1; k <= trail; ++k)
                c = (c << 6) | (uint8_t(text[i + k]) & 0x3F);
        }
        i += 1 + trail;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string TranslateWindowsPath(const WCHAR* path)
{
    std::string out = HostUtf8FromWide(path);
    // Setting bit 0x20 folds upper case onto lower case, so one range test covers both.
    if (out.size() >= 2 && out[1] == ':' && ((out[0] | 0x20) >= 'a' && (out[0] | 0x20) <= 'z')) {
        out.erase(0, 2);
        if (out.empty())
            out = "/"; // a drive alone is its root
    }
    // Working on single bytes is enough: in UTF-8 the bytes of a multi-byte sequence are all 0x80
    // or above, so none can be mistaken for '\'.
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Rebuilds the path from the left, so each lookup happens inside a folder already corrected. If
// only "/saves" exists, "/Saves/New.dat" first becomes "/saves", then "New.dat" finds no match and
// the result is "/saves/New.dat".
std::string ResolveHostPath(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        i = 1;
    }
    for (;;) {
        size_t end = path.find('/', i);
        if (end == std::string::npos)
            end = path.size();
        std::string component = path.substr(i, end - i);
        if (!component.empty()) {
            std::string candidate = out + component;
            // "." and ".." are not names to search for, and an exact spelling wins over any other
            // case.
            if (component != "." && component != ".." && !Exists(candidate)) {
                std::string match = FindNoCase(out, component);
                if (match.empty())
                    return out + path.substr(i); // the rest cannot exist: keep it as given
                candidate = out + match;
            }
            out = candidate;
        }
        if (end == path.size())
            return out;
        // Added for empty components too, so doubled and trailing slashes survive.
        out += '/';
        i = end + 1;
    }
}

std::string HostPathFor(const WCHAR* path)
{
    return ResolveHostPath(TranslateWindowsPath(path));
}

std::u16string WindowsPathFromHost(const std::string& hostPath)
{
    std::u16string out = WideFromHostUtf8(hostPath);
    for (char16_t& c : out)
        if (c == u'/')
            c = u'\\';
    return out;
}

DWORD CopyToWideBuffer(const std::u16string& text, WCHAR* buffer, DWORD size)
{
    // One unit is reserved for the terminator: for "abc" a size of 4 copies and returns 3, while a
    // size of 3 returns 4.
    if (buffer == nullptr || text.size() >= size)
        return DWORD(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return DWORD(text.size());
}
