// A palette kept in a terminal's own configuration file: written between
// two marked lines, that block replaced on the next run, every other byte
// of the file kept, the file replaced atomically and the one before left
// as CONFIG~. Windows Terminal's settings.json, being JSON, gets the
// palette as a scheme in its "schemes" list instead (settings_scheme.h).
#pragma once
#include "format.h"

#include <string>

// Whether --into can keep a palette in the files of a format, and the
// names of those formats for a message.
bool IsIntoFormat(const Format &f);
std::string IntoFormatNames();

// Keeps palette p in the configuration file at path, in the format named
// (one the caller has checked with IsIntoFormat; empty: found from the
// file's name, then its contents). False with *error set, and the file
// untouched, when that cannot be done; *note gets what the user should
// know besides (lines for stderr).
bool KeepInConfig(const Palette &p, const std::string &path,
                  const std::string &formatName, std::string *error,
                  std::string *note);

// The file's text with the palette's block put in, for a format that takes
// one; throws BadInput (with the line) when the text's marks are wrong.
std::string WithBlock(const std::string &text, const Format &format,
                      const Palette &p);
