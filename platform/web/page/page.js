// The page around the canvas: starts the program, draws its frames and
// the blink, hands it the keys, keeps its folder, exports the palette and
// runs the command line in a second instance of the same module.
"use strict";

// The VGA's 720 x 400 text mode refreshes at 28.322 MHz / (900 x 449) =
// 70.09 Hz; the attribute blink turns every 16 frames.
const BlinkMs = 16 * 1000 * 900 * 449 / 28322000;

const screen = document.getElementById("screen");
const context = screen.getContext("2d");
const note = document.getElementById("note");
const restart = document.getElementById("restart");
let pc = null;          // the desktop's module
let commands = null;    // the command line's module
let blinkShown = true;
let blinkTimer = 0;
let store = null;       // the folder's store in IndexedDB, where there is one
let kept = false;       // the folder lives in IndexedDB
let snapshot = {};      // the folder's files and when each was written
let lastDac = "";
const page = {firstFrame: 0, frames: 0, downloads: []};
window.klvtPage = page; // what the tests look at
page.module = () => pc;
page.blinkShown = () => blinkShown;
// Asleep until a key comes: what a test waits for after typing.
page.asleep = () => pc !== null && pc.wakeUp != null;

// Calls an export with texts as C strings. Not ccall: while the desktop
// sleeps, ccall takes every call for one that sleeps and hands back a
// promise.
function Call(m, name, ...args) {
  const held = [];
  const values = args.map(a => {
    if (a instanceof Uint8Array) { // bytes as they are, and a 0
      const at = m._malloc(a.length + 1);
      m.HEAPU8.set(a, at);
      m.HEAPU8[at + a.length] = 0;
      held.push(at);
      return at;
    }
    if (typeof a !== "string")
      return a;
    const size = m.lengthBytesUTF8(a) + 1, at = m._malloc(size);
    m.stringToUTF8(a, at, size);
    held.push(at);
    return at;
  });
  try {
    return m["_" + name](...values);
  } finally {
    held.forEach(at => m._free(at));
  }
}

function Say(text, error) {
  note.textContent = text;
  note.className = error ? "error" : "";
}

// A line for each file; the converter's reasons for refusing one (every
// format's, a paragraph long) fold under it.
function SayOfFiles(said) {
  note.textContent = "";
  note.className = said.some(s => s.error) ? "error" : "";
  for (const s of said) {
    const line = document.createElement("div");
    const at = s.text.indexOf(" knows (");
    if (s.error && at >= 0 && s.text.endsWith(")")) {
      const why = document.createElement("details");
      why.appendChild(document.createElement("summary")).textContent =
          s.text.slice(0, at + 6);
      why.append(s.text.slice(at + 8, -1));
      line.appendChild(why);
    } else {
      line.textContent = s.text;
    }
    note.appendChild(line);
  }
}

// The screen in both phases of the blink, drawn when the program shows a
// frame; the blink only swaps them.
let phases = [null, null];

function Rendered(shown) {
  const rgba = pc._KlvtFrame(shown ? 1 : 0);
  return new ImageData(
      new Uint8ClampedArray(pc.HEAPU8.buffer, rgba, 720 * 400 * 4).slice(),
      720, 400);
}

function Draw() {
  context.putImageData(phases[blinkShown ? 1 : 0], 0, 0);
  page.frames++;
  if (!page.firstFrame)
    page.firstFrame = performance.now();
}

// The screen at the largest whole number of device pixels a dot that
// fits beside the panels and above the note, every dot alike and sharp,
// and placed on whole device pixels. Where that leaves a dot smaller than
// SmallestDot CSS pixels (a phone's dense screen fits 720 dots in a third
// of its width) or no whole number fits, it fills its room, smoothed.
const SmallestDot = 0.6;
const NoteRoom = 80; // CSS pixels kept below the screen for the note

// The keys of a touch screen stand beside the screen on a short screen
// held sideways (page.css), under it elsewhere.
const KeysBeside =
    matchMedia("(orientation: landscape) and (max-height: 500px)");

