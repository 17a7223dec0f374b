// --keep and its undo: the terminal found, its changes worked out and
// checked, what they replace recorded, then all of them made or none.
#include "keep.h"

#include "keep_places.h"
#include "keep_undo.h"
#include "keep_which.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

enum { KeepDone = 0, KeepFailed = 1 };

static int Failed(const std::string &message) {
  fprintf(stderr, "klvt-convert: %s\n", message.c_str());
  return KeepFailed;
}

// Every place is under HOME: without one, the paths would name the root's
// folders.
static const KeepPlace *PlaceOf(const std::string &terminal,
                                std::string *error) {
  const char *home = getenv("HOME");
  if (!home || home[0] != '/') {
    *error = "HOME is not set to a folder, and the terminals' settings are "
             "under it";
    return nullptr;
  }
  if (!terminal.empty()) {
    const KeepPlace *p = KeepPlaceNamed(terminal);
    if (!p)
      *error = "--keep knows no terminal " + terminal + " (it knows " +
               KeepPlaceNames() + ")";
    return p;
  }
  std::string why;
  const KeepPlace *p = TerminalInUse(&why);
  if (!p)
    *error = why + "; name it with --terminal (" + KeepPlaceNames() + ")";
  return p;
}

static void Say(const KeepPlan &plan) {
  for (const std::string &note : plan.notes)
    fprintf(stderr, "klvt-convert: %s\n", note.c_str());
}

int KeepPalette(const Palette &p, const std::string &terminal) {
  std::string error;
  const KeepPlace *place = PlaceOf(terminal, &error);
  if (!place)
    return Failed(error + "; nothing changed");
  KeepPlan plan;
  if (!place->plan(p, &plan, &error))
    return Failed(error + "; nothing changed");
  if (!plan.print.empty()) {
    fputs(plan.print.c_str(), stdout);
    if (fflush(stdout) != 0)
      return Failed("standard output: not written");
  }
  if (!plan.files.empty() || !plan.settings.empty()) {
    std::string undo = UndoPath(place->name);
    UndoRecord record;
    bool had;
    if (!LoadUndo(undo, &record, &had, &error))
      return Failed(error);
    RecordBefore(plan, &record);
    std::vector<std::string> made;
    if (!SaveUndo(undo, record, &error, &made)) {
      RemoveFolders(made);
      return Failed(error + "; nothing changed");
    }
    if (!ApplyPlan(&plan, &error)) {
      // The record of a first keep goes with it; an older one stays, as
      // what it holds is still what the user had.
      if (!had)
        unlink(undo.c_str());
      RemoveFolders(made);
      return Failed(error);
    }
    // The folders made for the terminal's files go with an undo too.
    if (!plan.madeFolders.empty()) {
      record.folders.insert(record.folders.end(), plan.madeFolders.begin(),
                            plan.madeFolders.end());
      if (!SaveUndo(undo, record, &error, &made))
        plan.notes.push_back(error + ": an undo will leave the folders "
                                     "made for it");
    }
  }
  Say(plan);
  if (plan.print.empty())
    fprintf(stderr,
            "klvt-convert: kept for %s: %s (--keep --undo gives "
            "back what was there)\n",
            place->name, place->shows);
  return KeepDone;
}

int UndoKeep(const std::string &terminal) {
  std::string error;
  const KeepPlace *place = PlaceOf(terminal, &error);
  if (!place)
    return Failed(error + "; nothing changed");
  std::string undo = UndoPath(place->name);
  UndoRecord record;
  bool had;
  if (!LoadUndo(undo, &record, &had, &error))
    return Failed(error);
  if (!had)
    return Failed(std::string("klvt-convert has kept no palette for ") +
                  place->name + "; nothing to undo");
  KeepPlan plan;
  if (!UndoPlan(record, &plan, &error) || !ApplyPlan(&plan, &error))
    return Failed(error);
  RemoveFolders(record.folders);
  if (unlink(undo.c_str()) != 0)
    return Failed(undo + ": put back, but this record of it stays");
  fprintf(stderr, "klvt-convert: %s has its own colours back\n", place->name);
  if (place->undone)
    fprintf(stderr, "klvt-convert: %s\n", place->undone);
  return KeepDone;
}
