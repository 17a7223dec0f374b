// The list of runners and the golden-file helper.
#include "runner.h"

#include <gtest/gtest.h>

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
  std::vector<Runner> runners = {{"Host", RunOnHost}};
  AddEmulatorRunner(runners);
  return runners;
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
