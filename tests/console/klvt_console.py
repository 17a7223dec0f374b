#!/usr/bin/env python3
"""klvt on the Linux console, in QEMU (TCG) booting Debian's kernel.

The kernel is Debian's linux-image-6.1.0-*-amd64, fetched with apt-get
download into the work folder and unpacked there (never installed); the
initramfs is busybox-static, klvt and its libraries. The guest's serial
line is the control channel: its shell runs the steps, klvt runs on tty1
as that console's controlling terminal, keys come through QEMU's QMP and
the screen is read as the console has it (/dev/vcsa1: the font position
and attribute of every cell) and as QEMU shows it (screendump). What the
console shows is held against klvt-run, the modelled PC, after the same
keys.

  klvt_console.py KIND KLVT KLVT-RUN WORK
  KIND: vgacon (VGA text mode), fbcon (the bochs DRM driver) or vesafb

Skipped, with a line, where QEMU or the kernel cannot be had.
"""
import base64
import fcntl
import glob
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

KIND, KLVT, RUN, WORK = sys.argv[1:5]
KINDS = ("vgacon", "fbcon", "vesafb")
# The steps of a test wait for the guest at most this long each; a boot
# takes about 6 s under TCG, a desktop drawn less than one.
BOOT_LIMIT = 90
STEP_LIMIT = 30
# The bochs DRM driver and what it needs, in the order they load.
BOCHS_MODULES = ("drm.ko", "drm_kms_helper.ko", "ttm/ttm.ko",
                 "drm_ttm_helper.ko", "drm_vram_helper.ko", "tiny/bochs.ko")
STATE_MAGIC_BYTES = 8
COLUMNS, ROWS = 80, 25
# The user's own font, with a Unicode map of its own, unlike the ROM's
# that klvt's ShutDown loads: what the ways out must give back
# (console-data's, one of klvt's build packages).
USER_FONT = "/usr/share/consolefonts/LatArCyrHeb-16.psf.gz"

failures = []


def say(text):
    print(f"{KIND}: {text}", flush=True)


def skip(why):
    print(f"skipped: {why}", flush=True)
    sys.exit(77)


def check(ok, what):
    if not ok:
        failures.append(what)
        say("FAIL: " + what)
    return ok


