// The terminals --keep knows, each with the place its users keep colours
// in for new windows (a file of its own, X resources, dconf), how the
// palette is written there, and whether a running window follows.
#pragma once
#include "keep_plan.h"
#include "palette.h"

#include <string>

struct KeepPlace {
  const char *name;      // as --terminal takes it
  const char *processes; // its processes' names (/proc's comm), blank-separated
  const char *shows;     // when the kept palette shows, for the message
  const char *undone;    // what to say after an undo besides; nullptr: nothing
  // The changes that keep p; false with *error where they cannot be made.
  bool (*plan)(const Palette &p, KeepPlan *plan, std::string *error);
};

extern const KeepPlace KeepPlaces[];
extern const int KeepPlaceCount;

const KeepPlace *KeepPlaceNamed(const std::string &name);
// "kitty, alacritty, ..." for messages.
std::string KeepPlaceNames();
