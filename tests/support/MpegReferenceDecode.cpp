/*
 * Feeds the whole stream to mpg123, fixes the output to 16-bit samples at the stream's own rate
 * and channel count, and reads blocks until the library reports anything but progress.
 */
#include "support/MpegReferenceDecode.h"

#include <mpg123.h>

MpegReference DecodeMpegWithLibrary(const std::vector<uint8_t>& bytes)
{
    MpegReference reference;
    mpg123_init();
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    if (decoder == nullptr)
        return reference;
    int encoding = 0;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open_feed(decoder) == MPG123_OK && mpg123_feed(decoder, bytes.data(), bytes.size()) == MPG123_OK &&
        mpg123_getformat(decoder, &reference.rate, &reference.channels, &encoding) == MPG123_OK) {
        // Clearing the accepted formats first leaves the one set next as the only choice, so no
        // other sample encoding can reach block.
        mpg123_format_none(decoder);
        mpg123_format(decoder, reference.rate, reference.channels == 1 ? MPG123_MONO : MPG123_STEREO,
                      MPG123_ENC_SIGNED_16);
        int16_t block[4096];
        for (;;) {
            size_t done = 0;
            const int result = mpg123_read(decoder, reinterpret_cast<unsigned char*>(block), sizeof block, &done);
            // Stored before the result is checked, because the final read can deliver samples
            // along with its end status; done counts bytes, two per sample.
            reference.samples.insert(reference.samples.end(), block, block + done / 2);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
    }
    mpg123_delete(decoder);
    return reference;
}