function FitScreen() {
  const ratio = devicePixelRatio, frame = screen.parentElement;
  const pad = document.getElementById("keypad");
  const padWide = pad.hidden || !KeysBeside.matches ? 0 : pad.offsetWidth + 8;
  const padTall = pad.hidden || KeysBeside.matches ? 0 : pad.offsetHeight + 16;
  const wide = frame.parentElement.clientWidth - padWide;
  const tall = Math.max(window.innerHeight - NoteRoom - padTall, 100);
  const fit = Math.min(wide / 720, tall / 400); // CSS pixels a dot
  const whole = Math.floor(fit * ratio + 1e-6); // device pixels a dot
  const sharp = whole >= 1 && whole / ratio >= SmallestDot;
  const dot = sharp ? whole / ratio : fit;
  frame.style.width = 720 * dot + "px";
  frame.style.height = 400 * dot + "px";
  const at = frame.getBoundingClientRect();
  const off = v => (Math.round(v * ratio) - v * ratio) / ratio;
  screen.style.transform = "translate(" + off(at.left + scrollX) + "px, " +
                           off(at.top + scrollY) + "px) scale(" + dot + ")";
  screen.classList.toggle("shrunk", !sharp);
  page.dot = sharp ? whole : 0;
}

function Blink() {
  blinkShown = !blinkShown;
  Draw();
}

function ShowFrame() {
  const blinks = pc._KlvtBlinks() !== 0;
  phases[1] = Rendered(true);
  phases[0] = blinks ? Rendered(false) : phases[1];
  Draw();
  // The blink timer runs only while a cell blinks.
  if (blinks && !blinkTimer)
    blinkTimer = setInterval(Blink, BlinkMs);
  if (!blinks && blinkTimer) {
    clearInterval(blinkTimer);
    blinkTimer = 0;
    blinkShown = true;
  }
  if (pc._KlvtFilesTouched())
    FolderChanged(true);
  // The page's own Load of a picked colour keeps the palette the editor
  // holds, and its theme.
  if (pc._KlvtFileOpened() && !Passing.size)
    loadShown = false;
  if (!loadShown)
    loadShown = TakeLoadedTheme();
  const dac = DacBytes(pc).join(",");
  if (dac !== lastDac) {
    lastDac = dac;
    ShowColors();
    ShowExport();
  }
  FollowPaletteName();
  ShowLink();
}

// Whether the editor's last Load has been shown, and its theme taken.
let loadShown = true;

// The program sleeps until the keyboard does something: wake it.
function Wake() {
  const wakeUp = pc.wakeUp;
  pc.wakeUp = null;
  if (wakeUp)
    wakeUp();
}

// Alt on the page: "up"; "pending", down on the page but not yet on the
// PC, since an Alt that only leads to another window (Alt+Tab) must not
// open the menu; "down", the PC's too. A pending Alt reaches the PC as a
// tap when it is let go, or as held when a key comes with it.
let alt = "up";

function OnKeyDown(e) {
  const out = LeavesScreen(e);
  if (out) {
    e.preventDefault();
    LeaveScreen(out);
    return;
  }
  // Keys typed once KLVT has ended are the browser's: on DOS they would go
  // to the prompt, and kept in the buffer they would act at the next start.
  if (!pc._KlvtRunning() || !PageTakes(e))
    return;
  e.preventDefault();
  const k = KeyWord(e);
  if (k.alt)
    AltDown(); // and the held key's repeats
  else
    TypeKey(k);
}

function AltDown() {
  if (alt === "up")
    alt = "pending";
}

// A key as KeyWord gives it: {word}, {tap} or {breaks}; a pending Alt
// goes down first, so that the program sees it held with the key.
function TypeKey(k) {
  if (!pc._KlvtRunning())
    return;
  loadShown = true; // a Load not seen by now failed
  if (alt === "pending") {
    alt = "down";
    pc._KlvtAlt(1);
    Wake();
  }
  if (k.tap) {
    pc._KlvtAlt(1);
    pc._KlvtAlt(0);
  } else if (k.breaks) {
    pc._KlvtBreak();
  } else {
    pc._KlvtKey(k.word);
  }
  Wake();
}

// The browser opens its menu on the release of Alt or F10.
function OnKeyUp(e) {
  if (e.key === "F10")
    e.preventDefault();
  if (e.key !== "Alt" && e.key !== "AltGraph")
    return;
  e.preventDefault();
  AltUp();
}

