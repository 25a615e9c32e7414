#pragma once
// A table of records keyed by name, loaded whole from one file and searched with a case-insensitive
// binary search over its sorted names. Each record is four 32-bit values, with two further pairs of
// values beside it.
//
// File: header length (u32), header text, record count n (u32), n records of four u32, n pairs of u32,
// n more pairs of u32, name block size (u32), the name block (n zero-terminated names sorted without
// regard to case). Values are in the stream's byte order (swapped when the stream asks for it). Counts
// and sizes are checked against the bytes the stream has left, and the name index never reaches past the
// block.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"

class NameTable : public RefCounted {
public:
    struct Record {
        uint32_t values[4];
    };
    struct Pair {
        uint32_t values[2];
    };

    // True when every part was read in full. A short or impossible part ends the load with false and
    // leaves the parts read before it; storage of an unchanged count is reused.
    bool Load(File& stream);
    // Opens the path for reading through the file system (whole file in memory) and loads it.
    bool LoadFile(const String& path);
    // LoadFile on the resource loop: at once when called there, otherwise posted (the table is held until
    // the load has run) and returned from at once. Without a resource loop, at once.
    void LoadOnResourceLoop(const String& path);

    // The index of the record named name (compared without regard to ASCII case), or defaultIndex for an
    // empty name, an empty table or a name the table does not hold.
    int32_t Find(const char* name, int32_t defaultIndex) const;

    const String& Header() const { return header; }
    uint32_t Count() const { return count; }
    // Names the block held, at most Count().
    uint32_t NameCount() const { return names.count; }
    const char* Name(uint32_t i) const { return names[i]; }
    const Record& RecordAt(uint32_t i) const { return records[i]; }
    const Pair& FirstExtra(uint32_t i) const { return firstExtra[i]; }
    const Pair& SecondExtra(uint32_t i) const { return secondExtra[i]; }

private:
    String header;
    Array<const char*> names;
    uint32_t count = 0;
    Array<Record> records;
    Array<Pair> firstExtra;
    Array<Pair> secondExtra;
    // The block as read, with one zero byte after it so that its last name always ends.
    Array<char> nameBlock;
};

// The engine's one table, empty until something loads it.
NameTable& GlobalNameTable();