# --- the kernel ---------------------------------------------------------
def fetch_kernel():
    """The kernel and its modules' folder, fetched once for all kinds."""
    folder = os.path.join(WORK, "kernel")
    os.makedirs(WORK, exist_ok=True)
    with open(os.path.join(WORK, "kernel.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not glob.glob(os.path.join(folder, "boot", "vmlinuz-*")):
            depends = subprocess.run(
                ["apt-cache", "depends", "linux-image-amd64"],
                capture_output=True, text=True).stdout.split()
            names = [w for w in depends if w.startswith("linux-image-6.")]
            if not names:
                skip("apt knows no linux-image-6.* package for "
                     "linux-image-amd64")
            download = tempfile.mkdtemp(dir=WORK)
            got = subprocess.run(["apt-get", "download", names[0]],
                                 cwd=download, capture_output=True,
                                 text=True)
            debs = glob.glob(os.path.join(download, "*.deb"))
            if got.returncode != 0 or not debs:
                skip(f"apt-get download {names[0]} failed: "
                     f"{got.stderr.strip()[-200:]}")
            shutil.rmtree(folder, ignore_errors=True)
            subprocess.run(["dpkg-deb", "-x", debs[0], folder], check=True)
            shutil.rmtree(download)
    kernel = glob.glob(os.path.join(folder, "boot", "vmlinuz-*"))[0]
    modules = glob.glob(os.path.join(folder, "lib", "modules", "*",
                                     "kernel", "drivers", "gpu", "drm"))
    return kernel, modules[0] if modules else None


# --- the initramfs ------------------------------------------------------
INIT = """#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /tmp /home/user
chmod 1777 /tmp
for m in %(modules)s; do insmod /modules/$m; done
# The user klvt runs as, who owns tty1 as a login would leave it.
echo 'root:x:0:0::/root:/bin/sh' >/etc/passwd
echo 'user:x:1000:1000::/home/user:/bin/sh' >>/etc/passwd
echo 'root:x:0:' >/etc/group
echo 'user:x:1000:' >>/etc/group
# and, as some logins do, its screen's contents.
chown 1000:1000 /dev/tty1 /dev/vcs1 /dev/vcsa1 /home/user
stty -F /dev/ttyS0 raw -echo
echo KLVT-GUEST-UP >/dev/ttyS0
# A line at a time: no prompt, no echo, and each line's output and exit
# code out before the next line is read.
exec setsid sh -c 'while read -r l; do eval "$l"; echo "KLVT-RC=$?=KLVT"; done </dev/ttyS0 >/dev/ttyS0 2>&1'
"""


def copy_with_libraries(program, root, name):
    shutil.copy(program, os.path.join(root, name))
    listed = subprocess.run(["ldd", program], capture_output=True,
                            text=True).stdout
    for line in listed.splitlines():
        parts = line.split()
        path = parts[2] if "=>" in parts and len(parts) > 2 else parts[0]
        if path.startswith("/"):
            target = os.path.join(root, path.lstrip("/"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(os.path.realpath(path), target)


def make_initramfs(folder, drm):
    root = os.path.join(folder, "root")
    shutil.rmtree(root, ignore_errors=True)
    for sub in ("bin", "proc", "sys", "dev", "etc", "modules"):
        os.makedirs(os.path.join(root, sub))
    shutil.copy(shutil.which("busybox"), os.path.join(root, "bin"))
    copy_with_libraries(KLVT, root, "klvt")
    convert = os.path.join(os.path.dirname(KLVT), "klvt-convert")
    if os.path.exists(convert):
        copy_with_libraries(convert, root, "klvt-convert")
    with open(os.path.join(root, "user-font.psf"), "wb") as f:
        f.write(subprocess.run(["gzip", "-dc", USER_FONT], capture_output=True,
                               check=True).stdout)
    modules = []
    if KIND == "fbcon":
        for m in BOCHS_MODULES:
            shutil.copy(os.path.join(drm, m),
                        os.path.join(root, "modules", os.path.basename(m)))
            modules.append(os.path.basename(m))
    with open(os.path.join(root, "init"), "w") as f:
        f.write(INIT % {"modules": " ".join(modules)})
    os.chmod(os.path.join(root, "init"), 0o755)
    image = os.path.join(folder, "initramfs.gz")
    files = subprocess.run(["find", "."], cwd=root, capture_output=True,
                           check=True).stdout
    packed = subprocess.run(["cpio", "-o", "-H", "newc", "--quiet"],
                            cwd=root, input=files, capture_output=True,
                            check=True).stdout
    with open(image, "wb") as f:
        f.write(subprocess.run(["gzip", "-1"], input=packed,
                               capture_output=True, check=True).stdout)
    return image


# --- the guest ----------------------------------------------------------
class Guest:
    def __init__(self, folder, kernel, initramfs):
        self.folder = folder
        self.serial_path = os.path.join(folder, "serial.sock")
        self.qmp_path = os.path.join(folder, "qmp.sock")
        for p in (self.serial_path, self.qmp_path):
            if os.path.exists(p):
                os.unlink(p)
        append = "console=ttyS0 quiet loglevel=0 panic=-1"
        if KIND == "vesafb":
            append += " vga=0x317"
        self.log = open(os.path.join(folder, "qemu.log"), "w")
        self.qemu = subprocess.Popen(
            ["qemu-system-x86_64", "-accel", "tcg", "-m", "512",
             "-no-reboot", "-display", "none", "-vga", "std",
             "-kernel", kernel, "-initrd", initramfs, "-append", append,
             "-qmp", f"unix:{self.qmp_path},server=on,wait=off",
             "-serial", f"unix:{self.serial_path},server=on,wait=off",
             "-nic", "none"],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.serial = self.connect(self.serial_path)
        self.qmp = self.connect(self.qmp_path)
        self.qmp_file = self.qmp.makefile("rw")
        self.qmp_file.readline()  # the greeting
        self.command("qmp_capabilities")
        self.buffer = b""
        self.wait_for(b"KLVT-GUEST-UP", BOOT_LIMIT)

    def connect(self, path):
        end = time.monotonic() + 10
        while True:
            try:
                s = socket.socket(socket.AF_UNIX)
                s.connect(path)
                return s
            except OSError:
                if time.monotonic() > end or self.qemu.poll() is not None:
                    self.log.flush()
                    skip("QEMU did not start: " + open(self.log.name)
                         .read().strip()[-300:])
                time.sleep(0.05)

    def wait_for(self, marker, limit):
        end = time.monotonic() + limit
        while marker not in self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no {marker!r} from the guest; it said "
                                   f"{self.buffer[-300:]!r}")
            self.serial.settimeout(left)
            data = self.serial.recv(65536)
            if not data:
                raise EOFError("the guest's serial line closed")
            self.buffer += data
        before, _, self.buffer = self.buffer.partition(marker)
        return before

    def sh(self, line, limit=STEP_LIMIT):
        """Runs a line in the guest's shell: (exit code, output)."""
        self.serial.sendall(line.encode() + b"\n")
        out = self.wait_for(b"=KLVT\n", limit)
        out, _, code = out.rpartition(b"KLVT-RC=")
        return int(code), out.decode(errors="replace")

    def command(self, name, **arguments):
        message = {"execute": name}
        if arguments:
            message["arguments"] = arguments
        self.qmp_file.write(json.dumps(message) + "\n")
        self.qmp_file.flush()
        while True:
            reply = json.loads(self.qmp_file.readline())
            if "return" in reply or "error" in reply:
                return reply

    def key(self, name, down):
        self.command("input-send-event", events=[
            {"type": "key", "data": {"down": down, "key": {
                "type": "qcode", "data": name}}}])

    def press(self, *names):
        """Each key pressed and released, as a finger does, a moment apart."""
        for name in names:
            self.key(name, True)
            time.sleep(0.03)
            self.key(name, False)
            time.sleep(0.1)

    def screendump(self, path):
        self.command("screendump", filename=path)
        return read_ppm(path)

    def stop(self):
        self.qemu.kill()
        self.qemu.wait()
        self.log.close()


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


# --- klvt on tty1 -------------------------------------------------------
def klvt_line(arguments, out="/tmp/out"):
    """The shell line that runs klvt on tty1, as the user who owns it."""
    return (f"setsid -c su -s /bin/sh -c 'export TERM=linux LANG=C.UTF-8; "
            f"/klvt {arguments} >{out} 2>{out}.err; echo $? >{out}.rc' user "
            f"<>/dev/tty1 >&0 2>&1")


def klvt(guest, arguments):
    """A command-line run: (exit code, what it printed, what it said)."""
    code, said = guest.sh(klvt_line(arguments))
    check(code == 0, f"klvt {arguments} could not be started: {said}")
    _, out = guest.sh("cat /tmp/out")
    _, err = guest.sh("cat /tmp/out.err")
    _, rc = guest.sh("cat /tmp/out.rc")
    return int(rc), out, err


def modelled(arguments, keys=None):
    """klvt-run's state after the same command or keys: its text screen's
    cells (code, attribute), and its screen as a PNG in the kind's
    folder."""
    png = os.path.join(WORK, KIND, "model.png")
    with tempfile.TemporaryDirectory(dir=WORK) as folder:
        state = os.path.join(folder, "state")
        line = [RUN, "--state", state, "--png", png]
        if keys is not None:
            line += ["--keys", keys]
        subprocess.run(line + ["--"] + arguments, capture_output=True)
        with open(state, "rb") as f:
            text = f.read()[STATE_MAGIC_BYTES:
                            STATE_MAGIC_BYTES + COLUMNS * ROWS * 2]
    return text, png


def console_file(guest, name="vcsa1"):
    return base64.b64decode(guest.sh(f"base64 /dev/{name}")[1])


def console_screen(guest):
    """tty1 as /dev/vcsa1 has it: its size, and the top left 80 x 25
    cells as (font position, attribute) byte pairs, as the PC's text
    memory lays them out."""
    code, text = guest.sh("base64 /dev/vcsa1")
    data = base64.b64decode(text)
    rows, columns = data[0], data[1]
    cells = b"".join(data[4 + r * columns * 2:4 + (r * columns + COLUMNS) * 2]
                     for r in range(ROWS))
    return (columns, rows), cells


def await_screen(guest, expected, what):
    """Waits until tty1 shows the modelled text screen; says where not."""
    end = time.monotonic() + STEP_LIMIT
    while True:
        size, cells = console_screen(guest)
        if cells == expected:
            return True
        if time.monotonic() > end:
            wrong = [i // 2 for i in range(0, len(expected), 2)
                     if cells[i:i + 2] != expected[i:i + 2]]
            at = wrong[0] if wrong else 0
            return check(False, f"{what}: {len(wrong)} cells differ, the "
                         f"first at column {at % COLUMNS + 1}, row "
                         f"{at // COLUMNS + 1}: {cells[at*2:at*2+2].hex()} "
                         f"for {expected[at*2:at*2+2].hex()} (console "
                         f"{size[0]} x {size[1]})")
        time.sleep(0.2)


def has_nine_dots(guest):
    """fbcon took the program's font nine dots wide: 142 columns of
    1280, 113 of 1024."""
    (columns, rows), _ = console_screen(guest)
    return check(columns in (142, 113), f"the console is {columns} x "
                 f"{rows} cells: no nine-dot font")


def rgb(path):
    """A picture as rows of 8-bit red, green, blue."""
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path],
                          capture_output=True, text=True, check=True).stdout
    width, height = map(int, size.split())
    return width, height, out


def reduce(dots):
    """Dots as the screens can both hold them: the DAC's six bits a
    component (QEMU's VGA widens them to eight otherwise than the
    renderer), or 5-6-5 where vesafb draws in sixteen bits (vga=0x317)."""
    shifts = (3, 2, 3) if KIND == "vesafb" else (2, 2, 2)
    return bytes(v >> shifts[i % 3] for i, v in enumerate(dots))


def compare_dump(guest, png, what):
    """QEMU's picture of the screen against klvt-run's, the top left 720 x
    400 dots."""
    name = what.replace(" ", "-")
    dump = os.path.join(WORK, KIND, f"{name}.ppm")
    width, height, dots = guest.screendump(dump)
    mw, mh, model = rgb(png)
    differ = 0
    first = None
    for y in range(mh):
        a = reduce(dots[y * width * 3:(y * width + mw) * 3])
        b = reduce(model[y * mw * 3:(y + 1) * mw * 3])
        if a != b:
            for x in range(mw):
                if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]:
                    differ += 1
                    first = first or (x, y)
    # Past the desktop the console shows colour 0, as at its top left: the
    # last dot of its last cell (beyond lies the frame buffer's margin).
    x, y = width // 9 * 9 - 1, height // 16 * 16 - 1
    last = dots[(y * width + x) * 3:(y * width + x) * 3 + 3]
    check(reduce(last) == reduce(model[:3]), f"{what}: the console's last "
          f"cell shows {last.hex()}, colour 0 is {model[:3].hex()}")
    return check(differ == 0, f"{what}: {differ} dots of the screendump "
                 f"({width} x {height}) differ from klvt-run's PNG, the "
                 f"first at {first}")


def status_rows(text):
    return [line.rstrip() for line in text.splitlines()
            if line.startswith("Color")]


def main():
    if KIND not in KINDS:
        sys.exit(f"usage: klvt_console.py {'|'.join(KINDS)} KLVT KLVT-RUN "
                 "WORK")
    if not shutil.which("qemu-system-x86_64"):
        skip("qemu-system-x86_64 is not installed (Debian's qemu-system-x86)")
    if not shutil.which("busybox"):
        skip("busybox is not installed (Debian's busybox-static)")
    for tool, package in (("convert", "imagemagick"), ("cpio", "cpio"),
                          ("dpkg-deb", "dpkg"), ("apt-get", "apt")):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (Debian's {package})")
    started = time.monotonic()
    kernel, drm = fetch_kernel()
    folder = os.path.join(WORK, KIND)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    initramfs = make_initramfs(folder, drm)
    guest = Guest(folder, kernel, initramfs)
    booted = time.monotonic()
    say(f"booted in {booted - started:.1f} s")
    try:
        _, name = guest.sh("cat /sys/class/vtconsole/vtcon*/name")
        say("consoles: " + " / ".join(name.split("\n")).strip(" /"))
        run_steps(guest)
    except (TimeoutError, EOFError):
        if guest.qemu.poll() is None:
            print(guest.sh("dmesg | tail -20")[1])
        raise
    finally:
        guest.stop()
    say(f"the steps took {time.monotonic() - booted:.1f} s")
    if failures:
        sys.exit(f"{KIND}: {len(failures)} checks failed")
    print(f"{KIND}: every check passed")


def run_steps(guest):
    # status on the console's own palette, as the kernel starts it: the
    # VGA's text colours, as klvt-run lists them.
    code, out, err = klvt(guest, "status")
    expected = subprocess.run([RUN, "--screen", "status"],
                              capture_output=True, text=True).stdout
    check(code == 0, f"status exits with {code}: {err}")
    check(status_rows(out) == status_rows(expected) and len(status_rows(out))
          == 16, f"status lists the kernel's palette:\n{out}")
    check("cannot report" not in err, f"status says nothing of that: {err}")
    # A set goes into the palette of every console, and status reads it.
    code, out, err = klvt(guest, "1 63 0 0")
    check(code == 0 and err == "", f"a set exits with {code}: {err}")
    code, out, err = klvt(guest, "status")
    check("Color  1:  Red: 63 Green:  0 Blue:  0" in status_rows(out),
          f"status after the set:\n{out}")
    code, out, err = klvt(guest, "default")
    code, out, err = klvt(guest, "status")
    check(status_rows(out) == status_rows(expected),
          f"status after default:\n{out}")
    if guest.sh("test -x /klvt-convert")[0] == 0:
        convert_steps(guest, expected)
    desktop_steps(guest)


def convert_steps(guest, expected):
    """klvt-convert reads and sets the same palette, and --reset gives
    every console the kernel's own."""
    klvt(guest, "4 10 20 30")
    line = klvt_line("x", "/tmp/conv").replace("/klvt x",
                                               "cd /tmp && /klvt-convert "
                                               "--capture captured")
    guest.sh(line)
    _, rc = guest.sh("cat /tmp/conv.rc")
    _, err = guest.sh("cat /tmp/conv.err")
    check(rc.strip() == "0", f"--capture exits with {rc.strip()}: {err}")
    _, captured = guest.sh("od -An -tu1 -v /tmp/captured.pl | tr -s ' \\n' "
                           "' '")
    # The name, "@", then red, green, blue of colours 0 to 15: colour 4 is
    # the fifth triple.
    values = captured.split()
    at = values.index(str(ord("@"))) + 1 if str(ord("@")) in values else -1
    check(at > 0 and values[at + 12:at + 15] == ["10", "20", "30"],
          f"--capture reads colour 4 as set: {captured}")
    guest.sh(klvt_line("x", "/tmp/conv").replace("/klvt x",
                                                 "/klvt-convert --reset"))
    _, rc = guest.sh("cat /tmp/conv.rc")
    check(rc.strip() == "0", f"--reset exits with {rc.strip()}")
    code, out, err = klvt(guest, "status")
    check(status_rows(out) == status_rows(expected),
          f"status after --reset:\n{out}")


def shown_before(guest, name):
    """The console's own text in its own font, as a picture."""
    guest.sh("printf '\\033[H\\033[2J\\033[?25lklvt was not here: "
             "\\342\\224\\214\\342\\224\\200 ABC abc 123\\n' >/dev/tty1")
    time.sleep(0.3)
    return guest.screendump(os.path.join(WORK, KIND, name))


def tap_alt(guest):
    guest.key("alt", True)
    time.sleep(0.05)
    guest.key("alt", False)


def start_desktop(guest):
    guest.sh("rm -f /tmp/desk.rc; setsid -c su -s /bin/sh -c 'export "
             "TERM=linux LANG=C.UTF-8; /klvt 2>/tmp/desk.err; echo $? "
             ">/tmp/desk.rc' user <>/dev/tty1 >&0 2>&1 &")


def await_end(guest, way):
    """The desktop's exit code, once it has ended; None if it does not."""
    end = time.monotonic() + STEP_LIMIT
    while guest.sh("test -e /tmp/desk.rc")[0] != 0:
        if time.monotonic() > end:
            check(False, f"{way} ends the desktop")
            return None
        time.sleep(0.2)
    return guest.sh("cat /tmp/desk.rc")[1].strip()


def type_line(guest, text):
    """Typed on tty1's keyboard: lower-case letters, digits, / and space."""
    names = {"/": "slash", " ": "spc", ".": "dot", "-": "minus"}
    guest.press(*[names.get(c, c) for c in text], "ret")


def stop_and_go_on(guest, before, settings):
    """Ctrl-Z in a shell with job control gives the console back as it was
    found, and fg takes it again, drawn anew."""
    shown_before(guest, "before-stop.ppm")
    guest.sh("setsid -c su -s /bin/sh -c 'export TERM=linux LANG=C.UTF-8 "
             "PS1=; exec sh -i' user <>/dev/tty1 >&0 2>&1 &")
    time.sleep(0.5)
    type_line(guest, "/klvt")
    text, _ = modelled([], "")
    if not await_screen(guest, text, "the desktop started in a shell"):
        return
    guest.key("ctrl", True)
    guest.press("z")
    guest.key("ctrl", False)
    end = time.monotonic() + STEP_LIMIT
    while "T" not in guest.sh("ps -o stat,args | grep '[/]klvt'")[1]:
        if time.monotonic() > end:
            check(False, "Ctrl-Z stops klvt")
            return
        time.sleep(0.2)
    time.sleep(0.3)
    width, height, dots = guest.screendump(
        os.path.join(WORK, KIND, "stopped.ppm"))
    # The first row, klvt's message before it ran, in the user's font.
    row = width * 16 * 3
    check(dots[:row] == before[2][:row], "after Ctrl-Z the console shows "
          "its text in its own font")
    type_line(guest, "fg")
    text, png = modelled([], "")
    await_screen(guest, text, "fg draws the desktop anew")
    guest.press("esc")
    time.sleep(0.3)
    guest.press("y")
    end = time.monotonic() + STEP_LIMIT
    while guest.sh("pidof klvt")[0] == 0:
        if time.monotonic() > end:
            check(False, "Esc y ends the desktop after fg: "
                  + guest.sh("ps -o pid,stat,args")[1])
            break
        time.sleep(0.2)
    type_line(guest, "exit")


def desktop_steps(guest):
    check(guest.sh("loadfont </user-font.psf")[0] == 0,
          "the user's font loads")
    before = shown_before(guest, "before.ppm")
    screen = console_file(guest)
    settings = guest.sh("stty -g -F /dev/tty1")[1]
    start_desktop(guest)
    keys = []
    text, png = modelled([], "")
    if await_screen(guest, text, "the desktop"):
        if KIND == "vgacon" or has_nine_dots(guest):
            compare_dump(guest, png, "the desktop")
    # Alt pressed and released alone, two events: the menu bar opens.
    tap_alt(guest)
    keys.append("Alt")
    text, png = modelled([], " ".join(keys))
    await_screen(guest, text, "Alt opens the menu")
    # The bar editor, and red up a step: the whole screen changes colour.
    guest.press("esc", "tab", "right", "right")
    keys += ["Esc", "Tab", "Right", "Right"]
    text, png = modelled([], " ".join(keys))
    if await_screen(guest, text, "the red bar moved"):
        time.sleep(0.3)
        if KIND == "vgacon" or has_nine_dots(guest):
            compare_dump(guest, png, "the red bar moved")
    # Font Set: the ROM's letters, the program's pieces.
    tap_alt(guest)
    time.sleep(0.3)
    guest.press("right", "right", "down", "down", "ret")
    keys += ["Alt", "Right", "Right", "Down", "Down", "Enter"]
    text, png = modelled([], " ".join(keys))
    if await_screen(guest, text, "Font Set"):
        time.sleep(0.3)
        if KIND == "vgacon" or has_nine_dots(guest):
            compare_dump(guest, png, "Font Set")
    # Esc, y: the console as it was found, but for the palette.
    guest.press("esc")
    time.sleep(0.3)
    guest.press("y")
    rc = await_end(guest, "Esc y")
    _, err = guest.sh("cat /tmp/desk.err")
    check(rc == "0" and err == "", f"the desktop ends with {rc}: {err}")
    check(guest.sh("stty -g -F /dev/tty1")[1] == settings,
          "after Esc y tty1's settings are as before")
    check(console_file(guest) == screen, "after Esc y the console's text "
          "and cursor are as before (/dev/vcsa1)")
    code, out, err = klvt(guest, "default")
    after = shown_before(guest, "after.ppm")
    check(after == before, "after Esc y the console shows its own text in "
          "its own font and characters as before")
    stop_and_go_on(guest, before, settings)
    # The other ways out give the font back too.
    for way in ("Ctrl-C", "SIGTERM", "SIGHUP"):
        start_desktop(guest)
        text, _ = modelled([], "")
        if not await_screen(guest, text, f"the desktop before {way}"):
            continue
        if way == "Ctrl-C":
            guest.key("ctrl", True)
            guest.press("c")
            guest.key("ctrl", False)
        else:
            guest.sh(f"kill -{way[3:]} $(pidof klvt)")
        if await_end(guest, way) is None:
            continue
        check(guest.sh("stty -g -F /dev/tty1")[1] == settings,
              f"after {way} tty1's settings are as before")
        after = shown_before(guest, f"after-{way}.ppm")
        check(after == before, f"after {way} the console shows its own "
              "text in its own font and characters as before")


if __name__ == "__main__":
    main()
