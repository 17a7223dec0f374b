// What one --keep (or its undo) changes, worked out before anything is
// written: files with their new bytes, settings with their new values,
// and the programs to run after. Applied all or nothing: a step that
// fails puts back what the steps before it wrote.
#pragma once
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// A configuration file as it is before the change.
struct FileState {
  std::string path;
  bool exists = false;
  std::string bytes;
  struct stat st = {};
};

struct PlannedFile {
  FileState before;
  bool remove = false; // the file goes (an undo of a file that was not there)
  std::string bytes;   // what it will hold
  // Writes it instead of the bytes (the --into code, which writes itself);
  // true with *note set to what the user should know.
  std::function<bool(std::string *error, std::string *note)> write;
  bool recordOnly = false; // written by another entry's write (CONFIG~)
};

// A GSettings key, the schema with its path ("org.gnome.Terminal.Legacy.
// Profile:/org/gnome/terminal/legacy/profiles:/:id/").
struct PlannedSetting {
  std::string schema, key, value;
  bool reset = false; // back to the schema's default (an undo)
  std::string before;
  bool beforeDefault = false; // it held the schema's default
};

struct KeepPlan {
  std::vector<PlannedFile> files;
  std::vector<PlannedSetting> settings;
  std::vector<std::vector<std::string>> after; // run after; failing: a note
  std::string afterFailed; // what to say when one of those fails
  std::string print;       // for standard output (st's config.h lines)
  std::vector<std::string> notes;
  std::vector<std::string> madeFolders; // by ApplyPlan, outermost first
};

// The file at path as it is, checked for a replacing: false with *error
// (the path and why) for a link, a directory, something not a plain file,
// a file not readable or not writable, or one not UTF-8 text.
bool ReadConfigFile(const std::string &path, FileState *state,
                    std::string *error);
// A file of the plan with new bytes; false with *error as ReadConfigFile.
bool PlanFile(KeepPlan *plan, const std::string &path,
              const std::function<std::string(const std::string &)> &edit,
              std::string *error);
// The folders above a file, made where missing (mode 0700 for
// klvt-convert's own, the usual 0777 less the umask for a terminal's),
// each one made added to *made.
bool MakeFolders(const std::string &path, std::string *error,
                 std::vector<std::string> *made, mode_t mode = 0777);
// Removes the folders made, innermost first, where they are still empty.
void RemoveFolders(const std::vector<std::string> &made);

// A GSettings key's value as gsettings prints it, and whether it is the
// schema's default. False with *error where gsettings cannot be asked.
bool ReadSetting(const std::string &schema, const std::string &key,
                 std::string *value, bool *isDefault, std::string *error);
bool PlanSetting(KeepPlan *plan, const std::string &schema,
                 const std::string &key, const std::string &value,
                 std::string *error);

// Writes the plan; false with *error, and everything it wrote put back,
// when a step fails.
bool ApplyPlan(KeepPlan *plan, std::string *error);
