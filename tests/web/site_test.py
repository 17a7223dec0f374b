#!/usr/bin/python3
"""The web page's folder to publish, in headless Chromium: it holds the
page's files only, each with its compressed forms; it works from a
subfolder of the plainest static server, installable as an app, then
with that server gone (its service worker), and a new version replaces
the kept one whole at the visit after; friendly words where the page is opened as a file or
its module is missing; its first frame over a slow link, raw and
compressed.

usage: site_test.py SITE_DIR KLVT_RUN KLVT_CONVERT WORK_DIR
Exits 0, 1 on a failure, 77 when Chromium cannot start here."""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test as t  # noqa: E402 (its helpers; it reads the same argv)

SITE = t.PAGE
PAGE_FILES = ["index.html", "page.css", "page.js", "keys.js", "files.js",
              "touch.js", "colours.js", "named.js", "link.js",
              "klvt.js", "klvt.wasm", "sw.js", "manifest.webmanifest",
              "icon-192.png", "icon-512.png"]


def note(driver):
    return driver.execute_script(
        "return document.getElementById('note').textContent")


# The folder holds the page's files, each with a gzip and a brotli form
# where brotli is installed, and nothing else (nothing of the build).
def test_files():
    names = sorted(os.listdir(SITE))
    brotli = shutil.which("brotli") is not None
    wanted = sorted(PAGE_FILES + [f + ".gz" for f in PAGE_FILES] +
                    ([f + ".br" for f in PAGE_FILES] if brotli else []))
    t.check(names == wanted, "the folder holds the page's files and their "
            "compressed forms only: %s" % names)
    print("     %-22s %9s %9s %9s" % ("file", "raw", "gzip", "brotli"))
    totals = [0, 0, 0]
    for name in PAGE_FILES:
        sizes = [os.path.getsize(os.path.join(SITE, name + suffix))
                 if os.path.exists(os.path.join(SITE, name + suffix)) else 0
                 for suffix in ("", ".gz", ".br")]
        totals = [a + b for a, b in zip(totals, sizes)]
        print("     %-22s %9d %9d %9d" % (name, *sizes))
    print("     %-22s %9d %9d %9d" % ("all", *totals))


def copy_site(*path, leave_out=()):
    folder = os.path.join(t.WORK, *path)
    shutil.rmtree(os.path.join(t.WORK, path[0]), ignore_errors=True)
    shutil.copytree(SITE, folder, ignore=lambda d, names: [
        n for n in names if n.split(".gz")[0].split(".br")[0] in leave_out])
    return folder


def start_picture():
    png = os.path.join(t.WORK, "start.png")
    t.klvt_run("", t.fresh_folder("site-start"), png)
    return t.png_rgb(png)


# From a subfolder of a plain static server (no compression, no headers
# of its own), by the folder's address; then, that server gone, from the
# service worker.
def test_subfolder_and_offline(driver):
    copy_site("host", "some", "klvt")
    server = t.serve(os.path.join(t.WORK, "host"), plain=True)
    url = "http://127.0.0.1:%d/some/klvt/" % server.server_address[1]
    wanted = start_picture()
    try:
        t.load(driver, url)
        n = t.differing_dots(t.canvas_rgb(driver), wanted)
        t.check(n == 0, "from a subfolder of a plain server the page starts "
                "(%s dots differ from klvt-run's)" % n)
        t.check(t.wait_for(driver, "return navigator.serviceWorker.ready"
                           ".then(r => !!r.active)", 10),
                "its service worker is ready")
        scope = driver.execute_async_script(
            "navigator.serviceWorker.ready.then(r => "
            "arguments[0](r.scope))")
        t.check(scope == url, "it keeps the subfolder only: " + scope)
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        t.check(not manifest.get("errors") and
                not errors["installabilityErrors"], "Chromium can install "
                "it as an app: %s %s" % (manifest.get("errors"), errors))
    finally:
        server.shutdown()
        server.server_close()
    for address in (url, url + "index.html"):
        t.load(driver, address)
        n = t.differing_dots(t.canvas_rgb(driver), wanted)
        t.check(n == 0, "with the server gone, %s opens from the service "
                "worker (%s dots differ)" % (address[-11:], n))
        t.check("could not" not in note(driver), "and says nothing is "
                "wrong: " + note(driver))