function AltUp() {
  if (alt === "pending" && pc._KlvtRunning()) {
    pc._KlvtAlt(1); // down and up at once: the PC's keyboard makes a tap
    pc._KlvtAlt(0);
    Wake();
  }
  if (alt === "down")
    ReleaseAlt();
  alt = "up";
}

// A key let go while the page had no focus never comes as keyup: an Alt
// the PC has not seen is forgotten, one it has is let go.
function LoseAlt() {
  if (alt === "down")
    ReleaseAlt();
  alt = "up";
}

function ReleaseAlt() {
  alt = "up";
  pc._KlvtAlt(0);
  Wake();
}

// The way out of the screen: the next (or the one before) of the page's
// controls that take the focus.
function LeaveScreen(direction) {
  const all = [...document.querySelectorAll(
      "a[href], button, input, select, textarea, [tabindex]")].filter(
      el => el.tabIndex >= 0 && !el.disabled && el.getClientRects().length);
  const at = all.indexOf(screen);
  const to = all[at + direction];
  LoseAlt();
  if (to)
    to.focus();
  else
    screen.blur();
}

function StartDesktop() {
  restart.hidden = true;
  Say(StartNote(), !kept);
  pc.ccall("KlvtStart", null, ["string"], [""], {async: true});
}

// What to do on the device in use; and, before all, that nothing is kept.
function StartNote() {
  if (!kept)
    return "This browser keeps no files (no IndexedDB here): the folder " +
           "lives for this visit only.";
  if (document.body.classList.contains("touch"))
    return "Tap the PC's keys by the screen: Alt opens the menu, the arrows " +
           "move, \u2328 brings up your keyboard for names and values. A " +
           "tap on a menu's title opens it, on an item runs it, on a " +
           "colour of the list picks it.";
  return "Click the screen and type: Alt (or F10) opens the menu; F6 or " +
         "Shift+Tab leaves the screen, Tab or a click comes back.";
}

function Ended(code) {
  Say(code === 0 ? "KLVT has ended; the colours stay, as on DOS."
                 : "KLVT ended with exit code " + code + ".", code !== 0);
  restart.hidden = false;
  restart.focus();
}

// ---- the folder

// What this page removed from the folder, for the store to drop too:
// name -> when.
let gone = {};

function FolderChanged(offerSaved) {
  const now = FolderFiles(pc), times = FolderTimes(pc);
  const held = new Set(Object.keys(now).map(SameName));
  for (const name of Object.keys(snapshot))
    if (name !== "." && name !== ".." && !held.has(SameName(name))) {
      gone[name] = Date.now();
      KeepTheme(name, null, null);
    }
  if (offerSaved)
    for (const name of SavedSince(snapshot, times)) {
      Offer(name, now[name], "application/octet-stream");
      page.downloads.push(name);
      ThemeSaved(name, now[name]);
    }
  snapshot = times;
  ListFiles(now);
  if (kept)
    KeepInStore(true);
}

// One keeping at a time; the other pages of KLVT in this browser hear of
// each, and take in what it wrote.
let keeping = Promise.resolve();
const others = new BroadcastChannel("klvt-folder");
others.onmessage = () => {
  if (kept)
    KeepInStore(false);
};

function KeepInStore(tellOthers) {
  keeping = keeping.then(() => {
    const went = gone;
    gone = {};
    return KeepFolder(pc, store, went);
  }).then(changed => {
    // Another page's files are not this page's Saves, nor are the ones it
    // removed this page's removals.
    const times = FolderTimes(pc);
    for (const name of changed)
      if (name in times)
        snapshot[name] = times[name];
      else
        delete snapshot[name];
    if (changed.length)
      ListFiles(FolderFiles(pc));
    if (tellOthers)
      others.postMessage("kept");
  }, error => Say("The browser did not keep the folder: " + error, true));
}

