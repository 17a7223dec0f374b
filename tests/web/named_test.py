#!/usr/bin/python3
"""A theme's named colours on the web page, in headless Chromium (with
page_test.py's server, browser and helpers): a dropped theme's export in
every format klvt-convert writes equal to klvt-convert's output of that
theme, after changes of its colours too; its named colours shown beside
the swatches, changed there, kept beside a saved palette, gone with it;
links with and without named colours opened in a fresh profile; the
export's file names ending as the formats' files do.

usage: named_test.py SITE_DIR KLVT_RUN KLVT_CONVERT WORK_DIR
Exits 0, 1 on a failure, 77 when Chromium cannot start here."""

import base64
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing beside the sources
import page_test as page  # noqa: E402
from page_test import check, load, settle, type_keys  # noqa: E402

# A kitty theme with its own name, levels the DAC cannot hold (so that
# only the theme's own 8-bit colours give klvt-convert's bytes) and four
# of kitty's named colours.
THEME_NAME = "Night Owl Deluxe"
LEVELS = [[(c * 37 + k * 91 + 5) % 256 for k in range(3)] for c in range(16)]


def kitty_theme(levels=LEVELS, named=None):
    named = named if named is not None else {
        "background": "011627", "foreground": "d6deeb", "cursor": "80a4c2",
        "selection_background": "1d3b53"}
    return ("## name: %s\n" % THEME_NAME +
            "".join("color%d #%02x%02x%02x\n" % (c, *levels[c])
                    for c in range(16)) +
            "".join("%s #%s\n" % kv for kv in named.items()))


# klvt-convert's names of the named colours, by kitty's options.
KITTY_NAMED = {"background": "background", "foreground": "foreground",
               "cursor": "cursor", "cursor_text_color": "cursor text",
               "selection_background": "selection background",
               "selection_foreground": "selection foreground"}


def written_formats(driver):
    return driver.execute_script("""
      return Array.from(document.getElementById('format').options,
                        o => o.value);""")


def export_as(driver, f):
    return driver.execute_script("""
      const s = document.getElementById('format');
      s.value = arguments[0];
      s.onchange();
      const e = klvtPage.export;
      return e.bytes ? btoa(String.fromCharCode(...e.bytes)) : '!' + e.error;
      """, f)


# The page's export in every format it writes against klvt-convert's of
# the theme file; the formats that differ.
def differing_exports(driver, theme):
    differ = []
    for f in written_formats(driver):
        got = export_as(driver, f)
        wanted = subprocess.run([page.KLVT_CONVERT, theme, "--to", f],
                                capture_output=True).stdout
        if got.startswith("!") or base64.b64decode(got) != wanted:
            differ.append(f)
    return differ


def shown_named(driver):
    return driver.execute_script("""
      const out = {};
      for (const row of document.getElementById('named').children)
        out[row.querySelector('.label').textContent] =
            row.querySelector('.hex').value;
      return out;""")


def set_named(driver, name, value):
    driver.execute_script("""
      for (const row of document.getElementById('named').children)
        if (row.querySelector('.label').textContent === arguments[0]) {
          const field = row.querySelector('.hex');
          field.value = arguments[1];
          field.dispatchEvent(new Event('change'));
        }""", name, value)


def kept_themes(driver):
    return driver.execute_async_script("""
      const done = arguments[arguments.length - 1];
      indexedDB.open('/klvt-themes').onsuccess = e => {
        const t = e.target.result.transaction('themes');
        const r = t.objectStore('themes').getAllKeys();
        r.onsuccess = () => { e.target.result.close(); done(r.result); };
      };""")


def wait_note(driver, text, seconds=10):
    page.wait_for(driver, "return document.getElementById('note')"
                  ".textContent.includes(arguments[0])".replace(
                      "arguments[0]", repr(text)), seconds)
    settle(driver)


def dac_hex(levels):
    return "%02x%02x%02x" % tuple((v << 2) | (v >> 4) for v in levels)


