/*
 * Holds two machines, or two directories, against each other and puts each mismatch found into a
 * line of text. MachineDifferences goes through the modelled state part by part and collects the
 * lines in a Differences: single values go through Field, memory ranges through Bytes, which gives
 * one line for a whole range. FilesDifferences does the same for two trees that Files has read
 * into maps. The arguments are only read; where bytes must be left out of the comparison, copies
 * are blanked instead.
 */
#include "machine_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Set what before the first Field or Bytes call, since both write it into their lines as the name
// of the second machine.
struct Differences {
  std::vector<std::string> lines;
  std::string what;
  void Add(const std::string &line) { lines.push_back(line); }
  template <typename T> void Field(const char *name, const T &a, const T &b) {
    if (a != b)
      Add(std::string(name) + ": " + std::to_string(a) + ", " + what + " " +
          std::to_string(b));
  }
  // The first differing byte of a range, and how many differ.
  void Bytes(const char *name, const uint8_t *a, const uint8_t *b,
             uint32_t count, uint32_t base) {
    uint32_t first = 0, n = 0;
    // n++ runs only for a byte that differs, so first is set once while n goes on counting:
    // differences at 3 and 7 give first 3 and n 2.
    for (uint32_t i = 0; i < count; i++)
      if (a[i] != b[i] && n++ == 0)
        first = i;
    if (n == 0)
      return;
    char line[160];
    // Adding base turns the index into an address: in a range with base 94h, index 2 is reported
    // as 00096h.
    snprintf(line, sizeof line,
             "%s: %u bytes differ, the first at %05Xh: %02Xh, %s %02Xh", name,
             n, base + first, a[first], what.c_str(), b[first]);
    Add(line);
  }
};

std::string Cell(const Machine &pc, uint32_t i) {
  char s[16];
  snprintf(s, sizeof s, "%02Xh %02Xh", pc.memory[TextMemory + i * 2],
           pc.memory[TextMemory + i * 2 + 1]);
  return s;
}

// Two arenas count as equal when these texts are equal, so the order of the blocks matters as well
// as their segment, size and free mark.
std::string Arena(const Machine &pc) {
  std::string s;
  char block[32];
  for (const Machine::Block &b : pc.arena) {
    snprintf(block, sizeof block, "%04X+%04X%s ", b.segment, b.paragraphs,
             b.free ? " free" : "");
    s += block;
  }
  return s;
}

// Maps each path relative to dir to its content. A directory that cannot be opened gives an empty
// map, because error ends the loop before its first pass.
std::map<std::string, std::string> Files(const std::string &dir) {
  std::map<std::string, std::string> files;
  namespace fs = std::filesystem;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(dir, error);
       !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::string name = fs::relative(it->path(), dir).string();
    if (it->is_directory()) {
      // The slash keeps a directory apart from a file of the same name, and the entry makes even
      // an empty directory count.
      files[name + "/"] = "";
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    files[name] = content.str();
  }
  return files;
}

// 400h is 256 interrupt vectors of 4 bytes each.
enum : uint32_t { Vectors = 0x400, BiosDataEnd = BiosData + BiosDataBytes };

} // namespace

