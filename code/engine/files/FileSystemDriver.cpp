#include "engine/files/FileSystemDriver.h"

#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/UnicodeHelper.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The C runtime's path splitter: drive ("X:"), folder (up to and including the last separator), name
// and extension (from the name's last '.'). False when a part does not fit its buffer.
struct PathParts {
    String drive;
    String folder;
    String name;
    String extension;

    bool Split(const String& path)
    {
        const char* text = path.CStr();
        uint32_t n = path.Length();
        uint32_t start = 0;
        if (n >= 2 && text[1] == ':')
            start = 2;
        uint32_t nameStart = start;
        for (uint32_t i = start; i < n; ++i)
            if (IsSeparator(text[i]))
                nameStart = i + 1;
        uint32_t dot = n;
        for (uint32_t i = nameStart; i < n; ++i)
            if (text[i] == '.')
                dot = i;
        constexpr uint32_t kPartSize = 256;
        if (start >= 3 || nameStart - start >= kPartSize || dot - nameStart >= kPartSize || n - dot >= kPartSize)
            return false;
        drive = String(text, start);
        folder = String(text + start, nameStart - start);
        name = String(text + nameStart, dot - nameStart);
        extension = String(text + dot, n - dot);
        return true;
    }
};

bool SameNoCase(const String& a, const String& b)
{
    return a.EqualNoCase(b);
}

// The components of a path between separators, empty ones dropped.
void Components(const String& path, StringArray& out)
{
    const char* text = path.CStr();
    uint32_t start = 0;
    for (uint32_t i = 0; i <= path.Length(); ++i) {
        if (i == path.Length() || IsSeparator(text[i])) {
            if (i > start)
                out.Append(String(text + start, i - start));
            start = i + 1;
        }
    }
}

// pattern with its first "%d" (or "%i", "%u") replaced by n and "%%" by '%'; any other '%' stands for
// itself. The pattern never reaches a printf-style formatter, so no text of it can be taken as a
// conversion.
String FormatNumbered(const String& pattern, uint32_t n, bool& usedNumber)
{
    ByteArray out;
    const char* p = pattern.CStr();
    usedNumber = false;
    for (uint32_t i = 0; i < pattern.Length(); ++i) {
        if (p[i] == '%' && i + 1 < pattern.Length()) {
            char next = p[i + 1];
            if (next == '%') {
                out.Append('%');
                ++i;
                continue;
            }
            if (!usedNumber && (next == 'd' || next == 'i' || next == 'u')) {
                char digits[16];
                int length = sprintf_s(digits, sizeof digits, "%u", n);
                for (int k = 0; k < length; ++k)
                    out.Append(uint8_t(digits[k]));
                usedNumber = true;
                ++i;
                continue;
            }
        }
        out.Append(uint8_t(p[i]));
    }
    return String(reinterpret_cast<const char*>(out.Data()), out.Count());
}

// text with every '%' doubled, for use inside a pattern.
String EscapePercent(const String& text)
{
    return text.Replace(String("%"), String("%%"));
}

} // namespace

bool FileSystemDriver::IsAbsolute(const String& path)
{
    const char* text = path.CStr();
    return (path.Length() >= 1 && IsSeparator(text[0])) || (path.Length() >= 2 && text[1] == ':');
}

String FileSystemDriver::JoinPath(const String& base, const String& path, bool relative)
{
    ByteArray out;
    if (!relative) {
        if (IsAbsolute(path))
            return path;
        for (uint32_t i = 0; i < base.Length(); ++i)
            out.Append(uint8_t(IsSeparator(base.CStr()[i]) ? separator : base.CStr()[i]));
        if (out.Count() != 0 && out[out.Count() - 1] != uint8_t(separator))
            out.Append(uint8_t(separator));
        const char* rest = path.CStr();
        if (IsSeparator(*rest))
            ++rest;
        for (; *rest != 0; ++rest)
            out.Append(uint8_t(IsSeparator(*rest) ? separator : *rest));
    } else {
        StringArray from;
        StringArray to;
        Components(base, from);
        Components(path, to);
        uint32_t common = 0;
        while (common < from.Count() && common < to.Count() && SameNoCase(from[common], to[common]))
            ++common;
        // Different drives have no relative form.
        if (common == 0 && IsAbsolute(path) && IsAbsolute(base) && !(IsSeparator(*path.CStr()) && IsSeparator(*base.CStr())))
            return path;
        for (uint32_t i = common; i < from.Count(); ++i) {
            if (out.Count() != 0)
                out.Append(uint8_t(separator));
            out.Append('.');
            out.Append('.');
        }
        for (uint32_t i = common; i < to.Count(); ++i) {
            if (out.Count() != 0)
                out.Append(uint8_t(separator));
            for (uint32_t k = 0; k < to[i].Length(); ++k)
                out.Append(uint8_t(to[i].CStr()[k]));
        }
    }
    if (out.Count() + 1 > maxPath)
        return String();
    return String(reinterpret_cast<const char*>(out.Data()), out.Count());
}

