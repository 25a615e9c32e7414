/*
 * Collects folders and files in the order a test adds them, as two flat vectors that refer to each
 * other by index, and turns them into an archive only in Build. Build renumbers folders breadth
 * first and files by folder, writes the folder records, leaves zeroed room for the file records,
 * and fills those in while it appends the data. Indices in folders and entries are therefore not
 * the indices in the archive, and the lookups by path answer with the latter. Numbers are written
 * low byte first.
 */
#include "VfsWriter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <zstd.h>

#include "Zlib.h"

namespace {

// Empty parts are dropped, so "/a//b/" and "a\b" both give "a" and "b", and "/" gives nothing.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

void AppendU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char(value >> (8 * i));
}

void AppendU64(std::string& out, uint64_t value)
{
    AppendU32(out, uint32_t(value));
    AppendU32(out, uint32_t(value >> 32));
}

// Grows with zeros and never shrinks: a size already passed leaves out as it is.
void PadTo(std::string& out, uint64_t size)
{
    if (out.size() < size)
        out.append(size_t(size - out.size()), '\0');
}

} // namespace

// Overwrites in place, so the four bytes from at on must already exist.
void VfsWriter::PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(value >> (8 * i));
}

void VfsWriter::PutU64(std::string& bytes, size_t at, uint64_t value)
{
    PutU32(bytes, at, uint32_t(value));
    PutU32(bytes, at + 4, uint32_t(value >> 32));
}

uint32_t VfsWriter::GetU32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // The cast through uint8_t matters where char is signed: byte 0x80 would otherwise widen to
    // 0xFFFFFF80 and set the bits above it.
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return value;
}

// The top two bits tell the kinds apart, so hashes of different kinds never match. For "a" they
// are 0x4002B606 (5381 * 33 + 97), 0x80000061 and 0xC0000061. AutoTag falls to the default and
// gives the sum.
uint32_t VfsWriter::TaggedHash(const std::string& path, Tag tag)
{
    uint32_t djb2 = 5381, sdbm = 0, sum = 0;
    for (char byte : path) {
        // Bytes from 0x80 up count as negative, so 0xE9 adds -23 modulo 2^32. Just the letters A
        // to Z are lowered, and the separators are hashed as given.
        int32_t c = int8_t(byte);
        if (c >= 'A' && c <= 'Z')
            c += 32;
        djb2 = djb2 * 33 + uint32_t(c);
        sdbm = sdbm * 65599 + uint32_t(c);
        sum += uint32_t(c);
    }
    switch (tag) {
    case Djb2Tag:
        return (djb2 & 0x3FFFFFFF) | 0x40000000;
    case SdbmTag:
        return (sdbm & 0x3FFFFFFF) | 0x80000000;
    default:
        return sum | 0xC0000000;
    }
}

// Finds or adds a sub-folder. Names are compared with their case, so "Data" and "data" become two
// folders.
int32_t VfsWriter::Child(int32_t parent, const std::string& name)
{
    for (int32_t child : folders[size_t(parent)].children)
        if (folders[size_t(child)].name == name)
            return child;
    // This may move the whole vector, so folders are passed around as indices rather than
    // references.
    folders.push_back(Folder{name, parent, {}, {}});
    int32_t index = int32_t(folders.size() - 1);
    folders[size_t(parent)].children.push_back(index);
    return index;
}

int32_t VfsWriter::FolderAt(const std::string& path)
{
    // Folder 0 is the root, which exists from the start; an empty path yields it.
    int32_t folder = 0;
    for (const std::string& part : Split(path))
        folder = Child(folder, part);
    return folder;
}

// Climbs the parents to the root, whose path is empty, so each other folder's path begins with
// '/'.
std::string VfsWriter::PathOf(int32_t folder) const
{
    if (folder == 0)
        return "";
    return PathOf(folders[size_t(folder)].parent) + "/" + folders[size_t(folder)].name;
}

void VfsWriter::AddFolder(const std::string& path)
{
    FolderAt(path);
}

void VfsWriter::AddFolderNamed(const std::string& parentPath, const std::string& name)
{
    Child(FolderAt(parentPath), name);
}

