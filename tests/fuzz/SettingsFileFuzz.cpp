// Fuzz target of the settings file: any bytes as "kvz2.ini". Parsing never fails, reading the document
// into the settings and the binding tables stays inside the data (the sanitizers watch), and the written
// form is stable: a written document read and written again gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/app/IniDocument.h"
#include "engine/app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniDocument first;
    first.ParseText(String(reinterpret_cast<const char*>(data), uint32_t(size)));
    String written;
    first.ToText(written);

    IniDocument second;
    second.ParseText(written);
    String again;
    second.ToText(again);
    if (again.Length() != written.Length() || memcmp(again.CStr(), written.CStr(), written.Length()) != 0)
        abort();

    Settings settings;
    settings.Document().ParseText(String(reinterpret_cast<const char*>(data), uint32_t(size)));
    settings.ReadDocument();
    settings.WriteDocument();
    return 0;
}