function ListFiles(files) {
  const list = document.getElementById("files");
  list.textContent = "";
  for (const name of Object.keys(files).sort()) {
    const item = document.createElement("li");
    const link = document.createElement("a");
    link.href = "#";
    link.textContent = name;
    link.title = "Download " + name;
    link.onclick = e => {
      e.preventDefault();
      Offer(name, files[name], "application/octet-stream");
    };
    item.appendChild(link);
    item.append(" (" + files[name].length + " bytes) ");
    const remove = document.createElement("button");
    remove.textContent = "Delete";
    remove.className = "delete";
    remove.title = "Delete " + name + " from the folder";
    remove.setAttribute("aria-label", "Delete " + name);
    remove.onclick = () => DeleteFile(name);
    item.appendChild(remove);
    list.appendChild(item);
  }
}

// Gone from the folder, from the store and from the other pages; what
// the editor shows stays, as on DOS after a DEL.
function DeleteFile(name) {
  if (!confirm("Delete " + name + " from the editor's folder?"))
    return;
  try {
    pc.FS.unlink(Folder + "/" + name);
  } catch (e) { // another page deleted it meanwhile
  }
  FolderChanged(false);
}

// Whether the files outlast the visit. A private window's IndexedDB is
// dropped when the window closes, and the browser does not say that a
// window is private; it does say when it keeps the page's storage for
// good, which it never does in a private window.
async function SayHowKept() {
  const said = document.getElementById("kept");
  let lasting = false;
  try {
    lasting = kept && await navigator.storage.persisted();
  } catch (e) { // no StorageManager: nothing is said for good
  }
  said.className = kept ? "" : "error";
  said.textContent =
      !kept ? "The editor's folder, for this visit only: this browser " +
              "keeps no files."
      : lasting ? "The editor's folder, kept in this browser."
      : "The editor's folder, kept in this browser (in a private window " +
        "only until it closes: Download what you want to keep).";
}

// A name the editor's Load prompt takes and DOS finds: eight characters
// at most, each one that a key types (code page 437) and that DOS keeps
// in a name, not a blank (which it leaves out), a dot (a second one ends
// the name), a folder's sign or one of its own signs; any other becomes
// "_". One DOS still takes no file of (a device's, as the modelled DOS
// says) gets a "_" before it.
function LoadableStem(stem) {
  const typed = [...stem].slice(0, 8).map(
      c => CharacterCode(c) >= 0 && !' ./\\",;=[]|<>:*?'.includes(c) ? c
                                                                   : "_");
  const name = typed.join("");
  if (name && !Call(pc, "KlvtDosTakes", name + ".pl"))
    return "_" + [...name].slice(0, 7).join("");
  return name || "palette";
}

// Takes one file into the folder; resolves to what the page says of it:
// {text} or {text, error: true}, and for a .pl the stem it was kept as.
// A .pl file comes with the theme of a link (or null).
async function TakeFile(file, linked = null) {
  const base = file.name.replace(/^.*[\\/]/, "");
  if (file.size > LargestDrop)
    return {text: base + ": " + file.size + " bytes is no palette; nothing " +
                  "taken", error: true};
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (/\.pl$/i.test(base)) {
    // The editor's Load takes it by its name, with its bytes as they are.
    const kept = Place(LoadableStem(base.slice(0, -3)), () => bytes, linked);
    if (kept.error)
      return {text: base + ": " + kept.error, error: true};
    return {text: base + " is in the folder as " + kept.file + ": Load it " +
                  "as " + kept.file.slice(0, -3) + ".",
            stem: kept.file.slice(0, -3)};
  }
  const at = pc._malloc(bytes.length || 1);
  pc.HEAPU8.set(bytes, at);
  const result = pc.UTF8ToString(
      Call(pc, "KlvtReadTheme", base, at, bytes.length));
  pc._free(at);
  if (result[0] === "!")
    return {text: base + ": " + result.slice(1), error: true};
  const read = JSON.parse(result.slice(1));
  // Its .pl holds its name: the file's stem, or the one it is kept under.
  const pl = Uint8Array.from(read.pl.match(/../g), h => parseInt(h, 16));
  const colours = pl.subarray(pl.indexOf(0x40));
  const kept = Place(read.stem, stem => Uint8Array.from(
                         [...stem].map(c => c.charCodeAt(0)).concat(
                             [...colours])),
                     {named: read.named, ansi: read.ansi, title: read.title});
  if (kept.error)
    return {text: base + ": " + kept.error, error: true};
  const name = kept.stem;
  const more = read.notes.length ? " (" + read.notes.join("; ") + ")" : "";
  if (await LoadForUser(name))
    return {text: base + " read as " + read.format + " and loaded as " +
                  name + more};
  return {text: base + " read as " + read.format + ", kept as " + name +
                ".pl: Load it as " + name + "." + more};
}

