/*
 * Carries out the driver operations on the host by converting each UTF-8 path to UTF-16 and
 * calling Win32. Calls with a single path borrow the shared conversion buffer, while Move and Copy
 * hold both paths in buffers of their own. GetInfo answers whether a path exists, and MakeTempName
 * relies on it to find a free name. Failures come back as false, null or an empty string, without
 * the system's error code.
 */
#include "engine/files/HostFileSystem.h"

#include <atomic>
#include <chrono>

#include "engine/core/Utf.h"
#include "engine/core/WideString.h"
#include "engine/files/DirectoryEnumerator.h"
#include "engine/files/HostFile.h"
#include "platform/win32/FileApi.h"

namespace {

// A path decoded into a buffer of its own, for the calls that take two paths at once. A path of more
// than 259 units is refused rather than cut, since the cut path would name another file.
struct ShortWidePath {
    static constexpr uint32_t kUnits = 260;
    char16_t units[kUnits];
    bool ok;

    explicit ShortWidePath(const String& path)
    {
        ok = Utf8ToWide(path.CStr(), int32_t(path.Length()), nullptr, 0) <= kUnits;
        units[0] = 0;
        if (ok)
            Utf8ToWide(path.CStr(), int32_t(path.Length()), units, kUnits);
    }
};

// Shared by the drivers of the process, so that two threads asking at the same moment get
// different names.
std::atomic<uint32_t> tempCounter{0};

} // namespace

String HostFileSystem::ModulePath()
{
    constexpr DWORD kUnits = 1024;
    char16_t units[kUnits];
    DWORD n = GetModuleFileNameW(nullptr, units, kUnits);
    // A path that does not fit is reported by a count equal to the buffer size, so that case is
    // refused along with failure instead of returning a cut path.
    if (n == 0 || n >= kUnits)
        return String();
    return String::FromWide(WideString(units, n));
}

HostFileSystem::HostFileSystem()
{
    separator = '\\';
    maxPath = 260;
    baseFolder = BaseFolderOf(ModulePath());
}

// For "C:\games\run.exe" the last separator is at index 8, so the first 9 characters, "C:\games\",
// are kept. The constructor passes an empty path when ModulePath fails and then gets "\".
String HostFileSystem::BaseFolderOf(const String& programPath)
{
    int32_t last = programPath.FindLastOf("\\", int32_t(programPath.Length()) - 1);
    return last >= 0 ? programPath.Substring(0, last + 1) : String("\\");
}

bool HostFileSystem::CreateDirectory(const String& path)
{
    DWORD attributes = GetFileAttributesW(Utf8ToWideTemp(path.CStr()));
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Creates the last component only; the parent folder must exist. CreateDirectories is the call
    // that builds the outer folders.
    return CreateDirectoryW(Utf8ToWideTemp(path.CStr()), nullptr) != 0;
}

String HostFileSystem::MakeTempName()
{
    constexpr DWORD kUnits = 260;
    char16_t folder[kUnits];
    DWORD n = GetTempPathW(kUnits, folder);
    // When the buffer is too small the call returns the size it needs, so a count of kUnits or
    // more means that folder was not filled in.
    if (n == 0 || n >= kUnits)
        return String();
    String base = String::FromWide(WideString(folder, n));
    uint32_t stamp = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() / 1000);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temp path already ends with a separator. With "C:\Temp\", stamp 0x1a2b and counter 7
        // the name is "C:\Temp\t00001a2b7.tmp". Nothing is created, so the name is not reserved
        // until the caller opens it.
        String name = String::Format("%st%08x%u.tmp", base.CStr(), unsigned(stamp), unsigned(tempCounter.fetch_add(1)));
        uint32_t kind;
        if (name.Length() < kUnits && !GetInfo(name, kind, nullptr, nullptr))
            return name;
    }
    return String();
}

RefPtr<File> HostFileSystem::Open(const String& path, uint32_t flags)
{
    RefPtr<HostFile> file(new HostFile);
    if (!file->Open(path, flags))
        return RefPtr<File>();
    return RefPtr<File>(file.Get());
}

bool HostFileSystem::Delete(const String& path)
{
    return DeleteFileW(Utf8ToWideTemp(path.CStr())) != 0;
}

bool HostFileSystem::Move(const String& from, const String& to)
{
    ShortWidePath source(from);
    ShortWidePath target(to);
    return source.ok && target.ok && MoveFileW(source.units, target.units) != 0;
}

bool HostFileSystem::Copy(const String& from, const String& to)
{
    ShortWidePath source(from);
    ShortWidePath target(to);
    // FALSE turns off the "fail if it exists" option, which is what lets a copy replace its
    // target.
    return source.ok && target.ok && CopyFileW(source.units, target.units, FALSE) != 0;
}

bool HostFileSystem::GetInfo(const String& path, uint32_t& kind, uint64_t* writeTime, uint64_t* size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Utf8ToWideTemp(path.CStr()), GetFileExInfoStandard, &data))
        return false;
    // The two bits add up to a FileKind: a read-only folder gives 1 + 2 = 3. When the call fails,
    // none of the outputs is written.
    kind = ((data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0) +
           ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 0);
    if (writeTime != nullptr)
        *writeTime = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    if (size != nullptr)
        *size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool HostFileSystem::SetCurrentDirectory(const String& path)
{
    return SetCurrentDirectoryW(Utf8ToWideTemp(path.CStr())) != 0;
}

RefPtr<FileEnumerator> HostFileSystem::CreateEnumerator(const String& path)
{
    WideString folder = WideString::FromUtf8(path);
    uint32_t n = folder.Length();
    bool endsWithSeparator = n != 0 && (folder.CStr()[n - 1] == u'/' || folder.CStr()[n - 1] == u'\\');
    // One trailing separator is dropped, so "C:\data\" is listed as "C:\data". A lone "\" becomes
    // empty and is passed to the enumerator in that form; only the attribute check puts the
    // separator back.
    if (endsWithSeparator)
        folder = folder.Left(int32_t(n - 1));
    // The root loses its only separator above; it is still the root.
    DWORD attributes = GetFileAttributesW(endsWithSeparator && n == 1 ? u"\\" : folder.CStr());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return RefPtr<FileEnumerator>();
    return RefPtr<FileEnumerator>(new DirectoryEnumerator(folder));
}
