#pragma once
// A listing of one folder's entries, one at a time. Next moves to the next entry (false at the end);
// Reset starts again at the first. The pattern operations match an entry's own name.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class FileEnumerator : public RefCounted {
public:
    String path;           // full path of the current entry
    uint32_t reserved = 0;
    uint32_t size = 0;     // size of the current entry

    virtual String GetPath() = 0;
    virtual String GetName() = 0;
    virtual bool IsDirectory() = 0;
    // -1 when there is no current entry.
    virtual int32_t GetSize() = 0;
    virtual bool Next() = 0;
    virtual void Reset() = 0;

    // Moves on until an entry's name matches (true) or the entries end (false).
    bool FindNext(const char* pattern);
    // From the first entry: the number of names that match.
    int32_t CountMatches(const char* pattern);
    // From the first entry: appends the name (namesOnly) or path of each match; gives the array's count.
    int32_t CollectMatches(const char* pattern, StringArray& out, bool namesOnly);

    // '*' matches any run of characters (also none), '?' any one character but '.', anything else the
    // same character with letters folded to one case. The whole name must be matched.
    static bool MatchPattern(const char* pattern, const char* name);
};
