#include "engine/files/DirectoryEnumerator.h"

namespace {

bool IsDotEntry(const WIN32_FIND_DATAW& entry)
{
    const char16_t* n = entry.cFileName;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && n[0] == u'.' &&
           (n[1] == 0 || (n[1] == u'.' && n[2] == 0));
}

} // namespace

DirectoryEnumerator::DirectoryEnumerator(const WideString& folder) : folder(folder), search(INVALID_HANDLE_VALUE)
{
}

DirectoryEnumerator::~DirectoryEnumerator()
{
    Reset();
}

String DirectoryEnumerator::GetPath()
{
    return search != INVALID_HANDLE_VALUE ? path : String();
}

String DirectoryEnumerator::GetName()
{
    if (search == INVALID_HANDLE_VALUE)
        return String();
    return String::FromWide(WideString(entry.cFileName, WideStrLength(entry.cFileName)));
}

bool DirectoryEnumerator::IsDirectory()
{
    return search != INVALID_HANDLE_VALUE && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int32_t DirectoryEnumerator::GetSize()
{
    return search != INVALID_HANDLE_VALUE ? int32_t(size) : -1;
}

bool DirectoryEnumerator::Next()
{
    do {
        if (search == INVALID_HANDLE_VALUE) {
            WideString pattern = folder + u"\\*.*";
            search = FindFirstFileW(pattern.CStr(), &entry);
            if (search == INVALID_HANDLE_VALUE)
                return false;
        } else if (!FindNextFileW(search, &entry)) {
            return false;
        }
    } while (IsDotEntry(entry));
    WideString name(entry.cFileName, WideStrLength(entry.cFileName));
    path = String::FromWide(folder + u'\\' + name);
    size = entry.nFileSizeLow;
    return true;
}

void DirectoryEnumerator::Reset()
{
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    search = INVALID_HANDLE_VALUE;
}
