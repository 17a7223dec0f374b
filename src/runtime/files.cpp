// The run-time's file services: one file at a time, read through a
// buffer one byte at a time, or written as a new file that takes the place
// of the old one only once it is complete. Opening and creating report the
// DOS error code; every later error ends the program with the run-time's
// error message, as an error nobody tests for does.
//
// On DOS a rename onto an existing name fails, so a file is replaced in
// three steps: the new contents go into a temporary file beside it, the
// old file is deleted once the new one is closed, and the temporary file
// takes its name. Until that last step the old file is whole on the disk.
#include "runtime/runtime.h"
#include "vga/pc.h"

enum {
  BufferSize = 128,
  EndOfFileByte = 26,
  PathCapacity = 80,
  ReadOnly = 0,
  PathNotFound = 3,
  FileExists = 80,
  ShortWrite = 101, // the run-time's "disk write error"
  TempTries = 100,
};

// The temporary name, an 8.3 name that no palette file can have; its
// number counts up past names that are taken.
static const char TempStem[] = "KLVT";
static const char TempExtension[] = ".TMP";
enum { TempDigits = 4 }; // KLVT0000.TMP to KLVT0099.TMP, as TempTries allows
enum {
  TempNameLength = sizeof TempStem - 1 + TempDigits + sizeof TempExtension - 1
};

static struct {
  u16 handle;
  char buffer[BufferSize];     // bytes read ahead
  u16 count, next;             // bytes in the buffer, the next one to hand out
  bool pastEnd;                // the last read found no byte left
  char path[PathCapacity];     // the file being replaced (ASCIIZ)
  char tempPath[PathCapacity]; // where its new contents go (ASCIIZ)
} File;

// A name that does not fit the path buffers is a path DOS cannot use: it
// is refused as DOS refuses one, never cut to another name.
static bool CopyPath(Span name, char *path) {
  if (name.len >= PathCapacity)
    return false;
  for (u8 i = 0; i < name.len; i++)
    path[i] = name.ch[i];
  path[name.len] = 0;
  return true;
}

u16 OpenFileForReading(Span name) {
  if (!CopyPath(name, File.path))
    return PathNotFound;
  File.count = File.next = 0;
  File.pastEnd = false;
  return DosOpen(File.path, ReadOnly, &File.handle);
}

u8 ReadFileByte() {
  if (File.next == File.count) {
    u16 error = DosRead(File.handle, File.buffer, BufferSize, &File.count);
    if (error != 0)
      RuntimeError(u8(error));
    File.next = 0;
  }
  File.pastEnd = File.count == 0;
  if (File.pastEnd)
    return EndOfFileByte;
  return u8(File.buffer[File.next++]);
}

bool ReadPastEnd() {
  return File.pastEnd;
}

void CloseReadFile() {
  u16 error = DosClose(File.handle);
  if (error != 0)
    RuntimeError(u8(error));
}

// The temporary file lives in the directory the name points into: the
// part up to its last "\", "/" or drive colon. False when that directory
// leaves no room for the temporary name.
static bool MakeTempPath(u16 number) {
  u8 dir = 0;
  for (u8 i = 0; File.path[i] != 0; i++)
    if (File.path[i] == '\\' || File.path[i] == '/' || File.path[i] == ':')
      dir = u8(i + 1);
  if (dir + TempNameLength >= PathCapacity)
    return false;
  char *p = File.tempPath;
  for (u8 i = 0; i < dir; i++)
    *p++ = File.path[i];
  for (const char *s = TempStem; *s; s++)
    *p++ = *s;
  for (u16 unit = 1000; unit > 0; unit = u16(unit / 10))
    *p++ = char('0' + number / unit % 10);
  for (const char *s = TempExtension; *s; s++)
    *p++ = *s;
  *p = 0;
  return true;
}

// A name with "*" or "?" names no one file on DOS, and some DOS versions
// delete every file it matches: such a name is never created.
static bool HasWildcard(const char *path) {
  for (; *path; path++)
    if (*path == '*' || *path == '?')
      return true;
  return false;
}

u16 CreateFileReplacing(Span name) {
  if (!CopyPath(name, File.path) || HasWildcard(File.path))
    return PathNotFound;
  u16 error = FileExists;
  for (u16 n = 0; n < TempTries && error == FileExists; n++) {
    if (!MakeTempPath(n))
      return PathNotFound;
    error = DosCreateNew(File.tempPath, &File.handle);
  }
  return error;
}

// The new contents are not to be kept: the old file stays as it is.
[[noreturn]] static void AbandonReplacing(u16 error) {
  DosClose(File.handle);
  DosDelete(File.tempPath);
  RuntimeError(u8(error));
}

void WriteFileBytes(Span bytes) {
  u16 done;
  u16 error = DosWrite(File.handle, bytes.ch, bytes.len, &done);
  if (error == 0 && done < bytes.len)
    error = ShortWrite;
  if (error != 0)
    AbandonReplacing(error);
}

u16 CloseFileReplacing() {
  u16 error = DosClose(File.handle);
  if (error != 0) {
    DosDelete(File.tempPath);
    RuntimeError(u8(error));
  }
  if (DosRename(File.tempPath, File.path) == 0)
    return 0;
  // The name is taken, or cannot be had at all: then the old file, if any,
  // stays, and so does nothing of the new one.
  error = DosDelete(File.path);
  if (error != 0) {
    DosDelete(File.tempPath);
    return error;
  }
  error = DosRename(File.tempPath, File.path);
  if (error != 0)
    RuntimeError(u8(error)); // the new contents stay in the temporary file
  return 0;
}