# A new version on the server: the visit that finds it still runs the kept
# version whole, the one after runs the new one whole.
def test_new_version(driver):
    folder = copy_site("versions")
    server = t.serve(folder, plain=True)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    versions = "return [!!document.querySelector('meta[name=v2]'), " \
               "!!window.klvtV2]"
    try:
        t.load(driver, url)
        t.wait_for(driver, "return navigator.serviceWorker.ready"
                   ".then(r => !!r.active)", 10)
        for name, old, new in [
                ("index.html", "<head>", "<head>\n<meta name=\"v2\">"),
                ("page.js", "\"use strict\";",
                 "\"use strict\";\nwindow.klvtV2 = true;"),
                ("sw.js", "const Version = \"", "const Version = \"2")]:
            path = os.path.join(folder, name)
            text = open(path).read()
            open(path, "w").write(text.replace(old, new, 1))
        t.load(driver, url)
        got = driver.execute_script(versions)
        t.check(got == [False, False], "the visit that finds a new version "
                "runs the kept one, all of it: %s" % got)
        t.check(t.wait_for(driver, """return navigator.serviceWorker
                .getRegistration().then(r => r && r.active && !r.waiting &&
                  !r.installing && r.active.scriptURL.endsWith('sw.js'))
                .then(ok => ok && caches.keys()).then(keys => keys &&
                  keys.length === 1 && / 2[0-9a-f]{16}$/.test(keys[0]))""",
                           10), "the new version is kept, and the old is "
                "dropped")
        t.load(driver, url)
        got = driver.execute_script(versions)
        t.check(got == [True, True], "the visit after runs the new one, all "
                "of it: %s" % got)
    finally:
        server.shutdown()
        server.server_close()


def panels_off(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('aside input, aside select, "
        "aside button')].every(c => c.disabled)")


# Opened as a file, or served without its module: the page says what is
# wrong and how to mend it, and the panels beside are switched off.
def test_friendly_words(driver):
    driver.get("file://" + os.path.join(SITE, "index.html"))
    t.wait_for(driver, "return document.getElementById('note').className "
               "=== 'error'", 10)
    said = note(driver)
    t.check("web server" in said and "./dev web" in said, "opened as a "
            "file, the page says how to serve it: " + said)
    t.check(panels_off(driver), "and its panels are off")
    folder = copy_site("nowasm", leave_out=["klvt.wasm"])
    server = t.serve(folder, plain=True)
    try:
        driver.get("http://127.0.0.1:%d/" % server.server_address[1])
        t.wait_for(driver, "return document.getElementById('note')"
                   ".className === 'error'", 10)
        said = note(driver)
        t.check("klvt.wasm" in said and "404" in said, "without klvt.wasm "
                "the page says so: " + said)
        t.check(panels_off(driver), "and its panels are off")
    finally:
        server.shutdown()
        server.server_close()


# 1.6 Mbit/s with 150 ms round trips: the first frame with the files as
# they are (a plain server) and compressed (as ./dev web serves them).
def test_slow_link(driver):
    folder = copy_site("slow")
    frames = {}
    for what, plain in [("raw", True), ("compressed", False)]:
        server = t.serve(folder, plain=plain)
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 150,
                "downloadThroughput": 1.6e6 / 8,
                "uploadThroughput": 1.6e6 / 8})
            t.load(driver, "http://127.0.0.1:%d/" % server.server_address[1])
            frames[what] = driver.execute_script(
                "return klvtPage.firstFrame")
            sizes = driver.execute_script(
                "return performance.getEntriesByType('resource').filter(e "
                "=> e.name.endsWith('klvt.wasm')).map(e => [e.transferSize, "
                "e.decodedBodySize])[0]")
            print("     %s: first frame after %.0f ms, klvt.wasm %d bytes "
                  "over the link for %d" % (what, frames[what], *sizes))
            if not plain:
                t.check(sizes[0] * 3 < sizes[1], "klvt.wasm comes "
                        "compressed: %d bytes for %d" % tuple(sizes))
        finally:
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1,
                "uploadThroughput": -1})
            server.shutdown()
            server.server_close()


def main():
    test_files()
    try:
        driver = t.start_chromium(t.fresh_folder("site-downloads"))
    except Exception as e:  # no display, no sandbox, no binary, ...
        print("Chromium cannot start here, skipped: %s" % str(e).strip()
              .splitlines()[0])
        return 77
    try:
        test_subfolder_and_offline(driver)
        test_new_version(driver)
        test_friendly_words(driver)
        test_slow_link(driver)
    finally:
        driver.quit()
    return 1 if t.failures else 0


if __name__ == "__main__":
    sys.exit(main())