def test_dropped_theme(driver, url):
    load(driver, url)
    page.clear_page_folder(driver)
    load(driver, url)
    folder = page.fresh_folder("named")
    theme = os.path.join(folder, "night owl.conf")
    open(theme, "w").write(kitty_theme())
    page.drop(driver, "night owl.conf", kitty_theme().encode())
    wait_note(driver, "loaded as night_ow")
    differ = differing_exports(driver, theme)
    check(not differ, "a dropped theme's export is klvt-convert's output "
          "of the theme in every format the page writes (%d formats; "
          "differing: %s)" % (len(written_formats(driver)), differ))
    shown = shown_named(driver)
    check(shown == {"background": "#011627", "foreground": "#d6deeb",
                    "cursor": "#80a4c2", "cursor text": "",
                    "selection background": "#1d3b53",
                    "selection foreground": "", "bold": ""},
          "the theme's named colours are shown beside the swatches, the "
          "ones it lacks empty: %s" % shown)
    shown = driver.execute_script(
        "const s = getComputedStyle(document.getElementById('preview'));"
        "return [s.backgroundColor, s.color]")
    check(shown == ["rgb(1, 22, 39)", "rgb(214, 222, 235)"], "the preview "
          "shows the theme's text on its background: %s" % shown)
    said = driver.execute_script(
        "return document.getElementById('theme-title').textContent")
    check(THEME_NAME in said, "the theme's own name is said to go with "
          "the export: " + said)
    # A colour changed in the editor (the page's picker Loads it): the
    # theme's other fifteen and its named colours go with it.
    page.set_color(driver, 3, "typed", "#ff8000")  # ANSI 6
    changed = [list(c) for c in LEVELS]
    changed[6] = list(bytes.fromhex(dac_hex([63, 32, 0])))
    open(theme, "w").write(kitty_theme(changed))
    differ = differing_exports(driver, theme)
    check(not differ, "with a colour changed, the export is klvt-convert's "
          "of the theme so changed (differing: %s)" % differ)
    # A named colour changed beside the swatches, one added, one left out.
    set_named(driver, "background", "#123456")
    set_named(driver, "cursor text", "abc")
    set_named(driver, "selection background", "")
    named = {"background": "123456", "foreground": "d6deeb",
             "cursor": "80a4c2", "cursor_text_color": "aabbcc"}
    open(theme, "w").write(kitty_theme(changed, named))
    differ = differing_exports(driver, theme)
    check(not differ and shown_named(driver)["cursor text"] == "#aabbcc",
          "named colours typed beside the swatches go into the export "
          "(differing: %s)" % differ)
    set_named(driver, "bold", "#12345")
    said = driver.execute_script(
        "return document.getElementById('named-said').textContent")
    check("no colour" in said and shown_named(driver)["bold"] == "#12345",
          "a named colour that is none is refused: " + said)
    check('named=bg:123456,fg:d6deeb,cursor:80a4c2,cursor-text:aabbcc' in
          driver.execute_script("return location.href"),
          "the link carries the named colours")
    # Saved under a name of its own, the palette keeps them beside the
    # file: after a reload, a Load of it brings them back, without the
    # theme's own name (the palette has another now).
    type_keys(driver, 'Alt Down Enter "owl2" Enter')
    time.sleep(0.5)  # the stores' transactions
    load(driver, url)
    check(all(v == "" for v in shown_named(driver).values()),
          "a new visit's palette has no named colours: %s" %
          shown_named(driver))
    type_keys(driver, 'Alt Enter "owl2" Enter')
    open(os.path.join(folder, "owl2.conf"), "w").write(
        kitty_theme(changed, named).replace("## name: %s\n" % THEME_NAME, ""))
    differ = differing_exports(driver, os.path.join(folder, "owl2.conf"))
    check(not differ, "a saved palette's Load brings back the named colours "
          "kept beside it (differing: %s)" % differ)
    type_keys(driver, 'Alt Enter "night_ow" Enter')
    check(shown_named(driver)["background"] == "#011627",
          "a Load of the dropped theme's palette brings its own back")
    check(kept_themes(driver) == ["NIGHT_OW.PL", "OWL2.PL"], "the store "
          "holds the named colours of both files: %s" % kept_themes(driver))
    # A Save of a palette without them over it: they are its no more.
    page.drop(driver, "plain.pl", page.pl_file("plain", page.VGA_DEFAULT))
    wait_note(driver, "Load it as plain")
    type_keys(driver, 'Alt Enter "plain" Enter')
    check(all(v == "" for v in shown_named(driver).values()),
          "a Load of a palette without named colours shows none")
    type_keys(driver, 'Alt Down Enter "owl2" Enter')
    time.sleep(0.3)
    check(kept_themes(driver) == ["NIGHT_OW.PL"], "a Save of a palette "
          "without named colours over a file takes its away: %s" %
          kept_themes(driver))
    # Deleted, a file's named colours go too.
    driver.find_element("css selector",
                        "button[aria-label='Delete night_ow.pl']").click()
    driver.switch_to.alert.accept()
    time.sleep(0.3)
    check(kept_themes(driver) == [], "a deleted file's named colours are "
          "gone with it: %s" % kept_themes(driver))
    # The same theme dropped again is that palette again; with other named
    # colours, another.
    page.drop(driver, "night owl.conf", kitty_theme().encode())
    wait_note(driver, "night owl.conf read as kitty")
    other = kitty_theme(named={"background": "000000"})
    page.drop(driver, "night owl.conf", other.encode())
    wait_note(driver, "night__2")
    kept = sorted(n for n in page.page_folder(driver) if n.startswith("ni"))
    check(kept == ["night__2.pl", "night_ow.pl"], "a theme of the same "
          "sixteen with other named colours is kept beside the first: %s" %
          kept)
    # A palette of the theme's sixteen without named colours takes the
    # theme's when the theme comes: the same palette, not a second one.
    lone = os.path.join(folder, "lone.conf")
    open(lone, "w").write(kitty_theme())
    subprocess.run([page.KLVT_CONVERT, lone, "--name", "lone"], cwd=folder,
                   capture_output=True)
    page.drop(driver, "lone.pl",
              open(os.path.join(folder, "lone.pl"), "rb").read())
    wait_note(driver, "Load it as lone")
    page.drop(driver, "lone.conf", kitty_theme().encode())
    wait_note(driver, "loaded as lone")
    kept = sorted(n for n in page.page_folder(driver) if n.startswith("lo"))
    check(kept == ["lone.pl"] and
          shown_named(driver)["background"] == "#011627", "a theme of a "
          "palette's sixteen gives it its named colours: %s, %s" %
          (kept, shown_named(driver)["background"]))
    return driver.execute_script("return location.href")