// A palette into the folder under the first of stem, stem_2 to stem_9
// (the stem cut to keep eight letters) that no other palette has, in any
// capitals: a file of the same bytes is that palette again, and stays as
// it is, unless another theme is kept beside it. bytesOf gives the file
// for a stem (a theme's .pl holds its name), theme what is kept beside it
// (null: nothing, and the file's own stays). Returns {file, stem} or
// {error}.
function Place(first, bytesOf, theme) {
  const files = FolderFiles(pc);
  const there = stem => FileNamed(pc, stem + ".pl");
  const keptAt = stem => KeptTheme(there(stem), files[there(stem)]);
  const taken = stem => there(stem) &&
                        !(SameBytes(files[there(stem)], bytesOf(stem)) &&
                          (!keptAt(stem) || SameTheme(keptAt(stem), theme)));
  let stem = first;
  for (let n = 2; n <= 9 && taken(stem); n++)
    stem = [...first].slice(0, 6).join("") + "_" + n;
  if (taken(stem))
    return {error: "nine palettes of that name are in the folder already " +
                   "(up to " + stem + ".pl); nothing taken"};
  const file = there(stem) || stem + ".pl", bytes = bytesOf(stem);
  const own = theme && "title" in theme ? Object.assign(Copied(theme), {stem})
                                        : theme;
  if (there(stem)) {
    // The same sixteen with nothing beside them take the theme's.
    if (own && !keptAt(stem))
      KeepTheme(file, bytes, own);
    return {file, stem};
  }
  pc.FS.writeFile(Folder + "/" + file, bytes);
  KeepTheme(file, bytes, own);
  FolderChanged(false);
  return {file, stem};
}

// ---- a dropped theme, loaded as the user would load it

// The chooser or the bar editor waits for a key: no menu, prompt,
// question, field, full-screen display or colour pick is open, so Alt,
// the Palette menu's first item and a name mean Load.
function EditorAtRest() {
  if (!page.asleep() || !pc._KlvtCursorParked())
    return false;
  const rows = pc.UTF8ToString(pc._KlvtScreenText()).split("\n");
  // Row 4 is empty on the desktop; a pull-down shows its first item there.
  const row4 = [...rows[3] || ""].slice(1, 79).join("");
  return rows.length > 20 &&
         rows[1].includes(" Palette       Color       Options       Help ") &&
         row4.trim() === "" && !/\[(COPY|SWAP|TEXT)\]/.test(rows[20]);
}

function Pause(ms) {
  return new Promise(done => setTimeout(done, ms));
}

// One step typed for the user, then the wait until the program has taken
// it and sleeps again.
async function TypeForUser(step) {
  step();
  Wake();
  for (let waited = 0; waited < 3000; waited += 20) {
    await Pause(20);
    if (page.asleep())
      return true;
  }
  return false;
}

// Alt opens the Palette menu on the item it remembers; Up five times is its
// first, Load, whatever that was.
async function LoadForUser(name) {
  if (!EditorAtRest())
    return false;
  const key = word => () => pc._KlvtKey(word);
  const steps = [() => { pc._KlvtAlt(1); pc._KlvtAlt(0); }];
  for (let i = 0; i < 5; i++)
    steps.push(key(ExtendedKeys.ArrowUp));
  steps.push(key(ExtendedKeys.Enter));
  for (const c of name) {
    const word = TypedWord(c);
    if (!word)
      return false;
    steps.push(key(word));
  }
  steps.push(key(ExtendedKeys.Enter));
  for (const step of steps)
    if (!await TypeForUser(step))
      return false;
  return true;
}

