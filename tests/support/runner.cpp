// The list of runners, the scenario run held to the host build, and the
// golden-file helper.
#include "runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "machine_compare.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

static int RunOnHost(Machine &pc) {
  int code = RunProgram(pc);
  if (code == RunFault)
    ADD_FAILURE() << "the program: " << pc.fault;
  return code;
}

std::vector<Runner> AllRunners() {
  std::vector<Runner> runners = {{"Host", RunOnHost, false}};
  AddEmulatorRunner(runners);
  return runners;
}

// A copy of the directory beside it, for the host build's run.
static std::string CopyOfDirectory(const std::string &dir) {
  char name[] = "/tmp/klvt-twin-XXXXXX";
  if (!mkdtemp(name))
    return dir;
  std::filesystem::copy(dir, name, std::filesystem::copy_options::recursive);
  return name;
}

int RunScenario(const Runner &runner, Machine &pc) {
  if (!runner.heldToHost)
    return runner.run(pc);
  Machine twin = pc;
  twin.onDacWrite = nullptr;
  twin.beforeDacRead = nullptr;
  twin.onKeyboardPoll = nullptr;
  twin.onWait = nullptr;
  twin.onFontChange = nullptr;
  twin.onDosCall = nullptr;
  twin.directory = CopyOfDirectory(pc.directory);
  int code = runner.run(pc);
  int twinCode = RunProgram(twin);
  EXPECT_EQ(code, twinCode)
      << "the exit code of " << runner.name << " against the host build's";
  for (const std::string &d : MachineDifferences(twin, pc, runner.name))
    ADD_FAILURE() << "after " << runner.name << ", the machine differs from "
                  << "the host build's: " << d;
  for (const std::string &d :
       FilesDifferences(twin.directory, pc.directory, runner.name))
    ADD_FAILURE() << d;
  std::filesystem::remove_all(twin.directory);
  return code;
}

std::string Golden(const std::string &name, const std::string &actual) {
  std::string path = std::string(KLVT_SOURCE_DIR) + "/tests/golden/" + name;
  const char *update = getenv("KLVT_UPDATE_GOLDEN");
  if (update && *update == '1') {
    std::ofstream(path) << actual;
    return actual;
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
