"""The program's layers as the build keeps them apart: each layer's own
compile command, from compile_commands.json, compiles an #include of the
main header of every layer in turn. The layers stand in one stack, entry
over commands over desktop over tui over runtime over vga over base: a
layer must see its own header and those under it, and must not find the
header of any layer over it. Every build of the program in the file (the
host's, KLVT.COM's) is checked. klvt-convert's format library, which the
web page and the fuzz targets build too, stands apart: it finds no header
of the program's layers nor of the modelled PC or the terminal home.
The top folders depend one way too: the program (src) and the libraries
(lib) see none of the others, the homes (platform) see those two, the
programs (programs) the homes as well, and the build-time generators
(generators) the libraries only: no source of a folder is compiled with an
include path into a folder it may not see.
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
        if "/lib/formats/formats/" in e["file"] and any(
                "/klvt_formats.dir/" in a for a in argv):
            return argv, e["directory"]
    return None


# What each top folder's sources may see besides their own folder.
SEES = {"src": [], "lib": [], "platform": ["src", "lib"],
        "programs": ["src", "lib", "platform"], "generators": ["lib"]}
TOP = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.realpath(__file__))))


def top_folder(path):
    """The top folder of the checkout a path is in, or None."""
    rel = os.path.relpath(os.path.realpath(path), TOP)
    first = rel.split(os.sep)[0]
    return first if first in SEES else None


def include_dirs(argv, directory):
    dirs = []
    for i, a in enumerate(argv):
        for flag in ("-I", "-isystem", "-iquote"):
            if a == flag and i + 1 < len(argv):
                dirs.append(argv[i + 1])
            elif a.startswith(flag) and len(a) > len(flag) and flag == "-I":
                dirs.append(a[2:])
    return [os.path.join(directory, d) for d in dirs]


def folder_failures(entries):
    """Each source compiled with an include path it may not see; and the
    folders seen checked, for the line that says so."""
    failures, checked = [], set()
    for e in entries:
        source = os.path.join(e["directory"], e["file"])
        folder = top_folder(source)
        if not folder:
            continue
        checked.add(folder)
        argv = shlex.split(e["command"]) if "command" in e else e["arguments"]
        for d in include_dirs(argv, e["directory"]):
            seen = top_folder(d)
            if seen and seen != folder and seen not in SEES[folder]:
                failures.append("%s is compiled seeing %s, in %s/"
                                % (os.path.relpath(source, TOP), d, seen))
    return failures, checked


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
    wrong, checked = folder_failures(entries)
    failures += wrong
    if sorted(checked) != sorted(SEES):
        failures.append("sources of only %s found" % ", ".join(sorted(checked)))
    elif not wrong:
        print("the top folders: src and lib see no other, platform sees those, "
              "programs platform too, generators lib only")
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)


main()
