"""The program's layers as the build keeps them apart: each layer's own
compile command, from compile_commands.json, compiles an #include of the
main header of every layer in turn. The layers stand in one stack, entry
over commands over desktop over tui over runtime over vga over base: a
layer must see its own header and those under it, and must not find the
header of any layer over it. Every build of the program in the file (the
host's, KLVT.COM's) is checked. klvt-convert's format library, which the
web page and the fuzz targets build too, stands apart: it finds no header
of the program's layers nor of the modelled PC or the terminal home.
   klvt_layers.py COMPILE_COMMANDS SCRATCH"""
import json
import os
import re
import shlex
import subprocess
import sys

STACK = ["base", "vga", "runtime", "tui", "desktop", "commands", "entry"]
HEADER = {"base": "text.h", "vga": "vga.h", "runtime": "runtime.h",
          "tui": "tui.h", "desktop": "desktop.h", "commands": "commands.h",
          "entry": "klvt.h"}


def layer_commands(entries):
    """One compile command for each build and layer: {(build, layer): argv}."""
    found = {}
    for e in entries:
        m = re.search(r"/src/(\w+)/[^/]+\.cpp$", e["file"])
        argv = shlex.split(e["command"]) if "command" in e else e["arguments"]
        out = argv[argv.index("-o") + 1] if "-o" in argv else ""
        if not m or m.group(1) not in STACK:
            continue
        build = re.search(r"(\w+)_%s\.dir/" % m.group(1), out)
        if build:
            found.setdefault((build.group(1), m.group(1)), (argv, e["directory"]))
    return found


# What the format library must not find.
APART = ["%s/%s" % (layer, HEADER[layer]) for layer in STACK] + [
    "machine.h", "services.h", "desktop_session.h", "tty.h"]


def formats_command(entries):
    """The compile command of a source of the format library, or None."""
    for e in entries:
        argv = shlex.split(e["command"]) if "command" in e else e["arguments"]
        if "/tools/convert/formats/" in e["file"] and any(
                "/klvt_formats.dir/" in a for a in argv):
            return argv, e["directory"]
    return None


def compiles(argv, directory, probe):
    """Whether the command, given the probe for its source, compiles it, and
    what the compiler said."""
    args = []
    skip = False
    for a in argv:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = True
            continue
        if a.startswith("-fsanitize") or a.endswith(".cpp"):
            continue
        args.append(a)
    r = subprocess.run(args + ["-fsyntax-only", probe], cwd=directory,
                       capture_output=True, text=True)
    return r.returncode == 0, r.stderr


def main():
    entries = json.load(open(sys.argv[1]))
    scratch = sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    found = layer_commands(entries)
    builds = sorted({b for b, _ in found})
    failures = []
    if not builds:
        failures.append("no compile command of a layer in " + sys.argv[1])
    for build in builds:
        before = len(failures)
        for layer in STACK:
            if (build, layer) not in found:
                failures.append("%s: no compile command of %s" % (build, layer))
                continue
            argv, directory = found[(build, layer)]
            for other in STACK:
                include = "%s/%s" % (other, HEADER[other])
                probe = os.path.join(scratch, "%s-%s-%s.cpp" % (build, layer, other))
                with open(probe, "w") as f:
                    f.write('#include "%s"\n' % include)
                ok, said = compiles(argv, directory, probe)
                below = STACK.index(other) <= STACK.index(layer)
                if below and not ok:
                    failures.append("%s %s cannot include %s:\n%s"
                                    % (build, layer, include, said))
                elif not below and (ok or include + ": No such file" not in said):
                    failures.append("%s %s includes %s, a layer over it%s"
                                    % (build, layer, include,
                                       "" if ok else ":\n" + said))
        if len(failures) == before:
            print("%s: each of its %d layers sees those under it and none "
                  "over it" % (build, len(STACK)))
    formats = formats_command(entries)
    if not formats:
        failures.append("no compile command of the format library")
    else:
        before = len(failures)
        for include in APART:
            probe = os.path.join(scratch, "formats-%s.cpp" % include.replace("/", "-"))
            with open(probe, "w") as f:
                f.write('#include "%s"\n' % include)
            ok, said = compiles(formats[0], formats[1], probe)
            if ok or include + ": No such file" not in said:
                failures.append("the format library includes %s%s"
                                % (include, "" if ok else ":\n" + said))
        if len(failures) == before:
            print("klvt_formats: finds none of the program's, the model's or "
                  "the terminal home's headers")
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)


main()
