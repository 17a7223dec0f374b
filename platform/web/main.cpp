// The web home: the program on the modelled PC inside a browser page. The
// page (page/page.js) types into the machine's keyboard through the
// exported functions below, as the keyboard controller would; the program's
// sleeps (its idle calls, a key read with nothing typed) and its waits
// yield to the browser through Asyncify, so an idle page runs no code at
// all until the next key event or the next blink. The screen goes to the
// canvas as the rasteriser draws it for klvt-run --png, in RGBA.
//
// The same module serves the page's command line: a second instance of it
// runs one command on a machine of its own and hands the DAC back.
#include "render.h"
#include "services.h"

#include <emscripten.h>

#include <cstring>
#include <string>

// The desktop's machine (or, in the command line's instance, its own).
Machine *WebPc;

namespace {
// What the keyboard did since the program last went to sleep: a key typed
// while it was awake must not be slept over.
bool Typed;
bool Running;
// The program created, renamed or deleted a file: the page keeps the
// folder and offers what was saved at the next frame.
bool FilesTouched;
// The program opened a file to read: only its Load does.
bool FileOpened;
uint8_t Frame[ScreenWidth * ScreenHeight * 4];
std::string Text;

// The page draws what the machine shows: a frame at every sleep and wait,
// and the blink's phases while it sleeps.
EM_JS(void, ShowFrame, (), { Module.showFrame(); });

// Sleeps until the page types something: the page calls the wake-up it is
// given here from its key handlers.
EM_JS(void, SleepUntilKeyboard, (),
      { Asyncify.handleSleep(function(wakeUp) { Module.wakeUp = wakeUp; }); });

EM_JS(void, Ended, (int code), { Module.ended(code); });

// When the program last had the browser give it a turn, in milliseconds.
double Resumed;
// A loop that polls without ever idling would hold the browser for good,
// and with it the key event that ends the loop: a prompt reads Alt held
// at every poll and takes it for a key, so that while Alt is down it
// never idles. On the PC the keyboard's interrupt comes in the middle of
// such a loop; here, once it has run this long, the browser gets a turn.
constexpr double LongestRun = 50;

void GiveTurn(uint32_t milliseconds) {
  ShowFrame();
  emscripten_sleep(milliseconds);
  Resumed = emscripten_get_now();
}

void OnKeyboardPoll(bool waitingForKey) {
  if (!waitingForKey) {
    if (emscripten_get_now() - Resumed > LongestRun)
      GiveTurn(0);
    return;
  }
  if (KeyboardBusy(*WebPc))
    return;
  if (Typed) {
    Typed = false;
    return;
  }
  ShowFrame();
  SleepUntilKeyboard();
  Resumed = emscripten_get_now();
  Typed = false;
}

// The program's own waits take real time; keys typed meanwhile wait in
// the buffer, as on the PC.
void OnWait(uint32_t microseconds) {
  GiveTurn(microseconds / 1000);
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void KlvtKey(int word) {
  TypeKey(*WebPc, uint16_t(word));
  Typed = true;
}

EMSCRIPTEN_KEEPALIVE void KlvtAlt(int down) {
  if (down)
    PressAlt(*WebPc);
  else
    ReleaseAlt(*WebPc);
  Typed = true;
}

EMSCRIPTEN_KEEPALIVE void KlvtBreak() {
  PressCtrlBreak(*WebPc);
  Typed = true;
}

// The screen in RGBA for the canvas, the blinking cells in the phase asked
// for.
EMSCRIPTEN_KEEPALIVE uint8_t *KlvtFrame(int blinkShown) {
  Image image = RenderScreen(*WebPc, blinkShown != 0);
  for (size_t i = 0, n = size_t(ScreenWidth) * ScreenHeight; i < n; i++) {
    memcpy(&Frame[i * 4], &image.rgb[i * 3], 3);
    Frame[i * 4 + 3] = 255;
  }
  return Frame;
}

// Whether any cell blinks: the page's blink timer runs only then.
EMSCRIPTEN_KEEPALIVE int KlvtBlinks() {
  return ScreenBlinks(*WebPc);
}

// The DAC's 256 registers, 3 bytes each, for handing the palette between
// the desktop and the command line.
EMSCRIPTEN_KEEPALIVE uint8_t *KlvtDac() {
  return &WebPc->dac[0][0];
}

EMSCRIPTEN_KEEPALIVE int KlvtRunning() {
  return Running;
}

EMSCRIPTEN_KEEPALIVE int KlvtFilesTouched() {
  bool touched = FilesTouched;
  FilesTouched = false;
  return touched;
}

// Whether the program has opened a file since the last call: a Load, and
// the theme colours the page keeps go with the palette loaded.
EMSCRIPTEN_KEEPALIVE int KlvtFileOpened() {
  bool opened = FileOpened;
  FileOpened = false;
  return opened;
}

// Runs the program: the desktop without arguments, a command with. The
// desktop sleeps inside and returns at its first sleep; Module.ended
// comes when it ends.
EMSCRIPTEN_KEEPALIVE void KlvtStart(const char *arguments) {
  WebPc->commandTail = arguments;
  Running = true;
  Resumed = emscripten_get_now();
  int code = RunProgram(*WebPc);
  Running = false;
  ShowFrame();
  Ended(code);
}

// The command line's machine starts each command on a blank screen, so
// that what it shows is what the command wrote.
EMSCRIPTEN_KEEPALIVE void KlvtClearScreen() {
  for (int row = 0; row < ScreenRows; row++)
    for (int column = 0; column < ScreenColumns; column++) {
      WebPc->CellCharacter(column, row) = ' ';
      WebPc->CellAttribute(column, row) = 0x07;
    }
  WebPc->cursorRow = WebPc->cursorColumn = 0;
}

// The text rows as code page 437 turned into UTF-8, blanks at the ends of
// the rows and blank rows at the end left out.
// The cursor stands in its hiding place, column 2 of row 2, as it does
// while the chooser or the bar editor waits for a key; a prompt or a
// field keeps it where the typing goes.
EMSCRIPTEN_KEEPALIVE int KlvtCursorParked() {
  return WebPc->cursorRow == 1 && WebPc->cursorColumn == 1;
}

// The text screen as the VGA holds it at B800h: a character and an
// attribute byte a cell, row by row, for the page to see where a tap
// falls (a menu's title, a highlighted item).
EMSCRIPTEN_KEEPALIVE uint8_t *KlvtCells() {
  return &WebPc->CellCharacter(0, 0);
}

EMSCRIPTEN_KEEPALIVE const char *KlvtScreenText() {
  std::string all = ScreenText(*WebPc);
  Text.clear();
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    std::string row = all.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    Text += row + "\n";
    start = end + 1;
  }
  Text.erase(Text.find_last_not_of('\n') + 1);
  return Text.c_str();
}
}

// The current directory is the page's folder of palettes, which the page
// keeps in the browser (IndexedDB) where it can.
int main() {
  WebPc = new Machine;
  WebPc->directory = "/klvt";
  WebPc->stopWhenScriptEnds = false;
  WebPc->onKeyboardPoll = OnKeyboardPoll;
  WebPc->onWait = OnWait;
  WebPc->onDosCall = [](uint8_t function) {
    if (function == 0x3C || function == 0x41 || function == 0x56 ||
        function == 0x5B)
      FilesTouched = true;
    if (function == 0x3D)
      FileOpened = true;
  };
  return 0;
}
