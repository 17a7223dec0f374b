// Checking, writing and putting back the files and settings of a keep.
#include "keep_plan.h"

#include "palette.h"
#include "palette_file.h"
#include "run_program.h"
#include "text_lines.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Works out a change to configuration files and GSettings keys without touching them, then carries
// it out so that a failed step is rolled back. PlanFile and PlanSetting store the present state in
// each entry's before. ApplyPlan restores from that copy, so planning has to come first. It writes
// files, then settings, and runs the after programs only once both have succeeded. Settings go
// through the gsettings program, and its printed text is what gets compared.
static std::string FolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "."
         : slash == 0               ? "/"
                                    : path.substr(0, slash);
}

// Why the file cannot be replaced, or "".
static std::string Unfit(const FileState &s) {
  if (S_ISLNK(s.st.st_mode)) {
    // readlink adds no terminating NUL, so the string is built from the returned length.
    char target[4096];
    ssize_t n = readlink(s.path.c_str(), target, sizeof target - 1);
    return "a symbolic link (to " +
           (n > 0 ? std::string(target, size_t(n)) : std::string("?")) +
           "): klvt-convert would replace the link with a file; keep the "
           "palette in the file itself with --into";
  }
  if (S_ISDIR(s.st.st_mode))
    return "a directory, not a configuration file";
  if (!S_ISREG(s.st.st_mode))
    return "not a plain file";
  if (access(s.path.c_str(), R_OK) != 0)
    return "not readable; klvt-convert leaves it as it is";
  // The mode bits are tested as well because access() grants root writing even to a file with mode
  // 0444.
  if ((s.st.st_mode & 0222) == 0 || access(s.path.c_str(), W_OK) != 0)
    return "read-only; klvt-convert leaves it as it is";
  return "";
}

// The nearest folder above path that is there must take a new file.
static std::string FolderUnfit(const std::string &path) {
  std::string dir = FolderOf(path);
  struct stat st;
  // Climbs past folders that are still missing: for /home/u/.config/x/y.conf with no .config,
  // /home/u is the one tested. FolderOf gives "/" and "." back unchanged, so the loop has to stop
  // at them.
  while (lstat(dir.c_str(), &st) != 0 && dir != "/" && dir != ".")
    dir = FolderOf(dir);
  if (access(dir.c_str(), W_OK | X_OK) != 0)
    return dir + " takes no new files (" + strerror(errno) + ")";
  return "";
}

bool ReadConfigFile(const std::string &path, FileState *state,
                    std::string *error) {
  state->path = path;
  // lstat, not stat, so that Unfit sees a link itself and not the file it points to. ENOENT is no
  // failure here: the state then has exists false and empty bytes. Another errno becomes the
  // reason for refusing.
  state->exists = lstat(path.c_str(), &state->st) == 0;
  std::string why;
  if (!state->exists && errno != ENOENT)
    why = strerror(errno);
  else if (state->exists)
    why = Unfit(*state);
  if (why.empty())
    why = FolderUnfit(path);
  if (why.empty() && state->exists) {
    try {
      state->bytes = ReadInputFile(path);
      CheckUtf8(state->bytes);
    } catch (const BadInput &e) {
      // A line of 0 means the error belongs to no particular line, so none is named.
      why = std::string(e.what()) +
            (e.line ? " on line " + std::to_string(e.line) : "") +
            "; klvt-convert edits UTF-8 text only";
    }
  }
  if (!why.empty())
    *error = path + ": " + why;
  return why.empty();
}

bool PlanFile(KeepPlan *plan, const std::string &path,
              const std::function<std::string(const std::string &)> &edit,
              std::string *error) {
  PlannedFile f;
  if (!ReadConfigFile(path, &f.before, error))
    return false;
  try {
    // For a file that is not there yet, edit is given an empty string. If it throws BadInput,
    // nothing has been added to the plan.
    f.bytes = edit(f.before.bytes);
  } catch (const BadInput &e) {
    *error =
        path + (e.line ? ":" + std::to_string(e.line) : "") + ": " + e.what();
    return false;
  }
  plan->files.push_back(f);
  return true;
}

bool MakeFolders(const std::string &path, std::string *error,
                 std::vector<std::string> *made, mode_t mode) {
  std::string dir = FolderOf(path);
  struct stat st;
  if (dir == "/" || dir == "." || stat(dir.c_str(), &st) == 0)
    return true;
  // The parents come first, which gives *made its outermost-first order: for /a/b/c.conf with
  // neither folder there, it receives /a, then /a/b.
  if (!MakeFolders(dir, error, made, mode))
    return false;
  if (mkdir(dir.c_str(), mode) != 0) {
    // The folder appeared between the stat and the mkdir. It is not added to *made, so
    // RemoveFolders will not take away a folder this run did not make.
    if (errno == EEXIST)
      return true;
    *error = dir + ": cannot make the folder: " + strerror(errno);
    return false;
  }
  made->push_back(dir);
  return true;
}

void RemoveFolders(const std::vector<std::string> &made) {
  // Counts down because a parent can only go once its children are gone. rmdir refuses a folder
  // that holds anything, and that failure is ignored on purpose.
  for (size_t i = made.size(); i-- > 0;)
    rmdir(made[i].c_str());
}

static ProgramResult Gsettings(const std::vector<std::string> &args) {
  std::vector<std::string> all = {"gsettings"};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all);
}

