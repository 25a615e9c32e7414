#include "game2/system/data/AdjParamText.h"

#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr char kCollectPrefix[] = "Lisk/AdjParam/Cocollect_STG";

char sharedLine[AdjParamText::kLineSize];

// The line's text: it may fill the buffer without a terminator.
bool LineContains(const char* line, const char* pattern)
{
    return memmem(line, strnlen(line, AdjParamText::kLineSize), pattern, strlen(pattern)) != nullptr;
}

// The item of the collect "STAGE" table that a collect text name selects.
int32_t CollectItem(const char* name)
{
    static const char* const kNames[] = {
        "Lisk/AdjParam/Cocollect_STG01.txt",
        "Lisk/AdjParam/Cocollect_STG02.txt",
        "Lisk/AdjParam/Cocollect_STG03.txt",
        "Lisk/AdjParam/Cocollect_STG04.txt",
    };
    for (int32_t i = 0; i < 4; ++i)
        if (strcmp(name, kNames[i]) == 0)
            return i;
    return 0;
}

// The item of the "SNEAKTEXT" table that any other name selects.
int32_t SneakItem(const char* name)
{
    static const char* const kNames[] = {
        "Lisk/AdjParam/STG0601Sneak_0.txt",
        "Lisk/AdjParam/STG0601Sneak_1.txt",
        "Lisk/AdjParam/STG0601Sneak_2.txt",
    };
    for (int32_t i = 0; i < 3; ++i)
        if (strcmp(name, kNames[i]) == 0)
            return i + 1;
    return 0;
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

bool AdjParamText::Open()
{
    if (openState_ != 0)
        return false;
    RslTable* table = nullptr;
    int32_t item = 0;
    if (strncmp(name_, kCollectPrefix, sizeof(kCollectPrefix) - 1) == 0) {
        RslTable* resources =
            DaRidiziVude::collectGame != nullptr ? DaRidiziVude::collectGame->ResourceTable() : nullptr;
        if (resources == nullptr) {
            Rewind();
            return true;
        }
        table = resources->FindTable("STAGE");
        item = CollectItem(name_);
    } else {
        if (DaRidiziVude::stageManager != nullptr)
            table = DaRidiziVude::stageManager->FindResourceEntry("SNEAKTEXT");
        item = SneakItem(name_);
    }
    const char* text = table != nullptr ? static_cast<const char*>(table->GetItemData(item)) : nullptr;
    const uint32_t size = text != nullptr ? table->GetItemSize(item) : 0;
    SetText(text, size <= uint32_t(INT32_MAX) ? int32_t(size) : 0);
    return true;
}

void AdjParamText::Rewind()
{
    cursor_ = start_;
    position_ = 0;
    done_ = 0;
}

void AdjParamText::Delete(AdjParamText* reader)
{
    delete reader;
}

void AdjParamText::SetText(const char* text, int32_t size)
{
    start_ = cursor_ = text;
    size_ = text != nullptr && size > 0 ? size : 0;
    position_ = 0;
    done_ = 0;
}

const char* AdjParamText::ReadLine(char* destination)
{
    if (openState_ != 0 || done_ != 0)
        return nullptr;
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
    if (destination != nullptr)
        memcpy(destination, sharedLine, kLineSize);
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
        ReadLine();
        memcpy(line, sharedLine, kLineSize);
    }
    return false;
}

void AdjParamText::NextLine(Line& line)
{
    // True when line was replaced by the next line; false once the text is done, the end read leaving
    // its end piece in the shared buffer only.
    auto replace = [&] { return ReadLine(line) != nullptr && done_ == 0; };
    if (done_ != 0)
        return;
    bool ended = false;
    while (!ended) {
        if (LineContains(line, "//")) {
            ended = !replace();
        } else if (LineContains(line, "/*")) {
            // The opening line and those after it, up to and including the one that closes the block.
            bool closing;
            do {
                closing = LineContains(line, "*/");
                ended = !replace();
            } while (!closing && !ended);
        } else {
            return;
        }
    }
    // The text ended inside a comment: the caller gets the end piece rather than the comment again.
    memcpy(line, sharedLine, kLineSize);
}
