/*
 * Each decoder checks the reader, reads at the current position, steps over the bytes it used and
 * returns one 16-bit code. The decoder is chosen at construction and the two Set overloads only
 * place the position, so a stream must match the decoder's unit size.
 */
#include "mw/ut/CharStrmReader.h"

#include "mw/db/DbCheck.h"

namespace mw::ut {

void CharStrmReader::CheckReader() const
{
    const CharStrmReader* self = this;
    MW_VALID_POINTER(self);
    MW_VALID_POINTER(mCharStrm);
}

void CharStrmReader::Set(const char* stream)
{
    const CharStrmReader* self = this;
    MW_VALID_POINTER(self);
    MW_VALID_POINTER(stream);
    MW_ASSERT(mReadFunc == &CharStrmReader::ReadNextCharUTF8 || mReadFunc == &CharStrmReader::ReadNextCharCP1252
              || mReadFunc == &CharStrmReader::ReadNextCharSJIS);
    mCharStrm = stream;
}

void CharStrmReader::Set(const char16_t* stream)
{
    const CharStrmReader* self = this;
    MW_VALID_POINTER(self);
    MW_ALIGNED_AT(MW_HERE, stream, 2, "stream");
    MW_VALID_POINTER(stream);
    MW_ASSERT(mReadFunc == &CharStrmReader::ReadNextCharUTF16);
    mCharStrm = stream;
}

uint16_t CharStrmReader::ReadNextCharSJIS()
{
    CheckReader();
    const uint8_t lead = GetChar<uint8_t>(0);
    // With 82 A0 the code is 0x82A0 and the reader moves two bytes; a zero after the lead is not
    // consumed.
    if (IsSJISLeadByte(lead) && GetChar<uint8_t>(1) != 0) {
        const uint16_t code = uint16_t(lead << 8 | GetChar<uint8_t>(1));
        StepStrm(2);
        return code;
    }
    StepStrm(1);
    return lead;
}

uint16_t CharStrmReader::ReadNextCharCP1252()
{
    CheckReader();
    const uint8_t code = GetChar<uint8_t>(0);
    StepStrm(1);
    return code;
}

uint16_t CharStrmReader::ReadNextCharUTF16()
{
    CheckReader();
    MW_ALIGNED_AT(MW_HERE, mCharStrm, 2, "mCharStrm");
    const uint16_t code = GetChar<uint16_t>(0);
    // StepStrm counts bytes, not units.
    StepStrm(2);
    return code;
}

uint16_t CharStrmReader::ReadNextCharUTF8()
{
    CheckReader();
    const uint8_t b0 = GetChar<uint8_t>(0);
    MW_ASSERT_TEXT_AT(MW_HERE, (b0 & 0xC0) != 0x80, "(GetChar<u8>() & 0xC0) != 0x80");
    if (b0 < 0x80) {
        StepStrm(1);
        return b0;
    }
    // The second byte is tested before the third is touched, since a zero here may be the text's
    // last byte.
    const uint8_t b1 = GetChar<uint8_t>(1);
    if (b1 == 0) {
        StepStrm(1);
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        StepStrm(2);
        return uint16_t((b0 & 0x1F) << 6 | (b1 & 0x3F));
    }
    MW_ASSERT_TEXT_AT(MW_HERE, (b0 & 0xF0) == 0xE0, "(GetChar<u8>() & 0xF0) == 0xE0");
    const uint8_t b2 = GetChar<uint8_t>(2);
    if (b2 == 0) {
        StepStrm(1);
        return b0;
    }
    StepStrm(3);
    // E3 81 82 gives 0x3000 | 0x40 | 0x02, which is 0x3042.
    return uint16_t((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
}

} // namespace mw::ut
