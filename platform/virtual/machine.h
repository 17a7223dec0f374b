// The modelled PC: an IBM PC compatible with a VGA in 80 by 25 colour text
// mode, its keyboard, and enough of DOS for the program. It models the
// hardware and firmware only (memory, the DAC, the attribute controller's
// palette registers, the character generator, the cursor, the keyboard
// buffer and shift flags, the DOS memory arena and files) and knows
// nothing of the program running on it.
//
// Every service has a register-level entry (Interrupt10/15/16/21/2F): the
// registers in, the registers and flags out, as the real interrupt gives
// them. The typed functions of pc.h (services.cpp) and the x86 emulator
// harness both reach the model through these entries only.
//
// Memory map used: 0000:0000 interrupt vectors, 0040:0000 BIOS data (0071h
// bit 7 is the Ctrl-Break flag), 0900:0000 a scratch area for the typed
// services, 1000:0000 the program's PSP, B800:0000 text memory: 80 x 25
// cells of two bytes, character then attribute (foreground bits 0-3,
// background bits 4-6, bit 7 blink or bright background).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, es = 0,
           ds = 0;
  bool carry = false, zero = false;
  uint8_t ah() const { return uint8_t(ax >> 8); }
  uint8_t al() const { return uint8_t(ax); }
  uint8_t bh() const { return uint8_t(bx >> 8); }
  uint8_t bl() const { return uint8_t(bx); }
  uint8_t ch() const { return uint8_t(cx >> 8); }
  uint8_t cl() const { return uint8_t(cx); }
  uint8_t dh() const { return uint8_t(dx >> 8); }
  uint8_t dl() const { return uint8_t(dx); }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
};

// One step of a key script: what reaches the keyboard when the program next
// polls it.
struct KeyEvent {
  enum Kind { Key, AltPress, AltDown, AltUp, Break } kind = Key;
  uint16_t code = 0; // scan code << 8 | character code, for Key
};

enum : uint32_t {
  MemorySize = 1u << 20,
  TextMemory = 0xB8000,
  TextBytes = 80 * 25 * 2,
  FontBytes = 256 * 16,
  ScratchSegment = 0x0900,
  ProgramSegment = 0x1000,
  ProgramParagraphs = 0x1000,
  MemoryTop = 0xA000,
  CommandTailMax = 126, // PSP:81h up to the carriage return before PSP:FFh
};

struct Machine {
  std::vector<uint8_t> memory = std::vector<uint8_t>(MemorySize);

  // VGA
  uint8_t dac[256][3] = {};
  uint8_t paletteRegister[16] = {}; // attribute controller, colour -> DAC
  // Attribute controller mode control bit 3: attribute bit 7 blinks the
  // cell's foreground (as every mode set leaves it) or, cleared with
  // INT 10h AX=1003h BL=0, selects the bright backgrounds 8 to 15.
  bool blinkEnabled = true;
  uint8_t font[FontBytes] = {}; // the shown font block (block 0)
  uint8_t videoMode = 3;
  uint8_t cursorRow = 0, cursorColumn = 0;
  uint8_t cursorFirst = 6, cursorLast = 7; // as last set with AH=01h
  bool cursorEmulation = true;
  // The lines the CRT controller was given by the last AH=01h: with
  // emulation on, the BIOS scales a shape for an 8-line cell to the 16-line
  // cell; turning emulation on or off later does not move the cursor.
  uint8_t crtcFirst = 13, crtcLast = 14;
  int bells = 0;

  // Keyboard
  std::deque<uint16_t> keyBuffer;
  uint8_t shiftFlags = 0;
  std::deque<KeyEvent> script;
  bool stopWhenScriptEnds = true;
  enum { NoPulse, PulseHeld, PulseSeen } altPulse = NoPulse;
  uint32_t emptyPolls = 0;      // key polls in a row that found nothing
  uint8_t lastKeyboardCall = 0; // 0x01 for a key poll or read, 0x02 shift

  // DOS
  struct Block {
    uint16_t segment, paragraphs;
    bool free;
  };
  std::vector<Block> arena;
  uint16_t allocationStrategy = 0;
  std::string directory = ".";
  std::map<uint16_t, int> files; // DOS handle -> host descriptor
  // Ways for a test to make the disk refuse what a real one can refuse:
  // a directory where nothing may be created, deleted or renamed (access
  // denied, 5), and the bytes left on the disk, below which a write stores
  // only what fits and says so in AX (-1: room for everything).
  bool directoryReadOnly = false;
  int64_t diskFreeBytes = -1;
  std::string commandTail; // DOS hands the program CommandTailMax bytes

  // Time, as the program has waited it.
  uint64_t waitedMicroseconds = 0;

  // How the run ended: exited through AH=4Ch, or stopped because it waited
  // for a key that the script no longer holds (it gave its time slice back
  // with INT 2Fh AX=1680h, or read a key with AH=00h, when nothing more was
  // to come).
  bool ended = false, stopped = false;
  int exitCode = 0;

  // Hooks for a home that shows the machine (the terminal): each is
  // optional. onKeyboardPoll(false) comes with every INT 16h call: take
  // what input there is, without waiting. onKeyboardPoll(true) comes when
  // the program has nothing to do until input arrives (INT 2Fh AX=1680h,
  // or AH=00h with an empty buffer): show the screen and wait for input.
  std::function<void(uint8_t reg)> onDacWrite;
  std::function<void(uint8_t reg)> beforeDacRead;
  std::function<void(bool waitingForKey)> onKeyboardPoll;
  std::function<void(uint32_t microseconds)> onWait;
  std::function<void()> onFontChange;
  // Comes with every INT 21h call, before DOS acts on it: for a test that
  // looks at the screen while the program works with its files.
  std::function<void(uint8_t function)> onDosCall;

  Machine();
  void SetFreeParagraphs(uint32_t paragraphs);

  uint8_t &Cell(int column, int row, int byte) {
    return memory[TextMemory + (row * 80 + column) * 2 + byte];
  }
  uint8_t &At(uint16_t segment, uint16_t offset) {
    return memory[(uint32_t(segment) << 4) + offset];
  }
  void SetCursorShape(uint8_t first, uint8_t last);
  // The cursor lines the VGA shows; first > last or bit 5 hides it.
  void ShownCursor(int *first, int *last) const;
};

// The DAC contents the BIOS sets for the colour text modes.
void LoadEgaColors(Machine &pc);

// The ROM's 8 by 16 character set, code page 437 order.
extern const uint8_t RomFont8x16[FontBytes];

void Interrupt10(Machine &pc, Regs &r);
void Interrupt15(Machine &pc, Regs &r);
void Interrupt16(Machine &pc, Regs &r);
void Interrupt21(Machine &pc, Regs &r);
void Interrupt2F(Machine &pc, Regs &r);

// Key scripts: "Up Down Tab "text" Alt F10 ...". False with a message on a
// word it does not know.
bool ParseKeyScript(const std::string &text, std::deque<KeyEvent> *out,
                    std::string *error);

// The machine state that outlives one run (screen, cursor, DAC, font) in a
// file of our own.
bool SaveMachineState(const Machine &pc, const std::string &path);
bool LoadMachineState(Machine &pc, const std::string &path);

// Dumps for people and tests.
std::string ScreenText(Machine &pc);    // 25 rows, UTF-8 for code page 437
std::string ScreenCells(Machine &pc);   // rows of characters and attributes
std::string DacText(const Machine &pc); // "n r g b" for the 16 text colours
// The Unicode character of code page 437 for a code.
uint32_t Cp437ToUnicode(uint8_t code);
void AppendUtf8(std::string &out, uint32_t cp);