// Each file's line in the note; one the browser cannot read (a folder, a
// file gone meanwhile) is said so, and the others are still taken.
function TakeFiles(files) {
  (async () => {
    const said = [];
    for (const file of files) {
      try {
        said.push(await TakeFile(file));
      } catch (e) {
        said.push({text: file.name + ": the browser could not read it (" +
                         e.message + "); nothing taken", error: true});
      }
      SayOfFiles(said);
    }
    screen.focus();
  })();
}

// ---- the link

// The fragment this page last wrote into its address; null until the
// link the page was opened with has been taken.
let shownLink = null;
let linkName = [];

// After every change the address holds the palette, without a new entry
// in the history for each.
function ShowLink() {
  if (shownLink === null)
    return;
  linkName = EditorPaletteName() || linkName;
  const fragment = LinkOf(linkName, DacColors(),
                         heldTheme ? heldTheme.named : {});
  if (fragment === shownLink)
    return;
  shownLink = fragment;
  history.replaceState(null, "", "#" + fragment);
  document.getElementById("link").value = location.href;
}

// A link's palette goes into the folder and into the editor as a dropped
// theme does (kept under its name, Loaded for the user), and the note
// says so.
async function OpenLink(fragment) {
  const got = ReadLink(fragment);
  if (!got)
    return;
  if (got.error) {
    Say("The page's address holds no palette it reads: " + got.error + ".",
        true);
    return;
  }
  const text = String.fromCharCode(...got.name.map(
      b => b < 128 ? b : Cp437High.codePointAt(b - 128)));
  const file = text && text !== "<noname>" ? text : "link";
  const taken = await TakeFile(new File(
      [Uint8Array.from([...got.name, 0x40, ...got.colors.flat()])],
      file + ".pl"), Object.keys(got.named).length ? {named: got.named} : null);
  if (taken.error) {
    Say("The link's palette: " + taken.text, true);
    return;
  }
  for (let waited = 0; !EditorAtRest() && waited < 3000; waited += 20)
    await Pause(20);
  Say(await LoadForUser(taken.stem)
          ? "The link's palette " + (text || "(with no name)") + " is " +
            "loaded, and kept in the folder as " + taken.stem + ".pl."
          : "The link's palette is in the folder as " + taken.stem +
            ".pl: Load it as " + taken.stem + ".");
}

async function TakeLinks(opened) {
  await OpenLink(opened);
  shownLink = "";
  ShowLink();
  addEventListener("hashchange", () => {
    if (location.hash.slice(1) !== shownLink)
      OpenLink(location.hash);
  });
}

// ---- out: every format klvt-convert writes

function DacBytes(m) {
  const at = m._KlvtDac();
  return Array.from(m.HEAPU8.subarray(at, at + 256 * 3));
}

// The palette in the format chosen: {bytes} or {error}.
// A palette's name as Save writes it: code page 437 bytes, up to the "@"
// that ends it; null when it holds a character that cannot be in one.
function NameBytes(name) {
  const codes = [...name].map(CharacterCode);
  if (codes.some(c => c < 0 || c === 0x40))
    return null;
  return Uint8Array.from(codes);
}

function Exported() {
  const format = document.getElementById("format").value;
  const name = document.getElementById("name").value;
  const bytes = NameBytes(name);
  if (!bytes)
    return {error: "A palette's name is made of code page 437's " +
                   "characters, and an \"@\" ends it in the file: \"" +
                   name + "\" cannot be one."};
  const at = Call(pc, "KlvtExport", format, bytes,
                  HeldExtras(nameTyped ? null : name));
  const result = pc.HEAPU8.slice(at, at + pc._KlvtResultSize());
  if (result[0] === 0x21) // "!"
    return {error: new TextDecoder().decode(result.subarray(1))};
  return {bytes: result.subarray(1)};
}

function ShowExport() {
  const out = document.getElementById("export");
  const result = Exported();
  page.export = result;
  out.className = result.error ? "error" : "";
  if (result.error)
    out.value = result.error;
  else if (document.getElementById("format").value === "pl")
    out.value = Array.from(result.bytes, b => b.toString(16).padStart(2, "0"))
                    .join(" "); // bytes, not text: Download keeps them
  else
    out.value = new TextDecoder().decode(result.bytes);
  ShowNamed();
}

