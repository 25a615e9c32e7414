#pragma once
// The process-wide table of replacement texts, filled from "Strings/strings.db": code holding a text asks
// for its replacement and uses the text itself when there is none. Keys compare exactly (case counts).
//
// The table has no lock: it is loaded before use and then only read.
//
// File form (no magic, no version): an entry count as a base-128 number, then that many {key, value}
// texts, each its byte length as a base-128 number and then the bytes.
#include <cstdint>

#include "engine/core/String.h"

class StringsDb {
public:
    static constexpr uint32_t kBucketCount = 1024;

    struct Entry {
        String key;
        StringArray values; // one replacement
        Entry* next = nullptr;
    };

    // Replaces the table with the file's contents. A missing file leaves the table empty; a short file
    // keeps the entries read before the cut. A later entry with an existing key replaces its value.
    static void Load();
    // The replacement of the whole zero-terminated text, or the text itself when there is none or when
    // its first length bytes hold no letter. The result stays valid until the next Load or Clear.
    static const char* Translate(const char* text, uint32_t length);
    // Inserts a key, or replaces the values of an existing one.
    static Entry* Add(const String& key, const StringArray& values);
    static Entry* Find(const String& key);
    static void Clear();
    static uint32_t Count();
};