static std::string Chomped(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

// Turns a run of gsettings into a result: r.why if it never started, its standard error if it
// exited non-zero. *out is set only on success.
static bool Asked(const ProgramResult &r, const std::string &what,
                  std::string *out, std::string *error) {
  if (!r.started) {
    *error = r.why;
    return false;
  }
  if (r.status != 0) {
    *error = "gsettings could not " + what + ": " + Chomped(r.err);
    return false;
  }
  *out = Chomped(r.out);
  return true;
}

// The key is read twice, once from the user's settings and once from the default, and the two
// texts are compared. A key the user explicitly set to the default's value therefore counts as
// default too.
bool ReadSetting(const std::string &schema, const std::string &key,
                 std::string *value, bool *isDefault, std::string *error) {
  std::string fallback;
  if (!Asked(Gsettings({"get", schema, key}), "read " + key, value, error))
    return false;
  // A memory back end holds no one's settings: what it answers is the
  // schema's default.
  ProgramResult d = RunProgram(
      {"env", "GSETTINGS_BACKEND=memory", "gsettings", "get", schema, key});
  if (!Asked(d, "read the default of " + key, &fallback, error))
    return false;
  *isDefault = *value == fallback;
  return true;
}

bool PlanSetting(KeepPlan *plan, const std::string &schema,
                 const std::string &key, const std::string &value,
                 std::string *error) {
  PlannedSetting s;
  s.schema = schema, s.key = key, s.value = value;
  if (!ReadSetting(schema, key, &s.before, &s.beforeDefault, error))
    return false;
  plan->settings.push_back(s);
  return true;
}

// Sets or resets one key and reads it back: gsettings without its
// service (no session bus) says nothing and keeps nothing.
static bool Write(const std::string &schema, const std::string &key,
                  const std::string &value, bool reset, std::string *error) {
  std::string ignored;
  ProgramResult r = reset ? Gsettings({"reset", schema, key})
                          : Gsettings({"set", schema, key, value});
  if (!Asked(r, (reset ? "reset " : "set ") + key, &ignored, error))
    return false;
  std::string now;
  bool isDefault;
  if (!ReadSetting(schema, key, &now, &isDefault, error))
    return false;
  // The comparison is textual, so value must be spelled the way gsettings prints it: a string set
  // as abc reads back as 'abc', quotes included, and would count as not kept.
  if (reset ? isDefault : now == value)
    return true;
  *error = "gsettings did not keep " + key + " (it reads " + now +
           "); is the session's D-Bus and dconf there?";
  return false;
}

// Restores one file from its before state, or removes it if it was not there. Errors are dropped,
// since the caller is already reporting the first failure.
static void PutBack(const PlannedFile &f) {
  std::string ignored;
  if (f.before.exists)
    WriteFileAtomically(f.before.path, f.before.bytes, &ignored, true,
                        &f.before.st);
  else
    unlink(f.before.path.c_str());
}

bool ApplyPlan(KeepPlan *plan, std::string *error) {
  size_t files = 0, settings = 0;
  std::string why;
  bool ok = true;
  for (; ok && files < plan->files.size(); files++) {
    PlannedFile &f = plan->files[files];
    // Another entry's write changes this file. It is listed so that its before state is recorded
    // for the undo and restored by PutBack on a failure.
    if (f.recordOnly)
      continue;
    std::string note;
    ok = MakeFolders(f.before.path, &why, &plan->madeFolders);
    // One of three ways applies: the entry's own write, a removal (a file already gone is fine),
    // or the planned bytes, skipped when the file already holds exactly those.
    if (ok && f.write)
      ok = f.write(&why, &note);
    else if (ok && f.remove)
      ok = unlink(f.before.path.c_str()) == 0 || errno == ENOENT ||
           (why = f.before.path + ": " + strerror(errno), false);
    else if (ok && !(f.before.exists && f.bytes == f.before.bytes) &&
             !WriteFileAtomically(f.before.path, f.bytes, &why, true,
                                  f.before.exists ? &f.before.st : nullptr))
      ok = false, why = f.before.path + ": not written: " + why;
    if (ok && !note.empty())
      plan->notes.push_back(note);
  }
  // The counter also moves on after a failing step. If the second of three settings fails,
  // settings ends at 2 and entries 0 and 1 are both put back.
  for (; ok && settings < plan->settings.size(); settings++) {
    const PlannedSetting &s = plan->settings[settings];
    ok = Write(s.schema, s.key, s.value, s.reset, &why);
  }
  if (!ok) {
    // Everything up to the step that failed, that one too: it may have
    // written part of its work.
    for (size_t i = 0; i < files && i < plan->files.size(); i++)
      PutBack(plan->files[i]);
    for (size_t i = 0; i < settings && i < plan->settings.size(); i++) {
      const PlannedSetting &s = plan->settings[i];
      std::string ignored;
      // beforeDefault is passed as reset, so a key that held its default is reset rather than
      // pinned to that value.
      Write(s.schema, s.key, s.before, s.beforeDefault, &ignored);
    }
    // Has to follow the PutBack calls: only when the new files are gone are these folders empty
    // enough to remove.
    RemoveFolders(plan->madeFolders);
    *error = why + "; what was written is put back, nothing changed";
    return false;
  }
  // The plan is already in place here, so a failing program only adds a note and the result stays
  // true.
  for (const std::vector<std::string> &command : plan->after) {
    ProgramResult r = RunProgram(command);
    if (!r.started || r.status != 0)
      plan->notes.push_back(
          plan->afterFailed + " (" +
          (r.started ? command[0] + ": " + Chomped(r.err) : r.why) + ")");
  }
  return true;
}
