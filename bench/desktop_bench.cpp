// The program on the modelled PC: how long the desktop takes to start, and
// one bar step (a Right in the bar editor: the DAC write and the redraw of
// the bars and panels).
#include "services.h"

#include <benchmark/benchmark.h>

static void Run(Machine &pc, const char *keys) {
  std::string error;
  ParseKeyScript(keys, &pc.script, &error);
  RunProgram(pc);
}

static void DesktopStart(benchmark::State &state) {
  for (auto _ : state) {
    Machine pc;
    Run(pc, "");
  }
}
BENCHMARK(DesktopStart);

static void BarStep(benchmark::State &state) {
  std::string keys = "Tab";
  for (int i = 0; i < 100; i++)
    keys += i % 32 < 16 ? " Right" : " Left";
  for (auto _ : state) {
    Machine pc;
    Run(pc, keys.c_str());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BarStep);

static void CommandLineStatus(benchmark::State &state) {
  for (auto _ : state) {
    Machine pc;
    pc.commandTail = "status";
    RunProgram(pc);
  }
}
BENCHMARK(CommandLineStatus);
