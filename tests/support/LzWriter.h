#pragma once
// Builds images of the game library's LZ format for tests: token by token (every token form can be
// asked for by hand) or by compressing a whole byte string. The writer keeps the bytes a correct decoder
// must produce.
#include <cstdint>
#include <vector>

class LzWriter {
public:
    using Bytes = std::vector<uint8_t>;

    explicit LzWriter(uint8_t escape) : escape(escape) {}

    // One literal: the byte itself, or E E for the escape byte.
    LzWriter& Literal(uint8_t byte);
    LzWriter& Literals(const Bytes& bytes);
    // A back reference of length (4 to 8195) at distance (1 to 16,777,216). offsetCode 0 to 3 chooses the
    // offset form (0: one byte, 1 and 3: two, 2: three); -1 takes the shortest. withLength forces the
    // length byte even for lengths up to 35. The expected output follows the format's repeat rule.
    LzWriter& Copy(uint32_t length, uint32_t distance, int offsetCode = -1, bool withLength = false);
    // Raw token bytes, not tracked in the expected output (for hostile streams).
    LzWriter& RawTokens(const Bytes& bytes);

    // Header {raw size, total size, E} and the tokens. rawSize -1 takes the expected output's size;
    // totalSize -1 the real total.
    Bytes Image(int64_t rawSize = -1, int64_t totalSize = -1) const;
    const Bytes& Expected() const { return expected; }
    const Bytes& Tokens() const { return tokens; }

    // A greedy compressor: references where four or more bytes repeat, literals elsewhere.
    static Bytes Compress(const Bytes& data, uint8_t escape);

private:
    uint8_t escape;
    Bytes tokens;
    Bytes expected;
};
