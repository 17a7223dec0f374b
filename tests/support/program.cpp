/*
 * Runs a given function as the modelled program, passed through the static Body because Entry
 * takes no arguments.
 */
#include "program.h"

#include "entry/klvt.h"
#include "runtime/runtime.h"
#include "tui/tui.h"

static void (*Body)();

static void Entry() {
  ConsoleStart();
  UiColors.foreground = 7;
  UiColors.background = 0;
  Body();
  Halt(0);
}

int RunBody(Machine &pc, void (*body)()) {
  Body = body;
  return RunProgram(pc, Entry);
}