// The export takes the editor's palette name as it changes (a Load, a
// Save), until the user types one of their own; "<noname>" is "klvt".
let nameTyped = false, lastName = null;

function FollowPaletteName() {
  const bytes = EditorPaletteName();
  if (!bytes || nameTyped)
    return;
  const text = String.fromCharCode(...bytes.map(
      b => b < 128 ? b : Cp437High.codePointAt(b - 128)));
  if (text === lastName)
    return;
  lastName = text;
  document.getElementById("name").value = text === "<noname>" ? "klvt" : text;
  ShowExport();
}

// Each format's ending, as klvt-convert's table gives it.
const formatEndings = {};

// A file name as the format's files are usually named.
function ExportFileName() {
  const format = document.getElementById("format").value;
  const name = document.getElementById("name").value || "klvt";
  return format === "pl" ? name + ".pl"
                         : name + "-" + format + formatEndings[format];
}

// The browser's clipboard is there only for pages it takes as secure
// (https, 127.0.0.1); elsewhere the text is selected and copied the old way.
async function CopyFrom(out) {
  const said = document.getElementById("copied");
  let copied = false;
  try {
    await navigator.clipboard.writeText(out.value);
    copied = true;
  } catch (e) {
    out.select();
    copied = document.execCommand("copy");
  }
  said.textContent = copied ? "copied" : "select the text and copy it";
  said.className = copied ? "" : "error";
  setTimeout(() => { said.textContent = ""; }, 3000);
}

function FillFormats() {
  const select = document.getElementById("format");
  const reads = document.getElementById("reads");
  for (const line of pc.UTF8ToString(pc._KlvtFormats()).split("\n")) {
    if (!line)
      continue;
    const [name, written, ending, about] = line.split("\t");
    formatEndings[name] = ending;
    const item = document.createElement("li");
    item.textContent = name + (ending ? " (" + ending + ")" : "") + ": " +
                       about + (written === "w" ? "" : " (import only)");
    reads.appendChild(item);
    if (written !== "w")
      continue;
    const option = document.createElement("option");
    option.value = option.textContent = name;
    option.title = about;
    select.appendChild(option);
  }
  select.value = "kitty"; // text to read at a glance; pl is bytes
  select.onchange = ShowExport;
  document.getElementById("name").oninput = () => {
    nameTyped = true;
    ShowExport();
  };
  document.getElementById("copy").onclick = () =>
      CopyFrom(document.getElementById("export"));
  document.getElementById("copy-link").onclick = () =>
      CopyFrom(document.getElementById("link"));
  document.getElementById("download").onclick = () => {
    const result = Exported();
    if (result.bytes)
      Offer(ExportFileName(), result.bytes, "application/octet-stream");
  };
}

// ---- the command line, on a machine of its own with the same DAC

async function RunCommand(line) {
  const output = document.getElementById("command-output");
  if (!line) {
    output.textContent = "KLVT without arguments is the desktop: it runs " +
                         "in the screen beside.";
    return;
  }
  if (!commands)
    commands = await KlvtModule({showFrame() {}, ended() {}, instantiateWasm,
                                 preRun: [m => m.FS.mkdir(Folder)]});
  const from = pc._KlvtDac(), to = commands._KlvtDac();
  commands.HEAPU8.set(pc.HEAPU8.subarray(from, from + 768), to);
  commands._KlvtClearScreen();
  await commands.ccall("KlvtStart", null, ["string"], [line], {async: true});
  // The colours it set are the VGA's: the desktop shows them at once.
  pc.HEAPU8.set(commands.HEAPU8.subarray(to, to + 768), pc._KlvtDac());
  // default and n r g b print nothing, as on DOS; an empty box would look
  // as if nothing had run.
  output.textContent = commands.UTF8ToString(commands._KlvtScreenText()) ||
                       "(KLVT " + line + " printed nothing)";
  ShowFrame();
}

// ---- start

// What keeps the page from starting, said with how to mend it; the
// panels beside, which need the module too, are switched off with it.
function CannotStart(text) {
  Say(text, true);
  for (const control of document.querySelectorAll(
           "aside input, aside select, aside button, aside textarea"))
    control.disabled = true;
  document.body.classList.add("dead");
}

