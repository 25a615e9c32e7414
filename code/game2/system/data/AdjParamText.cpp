#include "game2/system/data/AdjParamText.h"

#include <cstring>

namespace {

char sharedLine[AdjParamText::kLineSize];

// The line's text: it may fill the buffer without a terminator.
bool LineContains(const char* line, const char* pattern)
{
    return memmem(line, strnlen(line, AdjParamText::kLineSize), pattern, strlen(pattern)) != nullptr;
}

} // namespace

char* AdjParamText::SharedLine()
{
    return sharedLine;
}

void AdjParamText::SetCapacity(int32_t n)
{
    requested_ = n;
    if (n != records_.capacity) {
        memcpy(name_, "STLDP", 6);
        if (!records_.Reserve(n))
            return;
    }
    records_.count = n;
}

const char* AdjParamText::SetName(const char* name)
{
    const size_t length = strlen(name);
    const size_t kept = length < kNameSize ? length : kNameSize - 1;
    memcpy(name_, name, kept);
    name_[kept] = 0;
    openState_ = 0;
    return name + length + 1;
}

void AdjParamText::SetText(const char* text, int32_t size)
{
    start_ = cursor_ = text;
    size_ = text != nullptr && size > 0 ? size : 0;
    position_ = 0;
    done_ = 0;
}

const char* AdjParamText::TakeLine()
{
    memset(sharedLine, 0, kLineSize);
    const size_t left = size_t(size_ - (cursor_ - start_));
    const char* lineEnd = left != 0 ? static_cast<const char*>(memchr(cursor_, '\n', left)) : nullptr;
    if (lineEnd == nullptr) {
        // The line runs past the text: the last one, cut after the end marker's first letter. Without
        // one, the rest of the text is the line.
        size_t length = 0;
        while (length < left && cursor_[length] != 'E' && cursor_[length] != 'O' && cursor_[length] != 'F')
            ++length;
        if (length < left)
            ++length;
        if (length != 0)
            memcpy(sharedLine, cursor_, length < kLineSize ? length : kLineSize - 1);
        position_ = size_;
        done_ = 1;
        return sharedLine;
    }
    const size_t length = size_t(lineEnd - cursor_) + 1;
    memcpy(sharedLine, cursor_, length < kLineSize ? length : kLineSize - 1);
    cursor_ += length;
    position_ += int32_t(length);
    return sharedLine;
}

bool AdjParamText::SkipToStageBegin(Line& line)
{
    if (openState_ != 0)
        return false;
    while (done_ == 0) {
        if (LineContains(line, "STAGE_BEGIN"))
            return true;
        memcpy(line, TakeLine(), kLineSize);
    }
    return false;
}