// Splits "/a/b/x.bin" into folder "/a/b" and name "x.bin". An empty path gives a file without a
// name in the root.
void VfsWriter::AddFile(const std::string& path, const std::string& content, uint32_t flags)
{
    std::vector<std::string> parts = Split(path);
    std::string name = parts.empty() ? "" : parts.back();
    std::string folderPath;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        folderPath += "/" + parts[i];
    AddFileNamed(folderPath, name, content, flags);
}

void VfsWriter::AddFileNamed(const std::string& folderPath, const std::string& name, const std::string& content,
                             uint32_t flags)
{
    int32_t folder = FolderAt(folderPath);
    // Names are not checked against those present: adding a path twice makes two records, and
    // FileIndex then finds the later one.
    entries.push_back(Entry{name, content, flags, folder});
    folders[size_t(folder)].files.push_back(int32_t(entries.size() - 1));
}

std::string VfsWriter::Encode(const std::string& content, uint32_t flags)
{
    switch (flags & 7) {
    case 1: {
        std::string masked = content;
        // XOR is its own inverse, so the same step unmasks: 0x41 becomes 0xE4 and back.
        for (char& c : masked)
            c = char(uint8_t(c) ^ 0xA5);
        return masked;
    }
    case 2:
        return ZlibCompress(content);
    case 3: {
        // Sized for the worst case first, then cut to the size that zstd reports.
        std::string out(ZSTD_compressBound(content.size()), '\0');
        size_t size = ZSTD_compress(out.data(), out.size(), content.data(), content.size(), 3);
        if (ZSTD_isError(size))
            throw std::runtime_error("zstd failed");
        out.resize(size);
        return out;
    }
    default:
        return content;
    }
}

// A fixed tag is used without any check, so a test can force siblings to collide. Otherwise the
// first kind whose value no sibling shares is taken.
uint32_t VfsWriter::PickHash(const std::string& path, const std::vector<std::string>& siblings) const
{
    if (tag != AutoTag)
        return TaggedHash(path, tag);
    for (Tag candidate : {Djb2Tag, SdbmTag, SumTag}) {
        uint32_t value = TaggedHash(path, candidate);
        bool shared = false;
        for (const std::string& other : siblings)
            for (Tag t : {Djb2Tag, SdbmTag, SumTag})
                shared = shared || (other != path && TaggedHash(other, t) == value);
        if (!shared)
            return value;
    }
    throw std::runtime_error("every hash of " + path + " is shared by a sibling");
}

