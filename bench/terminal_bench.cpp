// The terminal presenter's own work: matching a whole font to characters
// (at start and at every font load), and bringing the terminal's screen up
// to date after one bar step and when nothing changed.
#include "glyph_match.h"
#include "screen_update.h"
#include "services.h"

#include <benchmark/benchmark.h>

static void StartedDesktop(Machine &pc) {
  std::string error;
  ParseKeyScript("", &pc.script, &error);
  RunProgram(pc);
}

static void MatchWholeFont(benchmark::State &state) {
  Machine pc;
  StartedDesktop(pc);
  uint32_t characters[256];
  for (auto _ : state) {
    MatchFont(pc.font, characters);
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(MatchWholeFont);

static void UpdateAfterBarStep(benchmark::State &state) {
  Machine before, after;
  StartedDesktop(before);
  std::string error;
  ParseKeyScript("Tab Right", &after.script, &error);
  RunProgram(after);
  uint32_t characters[256];
  MatchFont(before.font, characters);
  size_t bytes = 0;
  for (auto _ : state) {
    ShownScreen shown;
    std::string out;
    UpdateScreen(before, characters, shown, &out);
    out.clear();
    UpdateScreen(after, characters, shown, &out);
    bytes = out.size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(UpdateAfterBarStep);

static void UpdateWithNoChange(benchmark::State &state) {
  Machine pc;
  StartedDesktop(pc);
  uint32_t characters[256];
  MatchFont(pc.font, characters);
  ShownScreen shown;
  std::string out;
  UpdateScreen(pc, characters, shown, &out);
  for (auto _ : state) {
    out.clear();
    UpdateScreen(pc, characters, shown, &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(UpdateWithNoChange);
