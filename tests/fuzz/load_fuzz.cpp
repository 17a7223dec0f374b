// libFuzzer target: any bytes at all as the palette file that Load reads,
// on the modelled PC. Besides crashes, hangs and sanitizer reports it
// stops at any run whose outcome differs from what the file format gives:
// without an "@" nothing changes and the error shows for one second; with
// one, the name is what stands before it, cut to eight, and each DAC
// register holds the low six bits of the bytes after it (26 where the file
// has ended).
#include "program.h"

#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

static char Dir[] = "/tmp/klvt-load-fuzz-XXXXXX";
static std::string FilePath;

static void RemoveDir() {
  unlink(FilePath.c_str());
  rmdir(Dir);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!mkdtemp(Dir)) {
    perror("mkdtemp");
    exit(1);
  }
  FilePath = std::string(Dir) + "/f.pl";
  atexit(RemoveDir);
  return 0;
}

static void LoadBody() {
  PaletteName.Set("<noname>");
  EditMode = ChooserMode;
  BarStep = CoarseStep;
  SelectedColor = 0;
  for (u8 c = 0; c < ColorCountMax; c++) {
    CurrentPalette.red[c] = GetDacRed(c);
    CurrentPalette.green[c] = GetDacGreen(c);
    CurrentPalette.blue[c] = GetDacBlue(c);
  }
  LoadPalette();
}

static void Check(bool ok, const char *what) {
  if (ok)
    return;
  fprintf(stderr, "load fuzz: %s\n", what);
  abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FILE *f = fopen(FilePath.c_str(), "wb");
  Check(f && fwrite(data, 1, size, f) == size && fclose(f) == 0,
        "cannot write the file");
  // A fresh machine for every run, copied into the same memory: a new one
  // would cost a megabyte's mapping each time.
  static const Machine poweredOn;
  static Machine pc;
  pc = poweredOn;
  pc.directory = Dir;
  static uint64_t waited;
  waited = 0;
  pc.onWait = [](uint32_t microseconds) { waited += microseconds; };
  std::string error;
  Check(ParseKeyScript("\"f\" Enter", &pc.script, &error), "key script");
  uint8_t before[16][3];
  for (int c = 0; c < 16; c++)
    memcpy(before[c], pc.dac[pc.paletteRegister[c]], 3);

  Check(RunBody(pc, LoadBody) == 0, "the run did not end normally");
  Check(pc.files.empty(), "a file was left open");

  const uint8_t *at = static_cast<const uint8_t *>(memchr(data, '@', size));
  std::string name(PaletteName.ch, PaletteName.len);
  if (!at) {
    Check(name == "<noname>", "the old name is not back");
    Check(waited == 1000000, "no one-second error");
    for (int c = 0; c < 16; c++)
      Check(memcmp(before[c], pc.dac[pc.paletteRegister[c]], 3) == 0,
            "a colour changed");
    return 0;
  }
  size_t nameLength = size_t(at - data) < 8 ? size_t(at - data) : 8;
  Check(name == std::string(reinterpret_cast<const char *>(data), nameLength),
        "wrong name");
  Check(waited == 0, "a wait after a good file");
  size_t first = size_t(at - data) + 1;
  for (size_t i = 0; i < 48; i++) {
    uint8_t byte = first + i < size ? data[first + i] : 26;
    const u8 *plane[3] = {CurrentPalette.red, CurrentPalette.green,
                          CurrentPalette.blue};
    Check(plane[i % 3][i / 3] == byte, "wrong value in the palette");
    Check(pc.dac[pc.paletteRegister[i / 3]][i % 3] == (byte & 63),
          "wrong value in the DAC");
  }
  return 0;
}
