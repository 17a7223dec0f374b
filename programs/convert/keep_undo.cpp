// The undo record: a header line, then one entry a file or setting, each
// a line of its flag and field lengths followed by the fields' bytes, so
// that any bytes (a file's NULs, a value's newlines) come back as they were.
#include "keep_undo.h"

#include "palette.h"
#include "palette_file.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

// Stores what files and settings held before a keep, and turns that back into a plan. RecordBefore
// copies a plan's before states into a record, SaveUndo writes it and LoadUndo reads it again.
// UndoPlan then builds a KeepPlan whose new contents are the recorded ones. LoadUndo compares this
// header byte for byte, and it picks fields by index, so their order must match the one SaveUndo
// writes.
static const char Header[] = "klvt-convert keep undo 1\n";

// XDG_STATE_HOME counts only as an absolute path; otherwise the base is under HOME. With
// HOME=/home/u and it unset, kitty gives /home/u/.local/state/klvt/keep/kitty.undo.
std::string UndoPath(const std::string &terminal) {
  const char *state = getenv("XDG_STATE_HOME");
  const char *home = getenv("HOME");
  std::string base = state && state[0] == '/'
                         ? state
                         : std::string(home ? home : "") + "/.local/state";
  return base + "/klvt/keep/" + terminal + ".undo";
}

// For example, kind "setting", flag true and fields "a", "bc" and "" give the line "setting 1 1 2
// 0", then "abc" and a newline.
static std::string Entry(const std::string &kind, bool flag,
                         const std::vector<std::string> &fields) {
  std::string out = kind + " " + (flag ? "1" : "0");
  for (const std::string &f : fields)
    out += " " + std::to_string(f.size());
  out += "\n";
  for (const std::string &f : fields)
    out += f;
  return out + "\n";
}

bool SaveUndo(const std::string &path, const UndoRecord &record,
              std::string *error, std::vector<std::string> *made) {
  std::string text = Header;
  for (const UndoRecord::File &f : record.files)
    text += Entry("file", f.exists, {f.path, f.bytes});
  for (const UndoRecord::Setting &s : record.settings)
    text += Entry("setting", s.isDefault, {s.schema, s.key, s.value});
  for (const std::string &f : record.folders)
    text += Entry("folder", false, {f});
  std::string why;
  if (!MakeFolders(path, &why, made, 0700)) {
    *error = why;
    return false;
  }
  // The record may hold what the user keeps in their settings: theirs
  // alone to read.
  struct stat own = {};
  // No existing file supplies these attributes, so a stat is filled in by hand for
  // WriteFileAtomically: a plain file, mode 0600, owned by the current user.
  own.st_mode = S_IFREG | 0600;
  own.st_uid = getuid();
  own.st_gid = getgid();
  if (!WriteFileAtomically(path, text, &why, true, &own)) {
    *error = path + ": not written: " + why;
    return false;
  }
  return true;
}

// One entry's fields, read at *at; false where the record is cut short or
// not one of ours.
static bool ReadEntry(const std::string &text, size_t *at, std::string *kind,
                      bool *flag, std::vector<std::string> *fields) {
  size_t eol = text.find('\n', *at);
  if (eol == std::string::npos)
    return false;
  std::istringstream line(text.substr(*at, eol - *at));
  int f;
  if (!(line >> *kind >> f) || (f != 0 && f != 1))
    return false;
  *flag = f == 1;
  // The kind fixes how many lengths must follow. An unknown kind gets 0, which is refused below.
  size_t count = *kind == "file"      ? 2
                 : *kind == "setting" ? 3
                 : *kind == "folder"  ? 1
                                      : 0;
  std::vector<size_t> sizes;
  size_t n;
  while (line >> n)
    sizes.push_back(n);
  // The loop above stops at the end of the line or at something that is not a number; eof() tells
  // them apart, so "file 1 3 x" is refused.
  if (count == 0 || sizes.size() != count || !line.eof())
    return false;
  *at = eol + 1;
  fields->clear();
  for (size_t size : sizes) {
    // Written as a subtraction because *at never passes the text's size, whereas *at + size could
    // overflow with a huge length.
    if (size > text.size() - *at)
      return false;
    fields->push_back(text.substr(*at, size));
    *at += size;
  }
  if (*at >= text.size() || text[*at] != '\n')
    return false;
  (*at)++;
  return true;
}

bool LoadUndo(const std::string &path, UndoRecord *record, bool *exists,
              std::string *error) {
  struct stat st;
  *exists = lstat(path.c_str(), &st) == 0;
  // Having no record is not an error: the result is true with *exists false, and record is left as
  // it was.
  if (!*exists)
    return true;
  std::string text;
  try {
    text = ReadInputFile(path);
  } catch (const BadInput &e) {
    *error = path + ": " + e.what();
    return false;
  }
  // sizeof counts the closing NUL, which the file does not hold. A text shorter than the header
  // compares unequal and is refused.
  size_t at = sizeof Header - 1;
  bool ok = text.compare(0, at, Header) == 0;
  while (ok && at < text.size()) {
    std::string kind;
    bool flag;
    std::vector<std::string> f;
    ok = ReadEntry(text, &at, &kind, &flag, &f);
    if (ok && kind == "file")
      record->files.push_back({f[0], flag, f[1]});
    else if (ok && kind == "folder")
      record->folders.push_back(f[0]);
    else if (ok)
      record->settings.push_back({f[0], f[1], f[2], flag});
  }
  if (!ok)
    *error = path + ": not a record klvt-convert wrote; nothing changed "
                    "(move it away to start afresh)";
  return ok;
}

// The first state recorded for a path or key wins. If one keep changes A to B and a later one B to
// C, the record still says A, so an undo goes back to before the first keep.
void RecordBefore(const KeepPlan &plan, UndoRecord *record) {
  for (const PlannedFile &f : plan.files) {
    bool known = false;
    for (const UndoRecord::File &r : record->files)
      known = known || r.path == f.before.path;
    if (!known)
      record->files.push_back({f.before.path, f.before.exists, f.before.bytes});
  }
  for (const PlannedSetting &s : plan.settings) {
    bool known = false;
    for (const UndoRecord::Setting &r : record->settings)
      known = known || (r.schema == s.schema && r.key == s.key);
    if (!known)
      record->settings.push_back({s.schema, s.key, s.before, s.beforeDefault});
  }
}

bool UndoPlan(const UndoRecord &record, KeepPlan *plan, std::string *error) {
  for (const UndoRecord::File &r : record.files) {
    PlannedFile f;
    // Reads the file as it is now, so an undo refuses links or read-only files just as a keep
    // does, and ApplyPlan can restore the present state if the undo fails.
    if (!ReadConfigFile(r.path, &f.before, error))
      return false;
    f.remove = !r.exists;
    f.bytes = r.bytes;
    // Absent then and absent now: nothing to do.
    if (!f.before.exists && !r.exists)
      continue;
    // A file that was not there comes back with the usual permissions.
    plan->files.push_back(f);
  }
  for (const UndoRecord::Setting &r : record.settings) {
    PlannedSetting s;
    s.schema = r.schema, s.key = r.key, s.value = r.value;
    // With reset set, ApplyPlan resets the key and does not use the recorded value.
    s.reset = r.isDefault;
    if (!ReadSetting(r.schema, r.key, &s.before, &s.beforeDefault, error))
      return false;
    plan->settings.push_back(s);
  }
  return true;
}