std::vector<std::string> MachineDifferences(const Machine &a, const Machine &b,
                                            const std::string &what) {
  Differences d;
  d.what = what;
  // Stops at the first differing cell, so a shifted screen gives one line instead of up to 2000.
  // Index 165 is reported as column 6, row 3.
  for (uint32_t i = 0; i < 80 * 25; i++)
    if (memcmp(&a.memory[TextMemory + i * 2], &b.memory[TextMemory + i * 2],
               2) != 0) {
      d.Add("screen, column " + std::to_string(i % 80 + 1) + " row " +
            std::to_string(i / 80 + 1) + ": " + Cell(a, i) + ", " + what + " " +
            Cell(b, i));
      break;
    }
  d.Bytes("DAC", &a.dac[0][0], &b.dac[0][0], sizeof a.dac, 0);
  d.Bytes("palette registers", a.paletteRegister, b.paletteRegister, 16, 0);
  d.Bytes("font", a.font, b.font, FontBytes, 0);
  d.Field("video mode", a.videoMode, b.videoMode);
  d.Field("cursor row", a.cursorRow, b.cursorRow);
  d.Field("cursor column", a.cursorColumn, b.cursorColumn);
  d.Field("cursor shape, first line", a.cursorFirst, b.cursorFirst);
  d.Field("cursor shape, last line", a.cursorLast, b.cursorLast);
  d.Field("CRTC cursor start", a.crtcFirst, b.crtcFirst);
  d.Field("CRTC cursor end", a.crtcLast, b.crtcLast);
  d.Field("cursor emulation", a.cursorEmulation, b.cursorEmulation);
  d.Field("bells", a.bells, b.bells);
  // KLVT.COM's start-up points INT 23h at an IRET of its own, and DOS puts
  // the vectors of INT 22h to 24h back when the process ends: while it
  // still runs, they are its own.
  if (a.stopped && b.stopped) {
    // The two ranges leave out bytes 88h to 93h, the 12 bytes of those three vectors.
    d.Bytes("interrupt vectors", &a.memory[0], &b.memory[0], 0x22 * 4, 0);
    d.Bytes("interrupt vectors", &a.memory[0x25 * 4], &b.memory[0x25 * 4],
            Vectors - 0x25 * 4, 0x25 * 4);
  } else {
    d.Bytes("interrupt vectors", &a.memory[0], &b.memory[0], Vectors, 0);
  }
  d.Bytes("BIOS data", &a.memory[BiosData], &b.memory[BiosData], BiosDataBytes,
          BiosData);
  uint32_t psp = uint32_t(ProgramSegment) << 4;
  // The program must lie above the BIOS data, as this unsigned length would otherwise wrap.
  d.Bytes("memory below the program", &a.memory[BiosDataEnd],
          &b.memory[BiosDataEnd], psp - BiosDataEnd, BiosDataEnd);
  d.Bytes("program segment prefix", &a.memory[psp], &b.memory[psp], 0x100, psp);
  d.Field("the program's block", a.programParagraphs, b.programParagraphs);
  // KLVT.COM starts on the stack DOS gives it at the end of its segment,
  // or of memory where that comes first, which after its block shrinks
  // lies above it: the INT 21h of the shrink leaves its return address
  // there. The host build has no such start.
  uint32_t above = uint32_t(ProgramSegment + a.programParagraphs) << 4;
  // The segment's end is capped at 64 KB. With the program at segment 1000h, 9000h paragraphs in
  // all give 20000h, but 800h paragraphs give 18000h.
  uint32_t loadStack =
      (uint32_t(ProgramSegment) << 4) +
      std::min<uint32_t>(0x10000,
                         uint32_t(a.programParagraphs + a.freeParagraphs) * 16);
  // Both copies start at the end of a's block, so an index into them is an address less above.
  // That end must not lie beyond TextMemory, or the offsets of the fills below would wrap.
  std::vector<uint8_t> ma(a.memory.begin() + above, a.memory.end()),
      mb(b.memory.begin() + above, b.memory.end());
  // Blanks the 16 bytes under the load stack's top in both copies. Addresses below above belong to
  // the program's block and have no place in the copies.
  for (uint32_t at = loadStack - 16; at < loadStack; at++)
    if (at >= above)
      ma[at - above] = mb[at - above] = 0;
  // The screen is compared cell by cell above.
  std::fill_n(ma.begin() + (TextMemory - above), TextBytes, 0);
  std::fill_n(mb.begin() + (TextMemory - above), TextBytes, 0);
  // With blocks of different sizes, above would not be the end of b's block; the Field on the
  // program's block has already reported that case.
  if (a.programParagraphs == b.programParagraphs)
    d.Bytes("memory above the program", ma.data(), mb.data(),
            MemorySize - above, above);
  if (Arena(a) != Arena(b))
    d.Add("DOS arena: " + Arena(a) + ", " + what + " " + Arena(b));
  d.Field("DOS allocation strategy", a.allocationStrategy,
          b.allocationStrategy);
  d.Field("free paragraphs", a.freeParagraphs, b.freeParagraphs);
  // Only the numbers of open files and of remaining keys are compared, not which ones they are.
  d.Field("open files", a.files.size(), b.files.size());
  d.Field("keys still to type", a.script.size(), b.script.size());
  d.Field("keys lost", a.lostKeys, b.lostKeys);
  d.Field("Alt tap end", a.altTapEnd, b.altTapEnd);
  d.Field("clock", a.clock, b.clock);
  d.Field("stopped for want of keys", a.stopped, b.stopped);
  d.Field("exit code", a.exitCode, b.exitCode);
  if (a.fault != b.fault)
    d.Add("fault: '" + a.fault + "', " + what + " '" + b.fault + "'");
  return d.lines;
}

std::vector<std::string> FilesDifferences(const std::string &a,
                                          const std::string &b,
                                          const std::string &what) {
  std::vector<std::string> lines;
  auto fa = Files(a), fb = Files(b);
  // This pass finds what b lacks or holds with other bytes; the next needs to look only for names
  // that a lacks.
  for (const auto &f : fa) {
    auto other = fb.find(f.first);
    if (other == fb.end())
      lines.push_back("file " + f.first + ": not after " + what);
    else if (other->second != f.second)
      lines.push_back("file " + f.first + ": other bytes after " + what);
  }
  for (const auto &f : fb)
    if (!fa.count(f.first))
      lines.push_back("file " + f.first + ": only after " + what);
  return lines;
}
