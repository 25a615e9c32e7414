#include "platform/store/StoreUserFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHeader = "store-user-data 1";
constexpr off_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxNameBytes = 127;

// Splits a line at single spaces into exactly count fields, none empty.
bool SplitFields(const std::string& line, std::string* fields, int count)
{
    size_t start = 0;
    for (int i = 0; i < count; ++i) {
        size_t end = i + 1 < count ? line.find(' ', start) : line.size();
        if (end == std::string::npos || end == start)
            return false;
        fields[i] = line.substr(start, end - start);
        start = end + 1;
    }
    return fields[count - 1].find(' ') == std::string::npos;
}

bool ParseInt64(const std::string& text, int64_t min, int64_t max, int64_t& out)
{
    errno = 0;
    char* end = nullptr;
    long long value = strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    errno = 0;
    char* end = nullptr;
    float value = strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ParseLine(const std::string& line, StoreUserValues& values)
{
    std::string fields[3];
    if (line.compare(0, 9, "language ") == 0) {
        if (!SplitFields(line, fields, 2) || !IsStoreName(fields[1]))
            return false;
        values.language = fields[1];
        return true;
    }
    if (!SplitFields(line, fields, 3) || !IsStoreName(fields[1]))
        return false;
    int64_t number = 0;
    if (fields[0] == "int") {
        if (!ParseInt64(fields[2], INT32_MIN, INT32_MAX, number))
            return false;
        StoreUserValues::Stat& stat = values.stats[fields[1]];
        stat.isFloat = false;
        stat.intValue = int32_t(number);
        return true;
    }
    if (fields[0] == "float") {
        StoreUserValues::Stat& stat = values.stats[fields[1]];
        stat.isFloat = true;
        return ParseFloat(fields[2], stat.floatValue);
    }
    if (fields[0] == "achieved") {
        if (!ParseInt64(fields[2], 0, INT64_MAX, number))
            return false;
        values.achieved[fields[1]] = number;
        return true;
    }
    return false;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

bool IsStoreName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    for (char c : name) {
        if (c <= ' ' || c == 0x7F)
            return false;
    }
    return true;
}

std::string FormatStoreUserValues(const StoreUserValues& values)
{
    std::string text = kHeader;
    text += "\nlanguage ";
    text += values.language;
    text += "\n";
    char number[48];
    for (const auto& [name, stat] : values.stats) {
        if (stat.isFloat)
            snprintf(number, sizeof number, "%.9g", double(stat.floatValue));
        else
            snprintf(number, sizeof number, "%d", int(stat.intValue));
        text += (stat.isFloat ? "float " : "int ") + name + " " + number + "\n";
    }
    for (const auto& [key, time] : values.achieved) {
        snprintf(number, sizeof number, "%lld", static_cast<long long>(time));
        text += "achieved " + key + " " + number + "\n";
    }
    return text;
}

bool ParseStoreUserValues(const std::string& text, StoreUserValues& values)
{
    StoreUserValues parsed;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return false; // every line ends with a line feed: a missing one means a cut file
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            if (line != kHeader)
                return false;
            first = false;
            continue;
        }
        if (!ParseLine(line, parsed))
            return false;
    }
    if (first)
        return false;
    values = std::move(parsed);
    return true;
}

StoreFileResult ReadStoreUserFile(const std::string& path, StoreUserValues& values)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? StoreFileResult::Missing : StoreFileResult::Unreadable;
    struct stat info {};
    std::string text;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
    if (ok) {
        text.resize(size_t(info.st_size));
        size_t done = 0;
        while (ok && done < text.size()) {
            ssize_t n = read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                done += size_t(n);
        }
    }
    close(fd);
    if (!ok)
        return StoreFileResult::Unreadable;
    return ParseStoreUserValues(text, values) ? StoreFileResult::Ok : StoreFileResult::Malformed;
}

bool WriteStoreUserFile(const std::string& path, const StoreUserValues& values)
{
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = path.substr(0, nameStart) + "~" + path.substr(nameStart);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, FormatStoreUserValues(values)) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
