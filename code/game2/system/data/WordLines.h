#pragma once
// The small word-per-line texts of the data pack (rule and table items): lines end in LF or CR LF, words are
// separated by blanks or tabs. The reader hands out each line with its number (from 1) and never reads
// past the text; a line of more words than the caller takes is reported, not cut.
#include <cstddef>
#include <cstdint>
#include <string_view>

class WordLines {
public:
    explicit WordLines(std::string_view text) : text_(text) {}

    // The next line without its line end; false at the end of the text.
    bool Next(std::string_view* line, int32_t* number)
    {
        if (start_ >= text_.size())
            return false;
        size_t end = text_.find('\n', start_);
        if (end == std::string_view::npos)
            end = text_.size();
        *line = text_.substr(start_, end - start_);
        start_ = end + 1;
        *number = ++number_;
        if (!line->empty() && line->back() == '\r')
            line->remove_suffix(1);
        return true;
    }

    // The line's words into out; false when there are more than N (out then holds the first N).
    template <size_t N>
    static bool SplitWords(std::string_view line, std::string_view (&out)[N], size_t* count)
    {
        *count = 0;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsSpace(line[i]))
                ++i;
            if (i == line.size())
                break;
            const size_t start = i;
            while (i < line.size() && !IsSpace(line[i]))
                ++i;
            if (*count == N)
                return false;
            out[(*count)++] = line.substr(start, i - start);
        }
        return true;
    }

    // A word of 1 to maxSize visible ASCII characters (0x21-0x7E).
    static bool IsVisibleWord(std::string_view word, size_t maxSize)
    {
        if (word.empty() || word.size() > maxSize)
            return false;
        for (char c : word)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
                return false;
        return true;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t'; }

    std::string_view text_;
    size_t start_ = 0;
    int32_t number_ = 0;
};
