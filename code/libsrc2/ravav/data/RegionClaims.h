#pragma once
// The byte ranges of one image that an in-place conversion is going to rewrite or rely on, recorded while
// the image is validated and before anything is written. A range that the conversion rewrites must not
// overlap any other claimed range: otherwise converting one structure would change bytes that another was
// validated with, or convert the same bytes twice (a structure reached twice, a nested table reaching its
// own ancestor). Strings that are only read may share bytes with other read strings of their own kind
// (one name referenced twice, or a name that is the tail of another), which also keeps the checks linear:
// a scan that reaches bytes already read ends there, since they lead to a terminator.
#include <cstdint>
#include <memory>

class RegionClaims {
public:
    // A map over the size bytes at base, all unclaimed. Ok() is false when its memory cannot be had.
    RegionClaims(const uint8_t* base, uint32_t size);
    bool Ok() const { return states_ != nullptr; }

    // Claims [begin, begin + length) for rewriting; false when any byte is claimed already or the range
    // leaves the image.
    bool ClaimWritten(uint64_t begin, uint64_t length);
    // Claims the byte string at begin up to and including the first byte equal to terminator; false when
    // the image ends first or a byte is claimed otherwise. Strings that will be rewritten (descrambled)
    // must not share any byte.
    bool ClaimText(uint64_t begin, uint8_t terminator, bool rewritten);
    // The same for a string of 16-bit units at an even begin, up to the first unit equal to terminator
    // (a value whose two bytes are equal, so the test does not depend on byte order).
    bool ClaimWideText(uint64_t begin, uint16_t terminator, bool rewritten);

private:
    enum State : uint8_t { kFree = 0, kWritten = 1, kText = 2, kWideText = 3 };
    State Get(uint32_t at) const { return State(states_[at >> 2] >> ((at & 3) * 2) & 3); }
    void Set(uint32_t at, State state)
    {
        uint8_t& cell = states_[at >> 2];
        const int shift = int(at & 3) * 2;
        cell = uint8_t((cell & ~(3 << shift)) | state << shift);
    }

    const uint8_t* base_;
    uint32_t size_;
    std::unique_ptr<uint8_t[]> states_; // two bits per byte of the image
};
