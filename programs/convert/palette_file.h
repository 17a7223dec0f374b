// Files in and out: an input file read whole (bounded, since a palette is
// small and a device could be endless), and files written so that each is
// either the old file or the whole new one, never half of one.
#pragma once
#include <string>
#include <sys/stat.h>

// TempTries: the temporary names KLVT0000.TMP and up tried before giving
// up, as many as the editor's Save tries.
enum { InputMax = 1 << 20, TempTries = 100 };

// The file's bytes; "-" is standard input. Throws BadInput when it cannot
// be read or is larger than InputMax.
std::string ReadInputFile(const std::string &path);

// Writes bytes to path through a temporary file in the same directory and
// a rename, the temporary named as the editor's Save names it (KLVT0000.TMP,
// or the next number where that is taken). False with *error set when that
// fails; then path is untouched and no temporary file is left. Unless replace,
// a path that exists is not touched (and *error says so). The new file takes
// the permissions and, where it may, the owner of like; without it, the usual
// ones.
bool WriteFileAtomically(const std::string &path, const std::string &bytes,
                         std::string *error, bool replace = true,
                         const struct stat *like = nullptr);
