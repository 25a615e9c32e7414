#pragma once
// A view of a DX archive loaded whole into memory: a header, then a name table, a file table and a
// directory table that describe a tree of directories and files whose bytes lie in the same image. The
// image is little-endian and used as it is; a lookup gives the offset and size of a file's bytes in it.
// Every record a lookup reads is checked against the image first, so a damaged archive answers "not
// found" and never leads outside the image.
//
// Paths use '\' between components. Names match without regard to ASCII letter case; the two bytes of a
// code-page character (lead byte 0x81-0x9F or 0xE0-0xFC) are kept as they are, so a trail byte is never
// folded nor taken for a separator. A path component whose search key would not fit the 1024-byte key
// buffer (more than 1023 bytes) names nothing.
#include <cstdint>
#include <string>

class DxArchive {
public:
    static constexpr uint32_t kFileRecordSize = 44;
    static constexpr uint32_t kDirectoryRecordSize = 16;
    static constexpr uint32_t kKeyBufferSize = 1024;

    // Takes the size bytes at image as the archive, with the root as the current directory. -1, leaving
    // the view as it was, when an archive is already attached, when the magic is not "DX", the version is
    // above 3 or the tables do not fit the image.
    int32_t Attach(uint8_t* image, uint32_t size);
    // Forgets the archive; 0.
    int32_t Detach();
    bool IsAttached() const { return image_ != nullptr; }

    // Finds a file by its path from the current directory; a leading '\' names the root. While a component
    // names a subdirectory the walk enters it; the first one that does not is looked up as a file where the
    // walk stopped and the rest of the path is ignored. A path whose every component is a directory names
    // no file. 0 with the file's offset from the image start and its size (each output may be null), or -1
    // with the outputs untouched. The current directory is the same afterwards.
    int32_t FindFile(const char* path, uint32_t* offset, uint32_t* size) const;
    // The same search, giving the file's 44-byte record in the image, or null.
    const uint8_t* FindFileRecord(const char* path) const;
    // The same search, giving the file's size, or -1.
    int32_t GetFileSize(const char* path) const;

    // Walks the path and makes the directory reached current. The whole path "." stays, "\" goes to the
    // root and ".." to the parent (failing at the root); otherwise each component enters the subdirectory
    // of its name, an empty one before a '\' going to the root, and a final '\' is accepted. -1, with the
    // current directory as it was, when a component names no subdirectory.
    int32_t ChangeDirectory(const char* path);
    // The current directory's 16-byte record in the image; null when no archive is attached.
    const uint8_t* GetCurrentDirectory() const;
    uint8_t* GetImage() const { return image_; }

    // Writes the name record of name to record, which holds capacity bytes: the word count W, the 16-bit
    // sum of the search form's bytes, W words of the search form (letters upper-cased, zero-padded with at
    // least one zero byte), then W words of the name in its own letter case. Returns 8W + 4, or 4 for the
    // empty name (a zero word count and sum); 0, writing nothing, when the record does not fit capacity.
    static uint32_t MakeNameRecord(const char* name, uint8_t* record, uint32_t capacity);
    // The name in its own letter case: the second half of the name record at record.
    static const char* GetCasedName(const uint8_t* record);
    // 0 when the names are equal with ASCII letters compared without regard to case and two-byte
    // characters compared whole; otherwise the sign of the first difference.
    static int32_t CompareNames(const char* a, const char* b);
    // Splits path at its last '\', '/' or ':' (outside two-byte characters): name gets what follows it,
    // directory what precedes it (empty without a separator). Either output may be null.
    static void SplitPath(const char* path, std::string* name, std::string* directory);

private:
    struct Key;
    static constexpr uint32_t kNone = UINT32_MAX;

    // Offset in the image of the first record of directory dir (from the directory table) that matches
    // key and is a directory (wantDirectory) or a file; kNone when there is none.
    uint32_t FindRecord(uint32_t dir, const Key& key, bool wantDirectory) const;
    // The subdirectory of dir named by key: true with dir changed to it.
    bool Enter(uint32_t& dir, const Key& key) const;
    // Walks path from dir. True when every component was a directory; on failure dir is the last directory
    // reached and key holds the component that failed.
    bool Walk(const char* path, uint32_t& dir, Key& key) const;
    // The record of the file that path names from the current directory, in the image; kNone when none.
    uint32_t FindFileAt(const char* path) const;
    bool IsDirectory(uint32_t dir) const;
    uint32_t Word(uint64_t at) const;

    uint8_t* image_ = nullptr;
    uint32_t size_ = 0;
    uint32_t dataStart_ = 0;
    uint32_t nameTable_ = 0; // from the image start; the three tables follow one another from here
    uint32_t fileTable_ = 0; // from the name table; also the name table's size
    uint32_t dirTable_ = 0;  // from the name table
    uint32_t tableSize_ = 0;
    uint32_t current_ = 0;   // the current directory's record, from the directory table
};
