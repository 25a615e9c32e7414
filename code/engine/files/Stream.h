#pragma once
// Operations on any File, built only on its virtual operations: whole reads, copies, padding, lines,
// 16-bit values, base-128 numbers and length-prefixed text.
#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/WideString.h"
#include "engine/files/File.h"

namespace Stream {

// n < 0 reads the rest (0 at once when nothing is left); n = 0 gives 0. Otherwise out becomes exactly
// n bytes (kept and zeroed when it already has n) and one Read of n bytes fills it; gives the count read.
int32_t ReadAll(File& file, ByteBuffer& out, int32_t n);
// GetLength bytes read from the current position; the empty string for a length below 1.
String ReadAllText(File& file);
// n bytes (n < 0: GetLength) as UTF-16 units; empty for n <= 0.
WideString ReadWideText(File& file, int32_t n);
// Copies from source into file through a 32,768-byte buffer, n bytes or (n < 0) as far as the source
// goes. Stops at a read or write that moves nothing; gives the total written.
int32_t CopyFrom(File& file, File& source, int32_t n);
// Writes zero bytes up to the next multiple of alignment (a power of two); gives the position.
uint32_t PadTo(File& file, uint32_t alignment);
// Reads a line of single bytes into buffer: '\r' is dropped, '\n' ends it, at most size - 1 bytes are
// stored (the rest of a longer line comes with the next call) and the text is terminated. True also at
// the end of the stream: callers test IsEof.
bool ReadLine(File& file, char* buffer, int32_t size);
// The same into a string of any length; false only when the stream ended before any byte of the line.
bool ReadLine(File& file, String& line);
// The same on 16-bit units (swapped when the file's byteSwap is set).
bool ReadLineWide(File& file, WideString& line);
// False unless both bytes were read; swapped when byteSwap is set.
bool ReadU16(File& file, uint16_t& out);
// False unless all four bytes were read; swapped when byteSwap is set.
bool ReadU32(File& file, uint32_t& out);
// A copy swapped when byteSwap is set is written; false unless the stream took every byte.
bool WriteU16(File& file, uint16_t value);
bool WriteU32(File& file, uint32_t value);
// Whether size more bytes can still follow the position: below 2 GB, and within what is left when the
// stream can tell its length and position.
bool CanFollow(File& file, uint64_t size);
// Base 128, lowest 7 bits first, bit 7 set on every byte but the last.
bool WriteVarUInt(File& file, uint32_t n);
// False when the stream ends before the last byte, or the number runs past 5 bytes.
bool ReadVarUInt(File& file, uint32_t& out);
// The length as a VarUInt, then the bytes.
bool WriteText(File& file, const String& text);
// The inverse of WriteText. A length beyond what is left of the stream is refused before anything is
// allocated; on any failure out is left unchanged.
bool ReadText(File& file, String& out);

} // namespace Stream
