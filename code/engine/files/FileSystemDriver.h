#pragma once
// The back end of a mounted file system: opening, folders, copies, moves, file information, path
// splitting and joining, unique names and listings. The path helpers shared by every driver live here;
// a driver supplies the operations that touch its storage.
//
// Paths are UTF-8. The shared helpers work in buffers of maxPath bytes (JoinPath) and 255 bytes
// (CreateDirectories): a path that would not fit gives an empty result or false instead of a cut path,
// since a cut path names a different file.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"
#include "engine/files/FileEnumerator.h"

// Kinds reported by GetInfo: bit 0 read-only, +2 for a folder.
enum FileKind : uint32_t { FileKindFile = 0, FileKindReadOnlyFile = 1, FileKindFolder = 2, FileKindReadOnlyFolder = 3 };

class FileSystemDriver : public RefCounted {
public:
    String baseFolder;
    String volumeName;
    char separator = '\\';
    uint32_t maxPath = 260;

    // When the path is missing, creates it as a folder; when it exists, true for a folder, false for a
    // file.
    virtual bool CreateDirectory(const String& path) = 0;
    // Two readiness queries that every driver of this system answers with true.
    virtual bool IsReady() { return true; }
    virtual bool IsAccessible() { return true; }
    virtual String GetBaseFolder() { return baseFolder; }
    virtual String GetVolumeName() { return volumeName; }
    // A name for a temporary file that is free at the time of the call.
    virtual String MakeTempName() = 0;
    // path joined to base with separator between and every '/' or '\' turned into separator; a path that
    // is absolute is given unchanged. relative = true gives path relative to base instead ("..\" for each
    // component of base below their common part). Empty when the result exceeds maxPath - 1 bytes.
    virtual String JoinPath(const String& base, const String& path, bool relative);
    // folder joined with the first of pattern formatted with 1, 2, 3... (its "%d"; "%%" stands for '%')
    // and sanitised, that names nothing. Empty when no candidate is free (a pattern without a number
    // gives one candidate only) or a candidate does not fit.
    virtual String MakeUniqueName(const String& folder, const String& pattern);
    // base or base.extension in folder when that is free, else base1.extension, base2.extension ...
    // (base1, base2 ... without an extension).
    virtual String MakeUniqueFileName(const String& folder, const String& base, const String& extension);
    // Replaces in place every byte but letters, digits, '_', '.' and (allowSpace) ' '; true when any was
    // replaced.
    virtual bool SanitizeName(char* buffer, bool allowSpace, char replacement);
    // The path split as the C runtime does (drive, folder, name, extension); a part longer than its
    // buffer (3 bytes for the drive, 256 for each other part) makes these give the empty string.
    virtual String GetFileName(const String& path);
    virtual String GetBaseName(const String& path);
    // Drive and folder, ending with its separator.
    virtual String GetDirectory(const String& path);
    // Without its dot; empty when there is none.
    virtual String GetExtension(const String& path);
    // Leading '\' or '/', or a drive ("X:").
    virtual bool IsAbsolute(const String& path);
    virtual RefPtr<File> Open(const String& path, uint32_t flags) = 0;
    virtual bool Delete(const String& path) = 0;
    // Never replaces an existing target.
    virtual bool Move(const String& from, const String& to) = 0;
    // Replaces an existing target.
    virtual bool Copy(const String& from, const String& to) = 0;
    // False when the path does not exist. kind as FileKind; writeTime in 100 ns units since 1601.
    virtual bool GetInfo(const String& path, uint32_t& kind, uint64_t* writeTime, uint64_t* size) = 0;
    // Creates every missing folder of the path, from the outermost in.
    virtual bool CreateDirectories(const String& path);
    virtual bool SetCurrentDirectory(const String& path) = 0;
    // Null when the path is not an existing folder.
    virtual RefPtr<FileEnumerator> CreateEnumerator(const String& path) = 0;

    // Lists the entries of a folder to the (compiled-out) log; false when it cannot be listed.
    bool DumpDir(const String& path);
};
