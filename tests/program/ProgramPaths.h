#pragma once
// Where the build put the program and its tools, and how the host runs them. The build writes these into
// one generated source of its own folder, so that no test source's compile depends on where the checkout
// or the build folder lies (a compile cache then serves every checkout).
namespace program_paths {
extern const char* const kProgram;           // the game program
extern const char* const kRunner;            // the host's runner of 32-bit programs, empty when it needs none
extern const char* const kPipelineCacheTool; // the pipeline cache writer
extern const char* const kSampleDataSet;     // the folder of the sample game's data set, as the build wrote it
extern const char* const kTemplateFolder;    // the shader templates' source folder
extern const char* const kPipelineKeyList;   // the key list the shipped pipeline cache file is built from
}
