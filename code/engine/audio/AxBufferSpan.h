#pragma once
// The buffer record that audio voices queue: the owner fills the bytes, a voice plays them in place and
// gives the record back. Voices keep pointers to records, never copies; the owner keeps the record and
// its bytes alive and unchanged until the voice has returned it.
#include <cstdint>

struct AxBufferSpan {
    uint8_t* data;
    uint32_t length; // bytes
    // The owner's own mark (the last buffer of a stream); voices never read it.
    uint8_t flags;
};

static_assert(sizeof(AxBufferSpan) == 12, "the record is shared with the console audio engine's tables");
