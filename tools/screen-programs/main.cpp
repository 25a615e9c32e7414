// Compiles the engine's built-in screen programs from their HLSL sources into the compiled-program files
// that the renderer loads at start-up ("shaders/<name>.vs" and "shaders/<name>.ps"):
//   screen-programs --out <folder> [--out <folder>...] <source>...
// A source named "<name>.vs.hlsl" is a vertex program and "<name>.ps.hlsl" a pixel program, each with
// its entry point "main"; the file "<name>.vs" or "<name>.ps" is written into every output folder. Any
// source that does not compile stops the run with the compiler's log and exit code 1. A line
// `#include "<file>"` is replaced by that file from the source's folder (shared parts of several programs,
// named *.hlsli so that they are not programs themselves); included files include nothing further.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/d3dcompiler/D3DCompiler.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char chunk[16384];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), file)) != 0)
        text.append(chunk, n);
    bool ok = ferror(file) == 0;
    fclose(file);
    return ok;
}

bool WriteWholeFile(const std::string& path, const void* bytes, size_t length)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(bytes, 1, length, file) == length;
    return fclose(file) == 0 && ok;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The program file name and compile profile of a source path; false for a name of neither kind.
bool ProgramOf(const std::string& source, std::string& fileName, const char*& profile)
{
    const size_t slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    if (!EndsWith(name, ".hlsl"))
        return false;
    name.resize(name.size() - 5);
    if (EndsWith(name, ".vs"))
        profile = "vs_5_0";
    else if (EndsWith(name, ".ps"))
        profile = "ps_5_0";
    else
        return false;
    fileName = name;
    return true;
}

// Replaces each `#include "<file>"` line of text with the file's contents from folder; false, with a
// message, when a named file cannot be read.
bool ExpandIncludes(const std::string& source, const std::string& folder, std::string& text)
{
    static const std::string kDirective = "#include \"";
    std::string expanded;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        const size_t close = line.find('"', kDirective.size());
        if (line.compare(0, kDirective.size(), kDirective) == 0 && close != std::string::npos) {
            const std::string name = line.substr(kDirective.size(), close - kDirective.size());
            std::string part;
            if (name.find('/') != std::string::npos || !ReadWholeFile(folder + name, part)) {
                fprintf(stderr, "%s: cannot include \"%s\"\n", source.c_str(), name.c_str());
                return false;
            }
            expanded += part;
            if (!part.empty() && part.back() != '\n')
                expanded += '\n';
        } else {
            expanded += line;
        }
        start = end;
    }
    text.swap(expanded);
    return true;
}

bool CompileOne(const std::string& source, const std::vector<std::string>& outputs)
{
    std::string fileName;
    const char* profile = nullptr;
    if (!ProgramOf(source, fileName, profile)) {
        fprintf(stderr, "%s: not a <name>.vs.hlsl or <name>.ps.hlsl source\n", source.c_str());
        return false;
    }
    std::string text;
    if (!ReadWholeFile(source, text)) {
        fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return false;
    }
    const size_t slash = source.find_last_of('/');
    if (!ExpandIncludes(source, slash == std::string::npos ? std::string() : source.substr(0, slash + 1), text))
        return false;
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result = D3DCompile(text.data(), text.size(), source.c_str(), nullptr, nullptr, "main", profile,
        D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, 0, &code, &errors);
    if (errors != nullptr) {
        fprintf(stderr, "%s:\n%s\n", source.c_str(), static_cast<const char*>(errors->GetBufferPointer()));
        errors->Release();
    }
    if (FAILED(result) || code == nullptr) {
        fprintf(stderr, "%s: does not compile (0x%08X)\n", source.c_str(), unsigned(result));
        return false;
    }
    bool ok = true;
    for (const std::string& folder : outputs) {
        const std::string path = folder + "/" + fileName;
        if (!WriteWholeFile(path, code->GetBufferPointer(), code->GetBufferSize())) {
            fprintf(stderr, "%s: cannot be written\n", path.c_str());
            ok = false;
        }
    }
    code->Release();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> outputs;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc)
            outputs.push_back(argv[++i]);
        else
            sources.push_back(argument);
    }
    if (outputs.empty() || sources.empty()) {
        fprintf(stderr, "usage: screen-programs --out <folder> [--out <folder>...] <source>...\n");
        return 1;
    }
    for (const std::string& source : sources) {
        if (!CompileOne(source, outputs))
            return 1;
    }
    return 0;
}