# The formats' files as they are published: the download's name ends so.
ENDINGS = [("kitty", ".conf"), ("windows-terminal", ".json"),
           ("konsole", ".colorscheme"), ("itermcolors", ".itermcolors"),
           ("alacritty", ".toml"), ("xfce4-terminal", ".theme"),
           ("putty", ".reg"), ("cosmic-term", ".ron"), ("ghostty", ""),
           ("gogh", ".yml")]


def test_endings(driver, url, downloads):
    load(driver, url)
    for f, ending in ENDINGS:
        driver.execute_script("""
          const s = document.getElementById('format');
          s.value = arguments[0];
          s.onchange();
          document.getElementById('name').value = 'end';
          document.getElementById('download').click();""", f)
        wanted = os.path.join(downloads, "end-" + f + ending)
        for _ in range(100):
            if os.path.exists(wanted):
                break
            time.sleep(0.05)
        check(os.path.exists(wanted), "the %s export downloads as %s" %
              (f, os.path.basename(wanted)))
    written = written_formats(driver)
    listed = {line.split(" ")[0].rstrip(":"): line for line in
              driver.execute_script("""
      return Array.from(document.getElementById('reads').children,
                        item => item.textContent);""")}
    usage = subprocess.run([page.KLVT_CONVERT, "--help"], capture_output=True,
                           text=True).stdout
    only_read = [line.split()[0] for line in usage.splitlines()
                 if line.startswith("  ") and " read only " in line]
    check(len(only_read) >= 2, "klvt-convert reads %s only" % only_read)
    for f in only_read:
        check(f not in written and "import only" in listed.get(f, ""),
              "%s, only read, is offered for import only: %s" %
              (f, listed.get(f)))
    check(all(f in listed and "import only" not in listed[f]
              for f in written), "every format written is offered for "
          "import too")


