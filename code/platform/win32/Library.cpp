/*
 * Serves two kinds of library behind one handle type. A built-in one is a static table of exports,
 * and its handle is the address of its kModules entry; any other is a host library, and its handle
 * is what dlopen returned. ModuleOf tells the two apart, and freeing and export lookup both branch
 * on its answer.
 */
#include "platform/win32/Library.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstring>
#include <string>

#include "platform/win32/LastError.h"
#include "platform/xinput/XInput.h"

namespace {

struct Export {
    const char* name; // null: by ordinal only
    WORD ordinal;
    FARPROC function;
};

struct Module {
    const char* fileName;
    const Export* exports;
    size_t exportCount;
};

template <typename F>
FARPROC AsProc(F function)
{
    return reinterpret_cast<FARPROC>(function);
}

const Export kXInput14[] = {
    {"XInputGetState", 2, AsProc(&XInputGetState)},
    {"XInputSetState", 3, AsProc(&XInputSetState)},
    {"XInputGetCapabilities", 4, AsProc(&XInputGetCapabilities)},
};

const Export kXInput13[] = {
    {"XInputGetState", 2, AsProc(&XInputGetState)},
    {"XInputSetState", 3, AsProc(&XInputSetState)},
    {"XInputGetCapabilities", 4, AsProc(&XInputGetCapabilities)},
    {nullptr, 100, AsProc(&XInputGetStateEx)},
};

const Module kModules[] = {
    {"xinput1_4.dll", kXInput14, sizeof(kXInput14) / sizeof(kXInput14[0])},
    {"xinput1_3.dll", kXInput13, sizeof(kXInput13) / sizeof(kXInput13[0])},
};

// Compares addresses only and never reads through the handle, so a dlopen handle or null simply
// gives null.
const Module* ModuleOf(HMODULE handle)
{
    for (const Module& module : kModules)
        if (handle == &module)
            return &module;
    return nullptr;
}

} // namespace

UINT GetSystemDirectoryA(char* buffer, UINT size)
{
    static const char kSystem[] = "C:\\Windows\\system32";
    UINT length = UINT(sizeof(kSystem) - 1);
    // The path has 19 characters: a size of 19 or less returns 20, the room needed with the
    // terminator, while a size of 20 copies everything and returns 19.
    if (buffer == nullptr || size <= length)
        return length + 1;
    std::memcpy(buffer, kSystem, length + 1);
    return length;
}

HMODULE LoadLibraryA(LPCSTR path)
{
    if (path != nullptr) {
        const char* name = path;
        // Leaves name after the last separator, so "C:\Windows\system32\XInput1_3.dll" still
        // matches the built-in "xinput1_3.dll".
        for (const char* p = path; *p != 0; ++p)
            if (*p == '\\' || *p == '/')
                name = p + 1;
        for (const Module& module : kModules) {
            if (strcasecmp(name, module.fileName) != 0)
                continue;
            // Runs on each load of either table, before the caller can fetch an export from it.
            if (module.exports == kXInput13 || module.exports == kXInput14)
                XInputStartUp();
            return const_cast<Module*>(&module);
        }
        std::string host(path);
        for (char& c : host)
            if (c == '\\')
                c = '/';
        if (void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    // Built-in modules are static and keep no load count, so there is nothing to release, and
    // their handles must not reach dlclose.
    if (ModuleOf(module) != nullptr)
        return TRUE;
    return module != nullptr && dlclose(module) == 0 ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name)
{
    const Module* module = ModuleOf(handle);
    // An ordinal arrives as a small number in the pointer itself, so only a value with bits above
    // the low 16 may be read as a string by dlsym.
    if (module == nullptr && handle != nullptr && name != nullptr && (reinterpret_cast<uintptr_t>(name) >> 16) != 0) {
        if (void* symbol = dlsym(handle, name))
            return reinterpret_cast<FARPROC>(symbol);
    }
    if (module != nullptr && name != nullptr) {
        uintptr_t value = reinterpret_cast<uintptr_t>(name);
        bool byOrdinal = (value >> 16) == 0;
        for (size_t i = 0; i < module->exportCount; ++i) {
            const Export& entry = module->exports[i];
            // The null test keeps strcmp away from entries exported by ordinal only. Ordinal 100
            // finds XInputGetStateEx in kXInput13; in kXInput14 no entry matches and the lookup
            // ends in ERROR_PROC_NOT_FOUND.
            if (byOrdinal ? entry.ordinal == value : entry.name != nullptr && std::strcmp(entry.name, name) == 0)
                return entry.function;
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}