bool FileSystemDriver::SanitizeName(char* buffer, bool allowSpace, char replacement)
{
    bool replaced = false;
    for (char* p = buffer; *p != 0; ++p) {
        char c = *p;
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || (allowSpace && c == ' ');
        if (!keep) {
            *p = replacement;
            replaced = true;
        }
    }
    return replaced;
}

String FileSystemDriver::MakeUniqueName(const String& folder, const String& pattern)
{
    constexpr uint32_t kNameSize = 256;
    String previous;
    for (uint32_t n = 1; n < 0x7FFFFFFFu; ++n) {
        bool numbered = false;
        String formatted = FormatNumbered(pattern, n, numbered);
        if (formatted.Length() >= kNameSize)
            return String();
        char name[kNameSize];
        memcpy(name, formatted.CStr(), formatted.Length() + 1);
        SanitizeName(name, true, '_');
        String candidate = JoinPath(folder, String(name), false);
        if (candidate.IsEmpty())
            return String();
        uint32_t kind;
        if (!GetInfo(candidate, kind, nullptr, nullptr))
            return candidate;
        if (!numbered)
            return String(); // every further candidate would be the same name
    }
    return String();
}

String FileSystemDriver::MakeUniqueFileName(const String& folder, const String& base, const String& extension)
{
    String plain = extension.IsEmpty() ? base : String(base + '.' + extension);
    constexpr uint32_t kNameSize = 256;
    if (plain.Length() >= kNameSize)
        return String();
    char name[kNameSize];
    memcpy(name, plain.CStr(), plain.Length() + 1);
    SanitizeName(name, true, '_');
    String candidate = JoinPath(folder, String(name), false);
    if (candidate.IsEmpty())
        return String();
    uint32_t kind;
    if (!GetInfo(candidate, kind, nullptr, nullptr))
        return candidate;
    String pattern = extension.IsEmpty() ? String(EscapePercent(base) + "%d")
                                         : String(EscapePercent(base) + "%d." + EscapePercent(extension));
    return MakeUniqueName(folder, pattern);
}

String FileSystemDriver::GetFileName(const String& path)
{
    PathParts parts;
    return parts.Split(path) ? String(parts.name + parts.extension) : String();
}

String FileSystemDriver::GetBaseName(const String& path)
{
    PathParts parts;
    return parts.Split(path) ? parts.name : String();
}

String FileSystemDriver::GetDirectory(const String& path)
{
    PathParts parts;
    return parts.Split(path) ? String(parts.drive + parts.folder) : String();
}

String FileSystemDriver::GetExtension(const String& path)
{
    PathParts parts;
    if (!parts.Split(path) || parts.extension.IsEmpty())
        return String();
    return parts.extension.Substring(1, int32_t(parts.extension.Length()) - 1);
}

bool FileSystemDriver::CreateDirectories(const String& path)
{
    // The whole walk must fit the 255-byte buffer; refusing up front leaves no half-made chain behind.
    constexpr uint32_t kWalkSize = 255;
    if (path.Length() >= kWalkSize)
        return false;
    char walk[kWalkSize];
    uint32_t used = 0;
    const char* text = path.CStr();
    uint32_t start = 0;
    for (uint32_t i = 0; i <= path.Length(); ++i) {
        if (i < path.Length() && !IsSeparator(text[i]))
            continue;
        uint32_t length = i - start;
        if (start != 0)
            walk[used++] = separator;
        memcpy(walk + used, text + start, length);
        used += length;
        if (length != 0 && !CreateDirectory(String(walk, used)))
            return false;
        start = i + 1;
    }
    return true;
}

bool FileSystemDriver::DumpDir(const String& path)
{
    DebugLog("DumpDir: dumping '%s'", path.CStr());
    RefPtr<FileEnumerator> list = CreateEnumerator(path);
    if (!list) {
        DebugLog("DumpDir: Can't create file system enumerator for '%s'", path.CStr());
        return false;
    }
    while (list->Next())
        DebugLog("%s: %s", list->IsDirectory() ? "dire" : "file", list->GetPath().CStr());
    return true;
}
