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
// Memory map used: 0000:0000 interrupt vectors, 0040:0000 BIOS data (the
// keyboard's buffer and flags, keyboard.cpp), 1000:0000 the program's PSP
// and its block (the 16 KB after the PSP are the typed services' scratch
// area for what the program passes by address, as KLVT.COM's own data lies
// in its block), B800:0000 text memory. The bytes of the BIOS data area
// and the text screen's cells are laid out in vga/pc_memory.h, which the
// program reads them by too.
#pragma once
#include "vga/pc_memory.h"
// The screen's cells are code page 437: the dumps below and whoever reads
// the cells take the table with the machine.
#include "cp437.h"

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

// Times on the machine's clock, in microseconds. A key script's steps come
// KeyStepTime apart: longer than any wait of the program, so that nothing
// typed falls into one unseen. An Alt tap holds the key down for
// AltTapTime. Each keyboard call takes PollTime; a program that only polls
// is taken to wait for good after SpinStopTime without anything typed.
enum : uint32_t {
  KeyStepTime = 1500000,
  AltTapTime = 750000,
  PollTime = 1000,
  SpinStopTime = 10000000,
};

// One step of a key script: what happens at the keyboard, `after`
// microseconds after the step before (or after the start of the run).
struct KeyEvent {
  enum Kind { Key, AltTap, AltDown, AltUp, Break } kind = Key;
  uint16_t code = 0; // scan code << 8 | character code, for Key
  uint32_t after = KeyStepTime;
};

enum : uint32_t {
  MemorySize = 1u << 20,
  BiosData = uint32_t(BiosDataSegment) << 4,
  BiosDataBytes = 0x100,
  TextMemory = uint32_t(TextSegment) << 4,
  TextBytes = ScreenColumns * ScreenRows * 2,
  FontBytes = 256 * 16,
  ProgramSegment = 0x1000,
  ProgramParagraphs = 0x1000, // the host build's block, unless set otherwise
  ScratchSegment = ProgramSegment + 0x0010,
  ScratchBytes = 0x4000,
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

  // Keyboard: the buffer and the flags are in the BIOS data area.
  std::deque<KeyEvent> script; // what is still to be typed
  uint64_t lastStep = 0;       // when the step before script.front() came
  uint64_t altTapEnd = 0;      // when a tapped Alt goes up; 0: no tap
  uint64_t altDownAt = 0;      // when Alt last went down
  uint64_t quietSince = 0;     // when the keyboard last did something
  int lostKeys = 0;            // typed into a full buffer
  bool stopWhenScriptEnds = true;
  bool idleCallSupported = true; // INT 2Fh AX=1680h; DOSBox leaves AL be

  // DOS
  struct Block {
    uint16_t segment, paragraphs;
    bool free;
  };
  std::vector<Block> arena;
  uint16_t programParagraphs = ProgramParagraphs; // the program's own block
  uint16_t freeParagraphs = 0; // what the program finds free after it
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

  // Time as the program has spent it, in microseconds.
  uint64_t clock = 0;

  // How the run ended: exited through AH=4Ch; stopped because it waited
  // for input when nothing more was to come (it slept in an idle call or a
  // key read, or polled for SpinStopTime); or failed at a function that
  // the machine does not know (fault says which).
  bool ended = false, stopped = false;
  int exitCode = 0;
  std::string fault;

  // Hooks for a home that shows the machine (the terminal): each is
  // optional. onKeyboardPoll(false) comes with every INT 16h call: take
  // what input there is, without waiting. onKeyboardPoll(true) comes when
  // the program sleeps until input arrives (INT 2Fh AX=1680h, HLT, or
  // AH=00h with an empty buffer) and the keyboard has nothing scheduled:
  // show the screen and wait for input. A run that stops when its script
  // ends stops right after it.
  std::function<void(uint8_t reg)> onDacWrite;
  std::function<void(uint8_t reg)> beforeDacRead;
  std::function<void(bool waitingForKey)> onKeyboardPoll;
  std::function<void(uint32_t microseconds)> onWait;
  std::function<void()> onFontChange;
  // Comes with every INT 21h call, before DOS acts on it: for a test that
  // looks at the screen while the program works with its files.
  std::function<void(uint8_t function)> onDosCall;
  // Comes with every byte the program itself writes into the text screen
  // (its console's writes), with the byte's offset there: for a home that
  // needs to know which cells were written, also where a byte stays the
  // same.
  std::function<void(uint16_t offset)> onTextWrite;

  Machine();
  // The arena as DOS has it while the program runs: the program's block,
  // then `paragraphs` free, then the end of memory.
  void SetFreeParagraphs(uint32_t paragraphs);
  // The program's block takes this many paragraphs; the free memory after
  // it stays as set.
  void SetProgramParagraphs(uint16_t paragraphs);

  // A cell of the text screen at B800h: its character code, then its
  // attribute.
  uint8_t &CellCharacter(int column, int row) {
    return memory[TextMemory + uint32_t((row * ScreenColumns + column) * 2)];
  }
  uint8_t &CellAttribute(int column, int row) {
    return memory[TextMemory +
                  uint32_t((row * ScreenColumns + column) * 2 + 1)];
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
// Whether DOS takes the name (a file's, with its extension) as one it can
// open or create in the current directory: what the editor's Load finds.
bool DosTakesName(const std::string &name);
void Interrupt2F(Machine &pc, Regs &r);
// A function the machine does not know ends the run with a fault.
void UnknownFunction(Machine &pc, uint8_t interrupt, const Regs &r);

// The keyboard's entries: what the keyboard controller and the BIOS do
// when a key is typed, Alt goes down or up, or Ctrl-Break is pressed. A key
// typed into a full buffer is lost. A tap holds Alt for AltTapTime.
void TypeKey(Machine &pc, uint16_t key);
void PressAlt(Machine &pc);
void ReleaseAlt(Machine &pc);
void TapAlt(Machine &pc);
void PressCtrlBreak(Machine &pc);
void PowerOnKeyboard(Machine &pc);
std::vector<uint16_t> KeyBufferWords(const Machine &pc);
// Something is on its way to the keyboard: a script step, or the end of an
// Alt tap. (Keys already in the buffer wait there for the program.)
bool KeyboardBusy(const Machine &pc);
// The script's first step counts from now.
void BeginKeyScript(Machine &pc);
// Sleeps until the keyboard's next event (a halted CPU, an idle call):
// false when nothing more will come, after stopping the run if it stops
// then.
bool WaitForKeyboard(Machine &pc);
// What DOS leaves in the program's segment after the PSP: whatever was in
// memory. The model fills it with this byte at every start, so that no
// build can rely on anything but what it clears; it also marks the stack
// that was never used.
enum : uint8_t { UntouchedByte = 0xE5 };
// What every run starts with: the program segment prefix (command tail,
// top of memory, saved vectors), the segment after it filled with
// UntouchedByte, the key script's start, no fault.
void BeginRun(Machine &pc);

// Key scripts: "Up Down Tab "text" Alt F10 ...", each step KeyStepTime
// after the one before. False with a message on a word it does not know.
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
