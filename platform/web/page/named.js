// A theme's colours besides the sixteen (background, foreground, cursor,
// ...), and the preview's background and text in them: the DAC has no room for them and a .pl file holds the sixteen
// only, so the page keeps them beside the palette's file, in a store of
// their own in IndexedDB (by the file's name in any capitals, with the
// file's bytes they go with: a file of other bytes under that name has
// none). They go with the palette the editor holds from its Load of that
// file on, through every change, into its next Save, which keeps them
// beside the file it writes; the export and the link carry them, and the
// list beside the swatches shows them and takes changes.
"use strict";

// As klvt-convert names them (NamedColorNames), with the link's names.
const NamedKeys = [
  {name: "background", link: "bg"},
  {name: "foreground", link: "fg"},
  {name: "cursor", link: "cursor"},
  {name: "cursor text", link: "cursor-text"},
  {name: "selection background", link: "sel-bg"},
  {name: "selection foreground", link: "sel-fg"},
  {name: "bold", link: "bold"},
];

// A theme: {named: {name: "rrggbb"}}, and where it came from a theme
// file, ansi (its sixteen as "rrggbb", ANSI order, standing for the DAC's
// colours while those are their top six bits), title (its own name) and
// stem (the palette name the title goes with).
// The kept ones: SameName(file) -> {file, pl: the file's bytes, theme}.
let themes = {};
let heldTheme = null; // the editor's palette's, or null
let themeStore = null;
const ThemeTable = "themes";
const themePages = new BroadcastChannel("klvt-themes");

// The store's database beside the folder's; null (kept for the visit
// only) where the browser has no IndexedDB.
async function OpenThemes() {
  try {
    const request = indexedDB.open("/klvt-themes", 1);
    request.onupgradeneeded = () =>
        request.result.createObjectStore(ThemeTable);
    themeStore = await Done(request);
    await ReadThemes();
  } catch (e) {
    themeStore = null;
  }
  themePages.onmessage = () => ReadThemes().then(ShowNamed);
}

async function ReadThemes() {
  if (!themeStore)
    return;
  const table = themeStore.transaction(ThemeTable).objectStore(ThemeTable);
  const [keys, values] = await Promise.all(
      [Done(table.getAllKeys()), Done(table.getAll())]);
  themes = {};
  keys.forEach((key, i) => { themes[key] = values[i]; });
}

// Kept, or (theme null) no longer kept, for the file; told to the other
// pages once the store has it.
function KeepTheme(file, pl, theme) {
  const key = SameName(file);
  if (theme)
    themes[key] = {file, pl, theme: Copied(theme)};
  else if (!(key in themes))
    return;
  else
    delete themes[key];
  if (!themeStore)
    return;
  const writing = themeStore.transaction(ThemeTable, "readwrite");
  const table = writing.objectStore(ThemeTable);
  if (theme)
    table.put(themes[key], key);
  else
    table.delete(key);
  writing.oncomplete = () => themePages.postMessage("kept");
}

// The theme kept beside the file whose bytes are these, or null.
function KeptTheme(file, bytes) {
  const kept = file && themes[SameName(file)];
  return kept && SameBytes(kept.pl, bytes) ? kept.theme : null;
}

function Copied(theme) {
  return JSON.parse(JSON.stringify(theme));
}

// Whether a kept theme is the one coming: every part the coming one
// gives is the same (a .pl or a link brings no ansi and no title).
function SameTheme(kept, coming) {
  if (!coming)
    return true;
  if (!kept)
    return false;
  const named = t => NamedKeys.map(k => t.named[k.name] || "").join();
  return named(kept) === named(coming) &&
         ["ansi", "title"].every(part => !(part in coming) ||
                                 JSON.stringify(kept[part]) ===
                                     JSON.stringify(coming[part]));
}

// Code page 437 bytes as text.
function NameText(bytes) {
  return String.fromCharCode(...bytes.map(
      b => b < 128 ? b : Cp437High.codePointAt(b - 128)));
}

// The program loaded a file: the palette the editor holds is now that
// file's, and so is its theme. Found as the folder's file of the bytes
// Save would write now (one with a theme first); where none is (a Load
// that failed, or not yet shown), nothing changes.
function TakeLoadedTheme() {
  const name = EditorPaletteName();
  if (!name)
    return false;
  const state = Uint8Array.from([...name, 0x40, ...DacColors().flat()]);
  const files = FolderFiles(pc);
  const same = Object.keys(files).filter(n => SameBytes(files[n], state));
  if (!same.length)
    return false;
  const kept = same.map(n => KeptTheme(n, files[n])).find(Boolean);
  heldTheme = kept ? Copied(kept) : null;
  ThemeChanged();
  return true;
}

