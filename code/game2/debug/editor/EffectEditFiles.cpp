/*
 * Turns the effect editor's side files into values and back, and builds the checked paths they
 * live under. Both parsers split their text through ForEachLine, and list entries and path names
 * pass the same IsEffectEditName test. The functions keep no state between calls.
 */
#include "game2/debug/editor/EffectEditFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSettingKey[] = "#BGCOLOR";
constexpr size_t kSettingValueMax = 31;
constexpr char kControl15 = 15;
constexpr char kDesignPath[] = "..\\..\\..\\..\\Design\\2D\\Effect\\DemoEffect\\";

// Calls visit(begin, length) for each line of the text, without its line feed.
template <typename Visit>
void ForEachLine(const char* text, size_t size, Visit visit)
{
    // A final line feed adds no empty line: "a\nb\n" visits "a" and "b". Carriage returns stay in
    // the line for the visitor to deal with.
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n')
            ++end;
        visit(text + start, end - start);
        start = end + 1;
    }
}

} // namespace

uint32_t ParseEffectEditSettings(const char* text, size_t size, uint32_t background)
{
    if (text == nullptr)
        return background;
    ForEachLine(text, size, [&](const char* line, size_t length) {
        const std::string row(line, length);
        if (row.find(kSettingKey) == std::string::npos)
            return;
        const size_t equals = row.find('=');
        if (equals == std::string::npos) {
            background = 0;
            return;
        }
        // The conversion stops at the first character that is not hexadecimal, so "102030FF\r"
        // gives 0x102030FF. An empty value gives 0.
        const std::string value = row.substr(equals + 1, kSettingValueMax);
        background = uint32_t(std::strtoul(value.c_str(), nullptr, 16));
    });
    return background;
}

bool IsEffectEditName(const char* name)
{
    if (name == nullptr)
        return false;
    // Looking one past the limit is enough to tell a name of 31 characters from a longer one
    // without scanning further.
    const size_t length = strnlen(name, kEffectEditNameMax + 1);
    if (length == 0 || length > size_t(kEffectEditNameMax))
        return false;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and fail as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return std::strstr(name, "..") == nullptr;
}

std::vector<std::string> ParseEffectEditList(const char* text, size_t size)
{
    std::vector<std::string> names;
    if (text == nullptr)
        return names;
    ForEachLine(text, size, [&](const char* line, size_t length) {
        std::string name;
        for (size_t i = 0; i < length; ++i)
            if (line[i] != '\r' && line[i] != kControl15)
                name.push_back(line[i]);
        // The zero byte is looked for first because the name test sees only the text before it.
        if (name.find('\0') == std::string::npos && IsEffectEditName(name.c_str()))
            names.push_back(name);
    });
    return names;
}

bool EffectEditPath(const std::string& toolFolder, const char* name, const char* extension, std::string* out)
{
    if (!IsEffectEditName(name))
        return false;
    // An empty folder gives a relative path: "EFFEDIT/A.HEF" for the name "A".
    std::string path = toolFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    *out = path + "EFFEDIT/" + name + extension;
    return true;
}

std::string ReplaceEffectExtension(const std::string& path, const char* extension)
{
    if (path.size() < 4)
        return path;
    // The new extension may differ in length: "A.HEF" with ".ALST" gives "A.ALST".
    return path.substr(0, path.size() - 4) + extension;
}

std::string EffectEditListText(const std::vector<std::string>& captions)
{
    std::string text;
    for (const std::string& caption : captions) {
        text += "\t#File\t\t\"";
        text += kDesignPath;
        text += caption;
        text += "\"\r\n";
    }
    return text;
}

bool ReadEffectEditText(const std::string& path, std::string* out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    out->clear();
    char chunk[4096];
    size_t got;
    while (out->size() < kEffectEditMaxTextFile && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        out->append(chunk, got);
    // The error flag has to be read before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (out->size() > kEffectEditMaxTextFile)
        out->resize(kEffectEditMaxTextFile);
    return !failed;
}
