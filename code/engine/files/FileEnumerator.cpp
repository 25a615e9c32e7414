#include "engine/files/FileEnumerator.h"

#include "engine/core/UnicodeHelper.h"

namespace {

bool SameCharacter(char a, char b)
{
    return UnicodeHelper::ToLower(UnicodeHelper::FromByte(a)) == UnicodeHelper::ToLower(UnicodeHelper::FromByte(b));
}

} // namespace

bool FileEnumerator::MatchPattern(const char* pattern, const char* name)
{
    // After a mismatch the match resumes after the last '*', with the text one further on; without an
    // earlier '*' it fails.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != 0) {
        if (*pattern == '*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern != 0 && ((*pattern == '?' && *name != '.') || (*pattern != '?' && SameCharacter(*pattern, *name)))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

bool FileEnumerator::FindNext(const char* pattern)
{
    while (Next()) {
        if (MatchPattern(pattern, GetName().CStr()))
            return true;
    }
    return false;
}

int32_t FileEnumerator::CountMatches(const char* pattern)
{
    Reset();
    int32_t n = 0;
    while (FindNext(pattern))
        ++n;
    return n;
}

int32_t FileEnumerator::CollectMatches(const char* pattern, StringArray& out, bool namesOnly)
{
    Reset();
    while (FindNext(pattern))
        out.Append(namesOnly ? GetName() : GetPath());
    return int32_t(out.Count());
}
