// The modelled DOS (INT 21h): the memory arena with its allocation
// strategies, file handles on the host file system inside the machine's
// directory, interrupt vectors and the process exit. Error codes are the
// DOS ones: 2 file not found, 3 path not found, 4 no handle left, 5 access
// denied, 6 invalid handle, 8 not enough memory, 80 file exists.
//
// File functions: 3Ch create or truncate, 3Dh open (AL bits 0-1: read,
// write, both), 3Eh close, 3Fh read, 40h write (a full disk takes what fits
// and returns that count, carry clear), 41h delete, 56h rename (never onto
// an existing file), 5Bh create a new file (80 when the name exists).
// Names are ASCIIZ at DS:DX (56h: the new name at ES:DI); a directory
// cannot be opened as a file. Names are taken as DOS takes them: none
// that begins with a blank, the other blanks left out, capitals and small
// letters alike, "\" or "/" between folders that never lead above C:, no
// second dot, none of the signs DOS reserves, no device's name. Bytes 80h
// to FFh are taken, as MS-DOS takes them (DOSBox refuses most).
//
// The program's names are code page 437 bytes, the host's are UTF-8: a
// name's bytes 80h to FFh are stored as the characters they show (ü, 81h,
// is "ü"), so the files are named on disk as the user typed them. Codes
// below 80h are ASCII in both. The bytes inside a file are never changed.
#include "machine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

enum { FirstFileHandle = 5, LastFileHandle = 19 };

static std::string AsciizAt(Machine &pc, uint16_t segment, uint16_t offset) {
  std::string s;
  for (uint32_t at = (uint32_t(segment) << 4) + offset;
       at < MemorySize && pc.memory[at] != 0 && s.size() < 127; at++)
    s += char(pc.memory[at]);
  return s;
}

static std::string HostName(const std::string &dosPath) {
  std::string name;
  for (char c : dosPath)
    if (uint8_t(c) < 0x80)
      name += c;
    else
      AppendUtf8(name, Cp437ToUnicode(uint8_t(c)));
  return name;
}

static std::string HostPath(Machine &pc, const std::string &dosPath) {
  return pc.directory + "/" + HostName(dosPath);
}

static char Capital(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

static bool SameLetters(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); i++)
    if (Capital(a[i]) != Capital(b[i]))
      return false;
  return true;
}

// The last part of a name, as DOS (DOSBox's, as a real one) takes it: a
// second dot, or a character DOS keeps for its command line, names no file (3,
// path not found); nor does a device's name, whatever the extension (5: the
// modelled DOS has no devices to open instead).
static uint16_t FileName(const std::string &last) {
  static const char reserved[] = "\",;=[]|<>:";
  size_t dot = last.find('.');
  if (last.empty() || (dot != std::string::npos &&
                       last.find('.', dot + 1) != std::string::npos))
    return 3;
  for (char c : last)
    if (uint8_t(c) < 0x20 || strchr(reserved, c))
      return 3;
  static const char *const devices[] = {"NUL",  "CON",  "AUX",  "PRN",
                                        "LPT1", "LPT2", "LPT3", "COM1",
                                        "COM2", "COM3", "COM4", "CLOCK$"};
  for (const char *device : devices)
    if (SameLetters(last.substr(0, dot), device))
      return 5;
  return 0;
}

// A name as DOS takes it: none that begins with a blank (2, file not
// found), the other blanks left out, "\" and "/" alike between
// folders; C:, the only drive, and its root are the machine's directory,
// the current one, and ".." never leads out of it (3, as DOS says at a
// root). The name comes back with "/" between its folders.
static uint16_t DosName(const std::string &typed, std::string *name) {
  if (typed.empty() || typed[0] == ' ')
    return 2;
  std::string path;
  for (char c : typed)
    if (c != ' ')
      path += c == '\\' ? '/' : c;
  if (path.size() >= 2 && path[1] == ':') {
    if (Capital(path[0]) != 'C')
      return 3;
    path.erase(0, 2);
  }
  std::vector<std::string> folders;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos;
       start = slash + 1) {
    std::string folder = path.substr(start, slash - start);
    if (folder == "..") {
      if (folders.empty())
        return 3;
      folders.pop_back();
    } else if (!folder.empty() && folder != ".") {
      folders.push_back(folder);
    }
  }
  std::string last = path.substr(start);
  if (uint16_t error = FileName(last))
    return error;
  name->clear();
  for (const std::string &folder : folders)
    *name += folder + "/";
  *name += last;
  return 0;
}