# Links opened in a fresh profile (another browser's folder and stores):
# the one the page made after the theme's drop, one of the form before
# the named colours, one with them, one with a wrong one.
def test_links(driver, url, made):
    load(driver, url)
    fresh = page.start_chromium(page.fresh_folder("named-link-downloads"))
    folder = page.fresh_folder("named-link")
    colors = page.vga_hex(page.VGA_DEFAULT[::-1])
    try:
        fresh.get("about:blank")
        load(fresh, made)
        wait_note(fresh, "is loaded")
        check(shown_named(fresh) == {
            "background": "#011627", "foreground": "#d6deeb",
            "cursor": "#80a4c2", "cursor text": "",
            "selection background": "#1d3b53", "selection foreground": "",
            "bold": ""}, "the link the page made opens with the theme's "
              "named colours: %s" % shown_named(fresh))
        for what, fragment, named, refused in [
                ("an old link without named colours",
                 "v=1&name=old&colors=" + colors, {}, None),
                ("a link with named colours (and one to come)",
                 "v=1&name=new&colors=" + colors +
                 "&named=bg:102030,cursor:ABCDEF,glow:ffffff",
                 {"background": "102030", "cursor": "abcdef"}, None),
                ("a link with a named colour that is none",
                 "v=1&name=bad&colors=" + colors + "&named=fg:12345",
                 None, "foreground")]:
            fresh.get("about:blank")
            load(fresh, url + "#" + fragment)
            if refused:
                note = page.note_of(fresh)
                check(refused in note and "RRGGBB" in note,
                      "%s is refused: %s" % (what, note))
                continue
            wait_note(fresh, "is loaded")
            shown = {k: v for k, v in shown_named(fresh).items() if v}
            check(shown == {k: "#" + v for k, v in named.items()},
                  "%s opens with them: %s" % (what, shown))
            stem = fragment.split("name=")[1].split("&")[0]
            theme = os.path.join(folder, stem + ".conf")
            levels = [list(bytes.fromhex(h)) for h in colors.split("-")]
            ansi = [levels[(c & 10) | ((c & 1) << 2) | ((c >> 2) & 1)]
                    for c in range(16)]
            open(theme, "w").write(
                "".join("color%d #%02x%02x%02x\n" % (c, *ansi[c])
                        for c in range(16)) +
                "".join("%s #%s\n" % (k, v) for k, v in named.items()))
            got = export_as(fresh, "kitty")
            wanted = subprocess.run([page.KLVT_CONVERT, theme, "--to",
                                     "kitty"], capture_output=True).stdout
            check(base64.b64decode(got) == wanted, "and its export is "
                  "klvt-convert's of the theme with them")
    finally:
        fresh.quit()


def main():
    downloads = page.fresh_folder("named-downloads")
    server = page.serve(page.PAGE)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        driver = page.start_chromium(downloads)
    except Exception as e:  # no display, no sandbox, no binary, ...
        print("Chromium cannot start here, skipped: %s" % str(e).strip()
              .splitlines()[0])
        return 77
    try:
        made = test_dropped_theme(driver, url)
        test_links(driver, url, made)
        test_endings(driver, url, downloads)
        errors = [entry["message"] for entry in driver.get_log("browser")
                  if entry["level"] == "SEVERE" and "favicon" not in
                  entry["message"]]
        check(not errors, "no errors in the console: %s" % errors[:3])
    finally:
        driver.quit()
        server.shutdown()
    return 1 if page.failures else 0


if __name__ == "__main__":
    sys.exit(main())