// A Save wrote the file: the editor's palette's theme is kept beside it;
// its title only under the name it goes with.
function ThemeSaved(file, bytes) {
  if (!heldTheme) {
    KeepTheme(file, bytes, null);
    return;
  }
  const theme = Copied(heldTheme);
  const name = NameText([...bytes.subarray(0, bytes.indexOf(0x40))]);
  if (theme.stem !== name) {
    delete theme.title;
    delete theme.stem;
  }
  KeepTheme(file, bytes, theme);
}

// What the export and the contrast table take (export.cpp's Give), JSON;
// the title only while the export's name is the one it goes with.
function HeldExtras(exportName) {
  if (!heldTheme)
    return "";
  const extras = {named: heldTheme.named};
  if (heldTheme.ansi)
    extras.ansi = heldTheme.ansi;
  if (heldTheme.title && exportName === heldTheme.stem)
    extras.title = heldTheme.title;
  return JSON.stringify(extras);
}

// ---- beside the swatches

function MakeNamedSwatches() {
  const list = document.getElementById("named");
  for (const key of NamedKeys) {
    const row = document.createElement("li");
    const label = document.createElement("span");
    label.className = "label";
    label.textContent = key.name;
    const picker = document.createElement("input");
    picker.type = "color";
    picker.setAttribute("aria-label", key.name);
    const field = document.createElement("input");
    field.className = "hex";
    field.size = 7;
    field.maxLength = 7;
    field.spellcheck = false;
    field.placeholder = "its own";
    field.setAttribute("aria-label", key.name + " in hex");
    const clear = document.createElement("button");
    clear.textContent = "\u00d7";
    clear.title = "leave the " + key.name + " out: the terminal keeps its own";
    clear.setAttribute("aria-label", "leave out the " + key.name);
    picker.addEventListener("change", () => SetNamed(key, picker.value));
    field.addEventListener("change", () => SetNamed(key, field.value));
    field.addEventListener("keydown", e => {
      if (e.key === "Enter")
        SetNamed(key, field.value);
    });
    clear.onclick = () => SetNamed(key, "");
    row.append(label, picker, field, clear);
    list.appendChild(row);
  }
}

// A colour typed or picked, as it is (the DAC never holds it); an empty
// field leaves it out.
function SetNamed(key, text) {
  const said = document.getElementById("named-said");
  const rgb = text.trim() ? ParseHex(text) : [];
  if (!rgb) {
    said.textContent = "\"" + text + "\" is no colour: #rrggbb, rrggbb " +
                       "or #rgb; empty leaves the " + key.name + " out";
    said.className = "error";
    return;
  }
  heldTheme = heldTheme || {named: {}};
  if (rgb.length)
    heldTheme.named[key.name] = Hex(rgb).slice(1);
  else
    delete heldTheme.named[key.name];
  said.textContent = rgb.length ? "The " + key.name + " is " + Hex(rgb) + "."
                                : "The " + key.name + " is left out.";
  said.className = "";
  ThemeChanged();
}

// Where a named colour is left out, its picker starts from what the DOS
// screen shows there (text in colour 7 on colour 0), as a format that
// must have it is written.
function ShowNamed() {
  const colors = DacColors();
  const dos = c => Hex(colors[c].map(Level8));
  const rows = document.getElementById("named").children;
  if (!rows.length)
    return;
  NamedKeys.forEach((key, i) => {
    const [, picker, field, clear] = rows[i].children;
    const hex = heldTheme && heldTheme.named[key.name];
    const light = ["foreground", "cursor", "selection background", "bold"]
                      .includes(key.name);
    rows[i].classList.toggle("unset", !hex);
    picker.value = hex ? "#" + hex : dos(light ? 7 : 0);
    if (document.activeElement !== field)
      field.value = hex ? "#" + hex : "";
    clear.disabled = !hex;
  });
  const preview = document.getElementById("preview").style;
  for (const [name, part] of [["background", "--bg"], ["foreground", "--fg"]])
    if (heldTheme && heldTheme.named[name])
      preview.setProperty(part, "#" + heldTheme.named[name]);
    else
      preview.removeProperty(part);
  const title = document.getElementById("theme-title");
  const shown = heldTheme && heldTheme.title &&
                document.getElementById("name").value === heldTheme.stem;
  title.hidden = !shown;
  if (shown)
    title.textContent = "The theme's own name, " + heldTheme.title +
                        ", goes into the export while its name is " +
                        heldTheme.stem + ".";
}

function ThemeChanged() {
  ShowNamed();
  ShowColors();
  ShowExport();
  ShowLink();
}
