// The controlling terminal (/dev/tty): writes to it even when stdout is
// redirected, raw mode only while klvt reads from it, and the way back to
// the terminal's own settings on every way out, signals included.
#pragma once
#include <cstddef>
#include <string>

// Opens /dev/tty; false when the process has no controlling terminal.
bool TtyOpen();
bool TtyIsOpen();
// A background job that touched the terminal's settings would be stopped.
bool TtyInForeground();
// All of the bytes, waiting while the terminal takes no more; a terminal
// that is gone ends klvt (TtyLost).
void TtyWrite(const std::string &bytes);
// The terminal is gone (hung up, its other end closed): klvt gives back
// what can still be given back and ends with exit code 1, whether a read
// or a write found it so.
[[noreturn]] void TtyLost();

// No echo, no line editing, bytes as they come. With signals off, Ctrl-C
// and Ctrl-Z arrive as bytes instead of SIGINT and SIGTSTP. A background
// job first waits for the foreground, and then drops what was typed
// before it had the terminal.
void TtyRaw(bool keepSignals);
bool TtyIsRaw();
// Back to the settings found before TtyRaw, after writing the text given
// to TtySetRestoreText (what leaves the desktop's screen).
void TtyRestore();
// The longest restore or resume text: the signal handlers write them, so
// they are kept in fixed buffers. A longer one is refused whole (false).
enum : size_t { TtyTextMax = 128 };
bool TtySetRestoreText(const std::string &bytes);
// A stopped job (SIGTSTP) gives the terminal back the same way; when it is
// continued, klvt takes it again and writes this text (what enters the
// desktop's screen). TtyTakeResumed tells once that this happened, or that
// klvt went on after a stop it could not see (SIGSTOP), so the screen can
// be drawn anew.
bool TtySetResumeText(const std::string &bytes);
bool TtyTakeResumed();
// Stops the job as SIGTSTP would (Ctrl-Z with signals off) and returns
// once it goes on.
void TtySuspend();

// What else the ways out give back, after the restore text and before the
// settings, and what going on after a stop takes again, before the resume
// text (the console's font and screen): the signal handlers call them, so
// they may only do what is safe there.
void TtySetGiveBack(void (*giveBack)(), void (*takeAgain)());

// Drops what the terminal has sent and nobody has read yet.
void TtyDiscardInput();

// Waits up to timeoutMs (-1: for ever) for input, reads what is there and
// returns the count; 0 on a time-out or a wake-up, -1 on an error or end
// of input.
int TtyRead(char *buffer, size_t size, int timeoutMs);
// Makes the wait of TtyRead end now, or the next one at once if none is
// going on: a signal handler calls it (it is safe there), so that what the
// signal asks for is done whenever the signal came. A stop and go on
// wakes it by itself.
void TtyWake();

// An ioctl on the terminal: its result, -1 with errno when it fails or
// there is no terminal.
int TtyIoctl(unsigned long request, void *arg);

// The terminal's size in cells; false when it cannot tell.
bool TtySize(int *columns, int *rows);

// Milliseconds on a clock that only goes forward.
long MonotonicMs();
