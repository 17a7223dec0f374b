// The modelled PC as the home of the program: pc.h answered by a Machine,
// and a run of the whole program on it.
#pragma once
#include "machine.h"

// The machine that pc.h talks to while a program runs.
extern Machine *ThePc;

// Runs the program on pc from entry to its end (an exit, or a stop for
// want of keys) and returns the exit code, 124 for a stop, RunFault when
// the program called a function the machine does not know (pc.fault).
// The entry is the program's own unless a test names another procedure
// that ends the process the same way.
enum { RunFault = -1 };
int RunProgram(Machine &pc, void (*entry)() = nullptr);
