#pragma once
// The effect editor's files, all in the folder "EFFEDIT" of the tool data folder the editor is given
// (where the tools' text has "./EFFEDIT/"): the effects "<name>.HEF", the settings "SETTING.INI" (the
// background colour on a "#BGCOLOR=RRGGBBAA" line), the load list "LIST.txt" (one effect name per line) and
// the texture and pattern lists "<name>.LST" and "<name>.ALST" written beside every saved effect.
//
// Names come from data (list lines, button captions) and become host paths, so they are checked: 1 to 31
// characters, no control characters, no folder separators ('/', '\', ':') and no "..". A name that fails
// never reaches the host file functions, so nothing is read or written outside the folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kEffectEditNameMax = 31;
constexpr uint32_t kEffectEditDefaultBackground = 0x000000FF;
// The longest side file read; longer ones are read no further.
constexpr size_t kEffectEditMaxTextFile = 64 * 1024;

enum EffectEditFileResult : int32_t {
    // After the effect file's own results (EffectFile.h).
    kEffectEditBadName = -20,
    kEffectEditListWriteFailed = -21,
};

// The background colour of a settings text: the hexadecimal value after the first "=" of the last line
// that contains "#BGCOLOR" (0 when that line has no "=", at most 31 characters of value read), or
// background when no line has it.
uint32_t ParseEffectEditSettings(const char* text, size_t size, uint32_t background);
// The effect names of a list text in order: each line without its carriage returns, line feed and
// control character 15; lines that are not valid names (empty ones included) are left out.
std::vector<std::string> ParseEffectEditList(const char* text, size_t size);
bool IsEffectEditName(const char* name);

// "<toolFolder>/EFFEDIT/<name><extension>"; false for a name that is not valid.
bool EffectEditPath(const std::string& toolFolder, const char* name, const char* extension, std::string* out);
// A path with its last four characters (the extension) replaced; the path itself when shorter.
std::string ReplaceEffectExtension(const std::string& path, const char* extension);

// The text of a texture or pattern list: for each caption a tab, "#File", two tabs and the caption inside
// the quoted design path, ended by a carriage return and a line feed.
std::string EffectEditListText(const std::vector<std::string>& captions);

// Reads at most kEffectEditMaxTextFile bytes of a file; false when it cannot be opened or read.
bool ReadEffectEditText(const std::string& path, std::string* out);
