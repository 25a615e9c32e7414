// Options of the address sanitizer runtime for the platform tests (read only in sanitizer builds; the
// environment's ASAN_OPTIONS come on top). The graphics tests run the software rasterizer with a second
// context for other threads' creation; its shader compiler frees much memory, and under the 32-bit
// emulator the runtime's default quarantine of freed blocks leaves too little of the address space that
// the runtime accepts.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
