// ProgramCache: linked shader programs kept on disk between runs, so a start
// links the game's programs from the driver's own binaries instead of
// compiling their GLSL again. ShaderProgram::Build goes through it; the game
// points it at a folder under its data folder before the renderer starts,
// and nothing is cached until it does.
//
//   ProgramCache::SetFolder(DataFolder::Path() + "shader-cache");
//   program.Build(vs, fs, error);   // a cached binary when one fits, else compiled and stored
//
// A file is named by a hash of the driver (vendor, renderer, version), the
// kind of context and both sources, and holds the driver's description and
// a checksum besides the binary: a file that is damaged, cut short, made by
// another driver or refused by this one is ignored with a log line, the
// program is compiled and the file written anew. Drivers without program
// binaries (no ARB_get_program_binary, or no binary formats) compile every
// time. Files are replaced whole (written aside, then renamed).
// Depends on: Gl.h, POSIX files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

class ProgramCache {
  public:
    struct Stats {
        int32_t loaded = 0;    // programs taken from a cache file
        int32_t compiled = 0;  // programs compiled while the cache was on
        int32_t written = 0;   // cache files written
        int32_t rejected = 0;  // cache files found and ignored
    };

    // Empty turns the cache off. The folder is made when the first file is written.
    static void SetFolder(std::string folder);
    static const std::string& folder();
    // Whether the current context can hand out and take back program binaries.
    static bool Supported();

    // A program linked from the cache for these sources, or 0 (then the
    // caller compiles and calls Store). Needs the context current.
    static GLuint Load(const char* vertexSource, const char* fragmentSource);
    // Stores a program linked from these sources (it was linked with the
    // retrievable hint, see PrepareLink).
    static void Store(GLuint program, const char* vertexSource, const char* fragmentSource);
    // Called between attaching shaders and linking while the cache is on.
    static void PrepareLink(GLuint program);
    static bool enabled();

    // The file Load and Store use for these sources (empty when off).
    static std::string FileFor(const char* vertexSource, const char* fragmentSource);
    // "vendor | renderer | version" of the current context, as files record it.
    static std::string DriverDescription();

    static const Stats& stats();
    static void ResetStats();
};

}  // namespace platform::gl