const HowToServe = "Serve its folder with a web server and open that: " +
                   "./dev web in KLVT's sources, or python3 -m http.server " +
                   "in the folder, then http://127.0.0.1:8000/.";

// The module's code, fetched and compiled once for both instances (the
// desktop's and the command line's), so that they are always one version.
let wasm = null;

async function FetchModule() {
  if (location.protocol === "file:")
    throw new Error("This page was opened as a file, and browsers run " +
                    "its program only from a web server. " + HowToServe);
  if (typeof KlvtModule === "undefined")
    throw new Error("klvt.js, the program, did not load: the folder " +
                    "lacks it, or the server did not hand it over.");
  let response;
  try {
    response = await fetch("klvt.wasm");
  } catch (e) {
    throw new Error("klvt.wasm, the program's code, could not be " +
                    "fetched (" + e.message + "): the server cannot be " +
                    "reached. Once the page has been open, it opens " +
                    "without the network too.");
  }
  if (!response.ok)
    throw new Error("klvt.wasm, the program's code, could not be " +
                    "fetched: the server said " + response.status + " " +
                    response.statusText + ". It belongs in the folder " +
                    "beside index.html.");
  try {
    return /^application\/wasm/.test(response.headers.get("Content-Type"))
               ? await WebAssembly.compileStreaming(response)
               : await WebAssembly.compile(await response.arrayBuffer());
  } catch (e) {
    throw new Error("klvt.wasm is not the program's code (" + e.message +
                    "): the server gave something else under its name.");
  }
}

function instantiateWasm(imports, done) {
  WebAssembly.instantiate(wasm, imports)
      .then(instance => done(instance, wasm));
  return {};
}

// Offline after the first visit: the service worker keeps this version.
// A newer one it has fetched meanwhile takes over now that this page has
// its module, and opens at the next visit.
function KeepOffline() {
  if (!("serviceWorker" in navigator))
    return;
  const takeOver = worker => worker && worker.postMessage("take over");
  navigator.serviceWorker.register("sw.js").then(registration => {
    takeOver(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed")
          takeOver(worker);
      });
    });
  }, () => {}); // no worker (a private window may refuse it): online only
}

async function Start() {
  const opened = location.hash; // before the page writes its own
  wasm = await FetchModule();
  pc = await KlvtModule({showFrame: ShowFrame, ended: Ended,
                         instantiateWasm});
  store = await MountFolder(pc);
  kept = store !== null;
  await OpenThemes();
  if (kept)
    await KeepFolder(pc, store).catch(() => { kept = false; });
  snapshot = FolderTimes(pc);
  ListFiles(FolderFiles(pc));
  SayHowKept();
  FillFormats();
  MakeSwatches();
  MakeNamedSwatches();
  screen.addEventListener("keydown", OnKeyDown);
  screen.addEventListener("keyup", OnKeyUp);
  screen.addEventListener("blur", LoseAlt);
  window.addEventListener("blur", LoseAlt); // Alt+Tab to another window
  document.addEventListener("visibilitychange", LoseAlt);
  screen.addEventListener("mousedown", () => screen.focus());
  screen.addEventListener("pointerup", OnScreenTap);
  MakePad();
  restart.onclick = () => { StartDesktop(); screen.focus(); };
  document.getElementById("choose").onchange = e => {
    TakeFiles([...e.target.files]);
    // The browser tells of a change only: the same file chosen again
    // (after it was edited) would be nothing.
    e.target.value = "";
  };
  document.addEventListener("dragover", e => {
    e.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () =>
      document.body.classList.remove("dragging"));
  document.addEventListener("drop", e => {
    e.preventDefault();
    document.body.classList.remove("dragging");
    TakeFiles(e.dataTransfer.files);
  });
  document.getElementById("command-form").onsubmit = e => {
    e.preventDefault();
    RunCommand(document.getElementById("command").value.trim());
  };
  screen.focus();
  StartDesktop();
  KeepOffline();
  TakeLinks(opened);
}

new ResizeObserver(FitScreen).observe(screen.parentElement.parentElement);
window.addEventListener("resize", FitScreen); // a zoom changes the ratio
Start().catch(e => CannotStart(e.message || "KLVT could not start: " + e));
