// What the user had before klvt-convert first kept a palette for a
// terminal: each file's bytes (or that it was not there) and each
// setting's value (or that it held the default), kept in a file of
// klvt-convert's own, $XDG_STATE_HOME/klvt/keep/TERMINAL.undo, until
// --keep --undo puts them back. Keeping again adds only what the first
// keep did not touch, so undo always gives back the user's own.
#pragma once
#include "keep_plan.h"

#include <string>
#include <vector>

struct UndoRecord {
  struct File {
    std::string path;
    bool exists;
    std::string bytes;
  };
  struct Setting {
    std::string schema, key, value;
    bool isDefault;
  };
  std::vector<File> files;
  std::vector<Setting> settings;
  std::vector<std::string> folders; // made by a keep, outermost first
};

// Where the record for a terminal is kept.
std::string UndoPath(const std::string &terminal);
// The record; *exists false (and true returned) where there is none.
// False with *error for a record klvt-convert cannot read.
bool LoadUndo(const std::string &path, UndoRecord *record, bool *exists,
              std::string *error);
// Writes the record; the folders it made go to *made.
bool SaveUndo(const std::string &path, const UndoRecord &record,
              std::string *error, std::vector<std::string> *made);
// Adds what the plan changes and the record does not hold yet.
void RecordBefore(const KeepPlan &plan, UndoRecord *record);
// The plan that puts the record back; false with *error where a file it
// would restore cannot be replaced now.
bool UndoPlan(const UndoRecord &record, KeepPlan *plan, std::string *error);