bool DosTakesName(const std::string &name) {
  std::string taken;
  return DosName(name, &taken) == 0;
}

// The entry of the folder whose name is NAME but for capitals; NAME itself
// when there is none.
static std::string Entry(const std::string &folder, const std::string &name) {
  if (access((folder + "/" + name).c_str(), F_OK) == 0)
    return name;
  DIR *d = opendir(folder.c_str());
  if (!d)
    return name;
  std::string found = name;
  while (struct dirent *e = readdir(d))
    if (SameLetters(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  closedir(d);
  return found;
}

// DOS takes capitals and small letters alike: a name finds the file (and
// each folder on its way) whose name differs only so. A new file keeps the
// name as it was typed.
static std::string FoundPath(Machine &pc, const std::string &dosPath) {
  std::string path = pc.directory, name = HostName(dosPath);
  for (size_t start = 0;;) {
    size_t slash = name.find('/', start);
    path += "/" + Entry(path, name.substr(start, slash - start));
    if (slash == std::string::npos)
      return path;
    start = slash + 1;
  }
}

// The name at DS:DX (or ES:DI) as DOS takes it, or a refusal in r.
static bool NameAt(Machine &pc, Regs &r, uint16_t segment, uint16_t offset,
                   std::string *name) {
  uint16_t error = DosName(AsciizAt(pc, segment, offset), name);
  if (error != 0) {
    r.carry = true;
    r.ax = error;
    return false;
  }
  return true;
}

// A file named by its code page 437 bytes themselves, as earlier versions
// of the host home saved it, is still found.
static int OpenAsSaved(Machine &pc, const std::string &dosPath, int flags) {
  int fd = open(FoundPath(pc, dosPath).c_str(), flags, 0644);
  if (fd < 0 && errno == ENOENT && !(flags & O_CREAT) &&
      HostName(dosPath) != dosPath) {
    fd = open((pc.directory + "/" + dosPath).c_str(), flags);
    if (fd < 0)
      errno = ENOENT;
  }
  return fd;
}

// DOS tells a missing file (2) from a missing folder on its way (3).
static uint16_t DosError(int error, const std::string &path = "") {
  if (error == ENOENT && path.find('/') != std::string::npos &&
      access(path.substr(0, path.rfind('/')).c_str(), F_OK) != 0)
    return 3;
  switch (error) {
  case ENOENT:
    return 2;
  case EEXIST:
    return 80;
  case ENOTDIR:
    return 3;
  case EMFILE:
  case ENFILE:
    return 4;
  case EBADF:
    return 6;
  default:
    return 5;
  }
}

static void Fail(Regs &r, uint16_t code) {
  r.carry = true;
  r.ax = code;
}

static void Succeed(Regs &r, uint16_t ax) {
  r.carry = false;
  r.ax = ax;
}

static void Allocate(Machine &pc, Regs &r) {
  int chosen = -1;
  uint16_t largest = 0;
  for (int i = 0; i < int(pc.arena.size()); i++) {
    const Machine::Block &b = pc.arena[size_t(i)];
    if (!b.free)
      continue;
    if (b.paragraphs > largest)
      largest = b.paragraphs;
    if (b.paragraphs < r.bx)
      continue;
    bool better = chosen < 0 ||
                  ((pc.allocationStrategy & 3) == 1 &&
                   b.paragraphs < pc.arena[size_t(chosen)].paragraphs) ||
                  (pc.allocationStrategy & 3) == 2;
    if (better)
      chosen = i;
  }
  if (chosen < 0) {
    Fail(r, 8);
    r.bx = largest;
    return;
  }
  Machine::Block &b = pc.arena[size_t(chosen)];
  uint16_t rest = uint16_t(b.paragraphs - r.bx);
  bool fromTop = (pc.allocationStrategy & 3) == 2;
  uint16_t segment = fromTop ? uint16_t(b.segment + rest) : b.segment;
  Machine::Block used = {segment, r.bx, false};
  if (rest == 0) {
    b = used;
  } else if (fromTop) {
    b.paragraphs = rest;
    pc.arena.insert(pc.arena.begin() + chosen + 1, used);
  } else {
    b.segment = uint16_t(b.segment + r.bx);
    b.paragraphs = rest;
    pc.arena.insert(pc.arena.begin() + chosen, used);
  }
  Succeed(r, segment);
}

static Machine::Block *BlockAt(Machine &pc, uint16_t segment) {
  for (Machine::Block &b : pc.arena)
    if (b.segment == segment && !b.free)
      return &b;
  return nullptr;
}

static void Resize(Machine &pc, Regs &r) {
  Machine::Block *b = BlockAt(pc, r.es);
  if (!b)
    return Fail(r, 9);
  size_t i = size_t(b - pc.arena.data());
  uint32_t room = b->paragraphs;
  if (i + 1 < pc.arena.size() && pc.arena[i + 1].free)
    room += pc.arena[i + 1].paragraphs;
  if (r.bx > room) {
    r.bx = uint16_t(room);
    return Fail(r, 8);
  }
  uint16_t end = uint16_t(b->segment + r.bx);
  b->paragraphs = r.bx;
  if (i + 1 < pc.arena.size() && pc.arena[i + 1].free) {
    Machine::Block &next = pc.arena[i + 1];
    uint16_t nextEnd = uint16_t(next.segment + next.paragraphs);
    if (nextEnd == end)
      pc.arena.erase(pc.arena.begin() + long(i) + 1);
    else
      next = {end, uint16_t(nextEnd - end), true};
  } else if (uint32_t(end) < uint32_t(b->segment) + room) {
    pc.arena.insert(pc.arena.begin() + long(i) + 1,
                    {end, uint16_t(room - r.bx), true});
  }
  Succeed(r, r.ax);
}

static int FreeHandle(Machine &pc) {
  for (int h = FirstFileHandle; h <= LastFileHandle; h++)
    if (!pc.files.count(uint16_t(h)))
      return h;
  return -1;
}

// What a read-only directory refuses: anything that adds, removes or
// renames a name in it.
static bool Refused(Machine &pc, Regs &r) {
  if (!pc.directoryReadOnly)
    return false;
  Fail(r, 5);
  return true;
}

enum OpenKind { OpenExisting, CreateOrTruncate, CreateNew };

static void OpenFile(Machine &pc, Regs &r, OpenKind kind) {
  if (kind != OpenExisting && Refused(pc, r))
    return;
  int handle = FreeHandle(pc);
  if (handle < 0)
    return Fail(r, 4);
  std::string name;
  if (!NameAt(pc, r, r.ds, r.dx, &name))
    return;
  static const int modes[3] = {O_RDONLY, O_WRONLY, O_RDWR};
  int flags = kind == CreateOrTruncate ? O_RDWR | O_CREAT | O_TRUNC
              : kind == CreateNew      ? O_RDWR | O_CREAT | O_EXCL
                                       : modes[(r.al() & 3) % 3];
  int fd = OpenAsSaved(pc, name, flags | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return Fail(r, DosError(errno, HostPath(pc, name)));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(r, 5);
  }
  pc.files[uint16_t(handle)] = fd;
  Succeed(r, uint16_t(handle));
}

static void Transfer(Machine &pc, Regs &r, bool writing) {
  auto f = pc.files.find(r.bx);
  if (f == pc.files.end())
    return Fail(r, 6);
  uint32_t at = (uint32_t(r.ds) << 4) + r.dx;
  uint32_t count = r.cx;
  if (at + count > MemorySize)
    count = MemorySize - at;
  if (writing && pc.diskFreeBytes >= 0 && count > pc.diskFreeBytes)
    count = uint32_t(pc.diskFreeBytes);
  ssize_t n = writing ? write(f->second, &pc.memory[at], count)
                      : read(f->second, &pc.memory[at], count);
  // DOS tells a full disk by the count alone; a file-size limit or a quota
  // is the same to the program.
  if (n < 0 && writing &&
      (errno == ENOSPC || errno == EFBIG || errno == EDQUOT))
    n = 0;
  if (n < 0)
    return Fail(r, DosError(errno));
  if (writing && pc.diskFreeBytes >= 0)
    pc.diskFreeBytes -= n;
  Succeed(r, uint16_t(n));
}

static void CloseFile(Machine &pc, Regs &r) {
  auto f = pc.files.find(r.bx);
  if (f == pc.files.end())
    return Fail(r, 6);
  int result = close(f->second);
  pc.files.erase(f);
  if (result != 0)
    return Fail(r, 5);
  Succeed(r, r.ax);
}

// DOS closes the files of the process, frees its memory blocks and puts
// back the vectors of INT 22h, 23h and 24h that the PSP saved; the
// program's own block stays, as the next run loads the same program.
static void Exit(Machine &pc, uint8_t code) {
  for (auto &f : pc.files)
    close(f.second);
  pc.files.clear();
  const Machine::Block &last = pc.arena.back();
  uint32_t end = uint32_t(last.segment) + last.paragraphs;
  uint32_t programEnd = ProgramSegment + pc.programParagraphs;
  pc.SetFreeParagraphs(end > programEnd ? end - programEnd : 0);
  memcpy(&pc.memory[0x22 * 4], &pc.At(ProgramSegment, 0x0A), 12);
  pc.exitCode = code;
  pc.ended = true;
}

// AH=09h: the text at DS:DX up to a "$", through the teletype.
static void WriteDollarText(Machine &pc, Regs &r) {
  for (uint32_t at = (uint32_t(r.ds) << 4) + r.dx, n = 0;
       n < 0x10000 && pc.memory[at & (MemorySize - 1)] != '$'; at++, n++) {
    Regs tty;
    tty.ax = uint16_t(0x0E00 | pc.memory[at & (MemorySize - 1)]);
    Interrupt10(pc, tty);
  }
  r.set_al('$');
}

void Interrupt21(Machine &pc, Regs &r) {
  if (pc.onDosCall)
    pc.onDosCall(r.ah());
  switch (r.ah()) {
  case 0x09:
    WriteDollarText(pc, r);
    break;
  case 0x25: // set vector AL to DS:DX
    pc.At(0, uint16_t(r.al() * 4)) = r.dl();
    pc.At(0, uint16_t(r.al() * 4 + 1)) = r.dh();
    pc.At(0, uint16_t(r.al() * 4 + 2)) = uint8_t(r.ds);
    pc.At(0, uint16_t(r.al() * 4 + 3)) = uint8_t(r.ds >> 8);
    break;
  case 0x3C:
    OpenFile(pc, r, CreateOrTruncate);
    break;
  case 0x3D:
    OpenFile(pc, r, OpenExisting);
    break;
  case 0x3E:
    CloseFile(pc, r);
    break;
  case 0x3F:
    Transfer(pc, r, false);
    break;
  case 0x40:
    Transfer(pc, r, true);
    break;
  case 0x41: {
    std::string name;
    if (Refused(pc, r) || !NameAt(pc, r, r.ds, r.dx, &name))
      return;
    if (unlink(FoundPath(pc, name).c_str()) != 0)
      return Fail(r, DosError(errno));
    Succeed(r, r.ax);
    break;
  }
  case 0x44: // IOCTL: only "get device information"; the modelled DOS
             // has files on drive C: and no devices behind a handle
    if (r.al() != 0)
      return UnknownFunction(pc, 0x21, r);
    if (pc.files.find(r.bx) == pc.files.end())
      return Fail(r, 6);
    r.dx = 0x0002;
    Succeed(r, r.dx);
    break;
  case 0x48:
    Allocate(pc, r);
    break;
  case 0x49: {
    Machine::Block *b = BlockAt(pc, r.es);
    if (!b)
      return Fail(r, 9);
    b->free = true;
    Succeed(r, r.ax);
    break;
  }
  case 0x4A:
    Resize(pc, r);
    break;
  case 0x4C:
    Exit(pc, r.al());
    break;
  case 0x56: {
    if (Refused(pc, r))
      return;
    std::string from, to;
    if (!NameAt(pc, r, r.ds, r.dx, &from) || !NameAt(pc, r, r.es, r.di, &to))
      return;
    from = FoundPath(pc, from);
    to = FoundPath(pc, to);
    if (access(to.c_str(), F_OK) == 0) // DOS never renames over a file
      return Fail(r, 5);
    if (rename(from.c_str(), to.c_str()) != 0)
      return Fail(r, DosError(errno));
    Succeed(r, r.ax);
    break;
  }
  case 0x58:
    if (r.al() == 0)
      Succeed(r, pc.allocationStrategy);
    else if (r.al() == 1)
      pc.allocationStrategy = r.bx, r.carry = false;
    else
      UnknownFunction(pc, 0x21, r);
    break;
  case 0x5B:
    OpenFile(pc, r, CreateNew);
    break;
  default:
    UnknownFunction(pc, 0x21, r);
  }
}
