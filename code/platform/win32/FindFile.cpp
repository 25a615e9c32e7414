/*
 * Runs a directory search as a snapshot: the first call splits the pattern into folder and name
 * part, reads the whole folder, sorts the matching records and hands out the first. The search
 * handle owns the sorted records and a position, and each further call copies one record and moves
 * on without touching the disk. Files created or deleted after the first call therefore do not
 * change a running search.
 */
#include "platform/win32/FindFile.h"

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/win32/HostPath.h"

namespace {

struct FindObject : KernelObject {
    std::vector<WIN32_FIND_DATAW> entries;
    // Index of the record the next FindNextFileW call returns; it is 1 once FindFirstFileW has
    // delivered record 0.
    size_t next = 0;
};

// Matches without recursion by remembering the last '*' and the name position it was tried from.
// On a mismatch that '*' swallows one more byte and matching resumes behind it. For "*ab" and
// "aab", 'b' fails against the second 'a', so the star takes the first 'a' and "ab" then matches
// the rest.
bool Matches(const char* pattern, const char* name)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != 0) {
        // Tested before the literal comparison so that a '*' in the pattern stays a wildcard even
        // when the name holds a '*' too.
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != 0 && (*pattern == '?' || FoldAscii(*pattern) == FoldAscii(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain in the pattern.
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

std::string FoldedName(const WIN32_FIND_DATAW& entry)
{
    std::string name = HostUtf8FromWide(entry.cFileName);
    for (char& c : name)
        c = FoldAscii(c);
    return name;
}

} // namespace

HANDLE FindFirstFileW(const WCHAR* pattern, WIN32_FIND_DATAW* data)
{
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = TranslateWindowsPath(pattern);
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
    bool all = namePattern == "*.*" || namePattern == "*";
    folder = ResolveHostPath(folder);

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto* search = new FindObject;
    while (struct dirent64* entry = readdir64(dir)) {
        if (!all && !Matches(namePattern.c_str(), entry->d_name))
            continue;
        std::u16string name = WideFromHostUtf8(entry->d_name);
        // The terminator needs one of the 260 units, so 259 is the longest name that fits.
        if (name.size() >= MAX_PATH)
            continue;
        std::string full = folder + "/" + entry->d_name;
        struct stat64 st;
        // stat64 describes a link's target; for a link whose target is missing, lstat64 describes
        // the link itself, so it is still listed.
        if (stat64(full.c_str(), &st) != 0 && lstat64(full.c_str(), &st) != 0)
            continue; // vanished since it was listed
        WIN32_FIND_DATAW record = {};
        record.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
        if ((st.st_mode & S_IWUSR) == 0)
            record.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
        if (record.dwFileAttributes == 0)
            record.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        record.ftCreationTime = FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
        record.ftLastAccessTime = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
        record.ftLastWriteTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        uint64_t size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
        record.nFileSizeHigh = DWORD(size >> 32);
        record.nFileSizeLow = DWORD(size);
        // Writes no terminator; the zeroed record already supplies it.
        name.copy(record.cFileName, name.size());
        search->entries.push_back(record);
    }
    closedir(dir);
    if (search->entries.empty()) {
        delete search;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Sorts small pairs of folded name and index instead of moving the large records, then copies
    // each record once into its place.
    std::vector<std::pair<std::string, size_t>> order;
    for (size_t i = 0; i < search->entries.size(); ++i)
        order.emplace_back(FoldedName(search->entries[i]), i);
    std::sort(order.begin(), order.end());
    std::vector<WIN32_FIND_DATAW> sorted;
    for (const auto& item : order)
        sorted.push_back(search->entries[item.second]);
    search->entries.swap(sorted);

    *data = search->entries[0];
    search->next = 1;
    SetLastError(ERROR_SUCCESS);
    return ToHandle(search);
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data)
{
    FindObject* object = FromHandle<FindObject>(search);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->next >= object->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = object->entries[object->next++];
    return TRUE;
}

BOOL FindClose(HANDLE search)
{
    // Checks the kind first, since CloseHandle would destroy any live object, such as an open
    // file.
    if (FromHandle<FindObject>(search) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(search);
}
