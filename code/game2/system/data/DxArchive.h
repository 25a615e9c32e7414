#pragma once
// A view of a DX archive loaded whole into memory: a header, then a name table, a file table and a
// directory table that describe a tree of directories and files whose bytes lie in the same image. The
// image is little-endian and used as it is; a lookup gives the offset and size of a file's bytes in it.
// Every record a lookup reads is checked against the image first, so a damaged archive answers "not
// found" and never leads outside the image.
#include <cstdint>

class DxArchive {
public:
    // Takes the size bytes at image as an archive. False, with no archive set up, when the magic is not
    // "DX", the version is above 3 or the tables do not fit the image.
    bool Open(uint8_t* image, uint32_t size);
    bool IsOpen() const { return image_ != nullptr; }
    uint8_t* Image() const { return image_; }

    // Finds a file by its path ('\' between components, matched without regard to ASCII letter case).
    // The walk starts at the root, which is always the current directory; a leading '\' names the root.
    // While a component names a subdirectory the walk enters it; the first one that does not is looked up
    // as a file there and the rest of the path is ignored. 0 with the file's offset in the image and its
    // size, or -1 (outputs untouched) when nothing matches, the path names only directories, or the
    // archive is not open.
    int32_t FindFile(const char* name, uint32_t* offset, uint32_t* size) const;

private:
    struct Key;
    struct Record;
    // The first entry of directory dir (an offset in the directory table) that matches key and is a
    // directory (wantDirectory) or a file.
    bool FindEntry(uint32_t dir, const Key& key, bool wantDirectory, Record* found) const;
    uint32_t Word(uint64_t at) const;

    uint8_t* image_ = nullptr;
    uint32_t size_ = 0;
    uint32_t dataStart_ = 0;
    uint32_t tableStart_ = 0;
    uint32_t fileTable_ = 0; // from the table start; also the name table's size
    uint32_t dirTable_ = 0;  // from the table start
    uint32_t tableSize_ = 0;
};