std::string VfsWriter::Build()
{
    // Breadth-first folder order; each folder's files in the order they were added.
    std::vector<int32_t> order{0};
    // The list grows while it is walked, so the loop goes by index and reads the size afresh each
    // time.
    for (size_t i = 0; i < order.size(); ++i)
        for (int32_t child : folders[size_t(order[i])].children)
            order.push_back(child);
    // The inverse of order, from a folder's index here to its index in the archive. After adding
    // "/a/x" and then "/b", x has index 2 here but 3 in the archive, since b comes before it.
    std::vector<int32_t> newIndex(folders.size());
    for (size_t i = 0; i < order.size(); ++i)
        newIndex[size_t(order[i])] = int32_t(i);
    std::vector<int32_t> fileOrder;
    for (int32_t folder : order)
        for (int32_t file : folders[size_t(folder)].files)
            fileOrder.push_back(file);

    // Build can be called again after more files are added, so the results of the previous call
    // are dropped first.
    folderIndex.clear();
    fileIndex.clear();
    std::vector<std::string> folderPaths(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        folderPaths[i] = PathOf(order[i]);
        folderIndex[folderPaths[i]] = int32_t(i);
    }
    std::vector<std::string> filePaths(fileOrder.size());
    for (size_t i = 0; i < fileOrder.size(); ++i) {
        const Entry& e = entries[size_t(fileOrder[i])];
        filePaths[i] = folderPaths[size_t(newIndex[size_t(e.folder)])] + "/" + e.name;
        fileIndex[filePaths[i]] = int32_t(i);
    }

    std::vector<std::string> stored(fileOrder.size());
    for (size_t i = 0; i < fileOrder.size(); ++i)
        stored[i] = Encode(entries[size_t(fileOrder[i])].content, entries[size_t(fileOrder[i])].flags);

    std::string out = "VFS3";
    AppendU32(out, swapHeader ? __builtin_bswap32(alignment) : alignment);
    folderCountAt = out.size();
    AppendU32(out, uint32_t(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const Folder& f = folders[size_t(order[i])];
        std::vector<std::string> siblings;
        if (f.parent >= 0)
            for (int32_t s : folders[size_t(f.parent)].children)
                siblings.push_back(folderPaths[size_t(newIndex[size_t(s)])]);
        // Only the first sub-folder is recorded; breadth-first order puts the others right behind
        // it. -1 stands for none, for files too.
        int32_t firstFolder = f.children.empty() ? -1 : newIndex[size_t(f.children[0])];
        int32_t firstFile = -1;
        for (size_t k = 0; k < fileOrder.size() && firstFile < 0; ++k)
            if (entries[size_t(fileOrder[k])].folder == order[i])
                firstFile = int32_t(k);
        AppendU32(out, PickHash(folderPaths[i], siblings));
        AppendU32(out, uint32_t(i));
        AppendU32(out, uint32_t(f.parent < 0 ? -1 : newIndex[size_t(f.parent)]));
        AppendU32(out, uint32_t(firstFolder));
        AppendU32(out, uint32_t(firstFile));
    }
    fileCountAt = out.size();
    AppendU32(out, uint32_t(fileOrder.size()));
    size_t recordsAt = out.size();
    // The records precede the data, but their offsets are known only as the data is laid out, so
    // zeroed room is kept here: three 64-bit and four 32-bit fields, 40 bytes each.
    out.append(fileOrder.size() * 40, '\0');
    nameTableOffsetAt = out.size();
    AppendU64(out, 0);
    // Rounded up by division, so the alignment need not be a power of two. One file in the root
    // ends the tables at 84, and alignment 16 puts the data at 96.
    dataBase = alignment == 0 ? 0 : (out.size() + alignment - 1) / alignment * alignment;
    PadTo(out, dataBase);

    for (size_t i = 0; i < fileOrder.size(); ++i) {
        const Entry& e = entries[size_t(fileOrder[i])];
        if (alignment != 0)
            PadTo(out, (out.size() + alignment - 1) / alignment * alignment);
        std::vector<std::string> siblings;
        // Files are listed by the order they were added, while filePaths follows the archive's
        // order, hence the search for the position.
        for (int32_t s : folders[size_t(e.folder)].files)
            siblings.push_back(filePaths[size_t(std::find(fileOrder.begin(), fileOrder.end(), s) - fileOrder.begin())]);
        size_t at = recordsAt + i * 40;
        // Taken after the padding and before the content is appended, so that it points at the
        // first stored byte.
        PutU64(out, at, out.size() - dataBase);
        PutU64(out, at + 8, stored[i].size());
        // The size before encoding, which differs from the stored size for the compressed kinds.
        PutU64(out, at + 16, e.content.size());
        PutU32(out, at + 24, PickHash(filePaths[i], siblings));
        PutU32(out, at + 28, uint32_t(i));
        PutU32(out, at + 32, e.flags);
        PutU32(out, at + 36, uint32_t(newIndex[size_t(e.folder)]));
        out += stored[i];
    }

    if (nameTables) {
        uint64_t offset = out.size();
        // Without name tables this field keeps the 0 written earlier. swapHeader does not touch
        // the lengths and counts inside the tables.
        PutU64(out, nameTableOffsetAt, swapHeader ? __builtin_bswap64(offset) : offset);
        AppendU32(out, uint32_t(fileOrder.size()));
        for (int32_t file : fileOrder) {
            AppendU32(out, uint32_t(entries[size_t(file)].name.size()));
            out += entries[size_t(file)].name;
        }
        AppendU32(out, uint32_t(order.size()));
        // Names follow the order of the records, so an entry's position is its record index. The
        // root comes first, with length 0.
        for (int32_t folder : order) {
            AppendU32(out, uint32_t(folders[size_t(folder)].name.size()));
            out += folders[size_t(folder)].name;
        }
    }
    return out;
}

// Knows what the last Build wrote: -1 before it, and for files added since.
int32_t VfsWriter::FileIndex(const std::string& path) const
{
    auto found = fileIndex.find(path);
    return found == fileIndex.end() ? -1 : found->second;
}

int32_t VfsWriter::FolderIndex(const std::string& path) const
{
    auto found = folderIndex.find(path);
    return found == folderIndex.end() ? -1 : found->second;
}
