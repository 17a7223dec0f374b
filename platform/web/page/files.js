// The modelled DOS's current directory, /klvt in the module's file
// system, kept in IndexedDB between visits where the browser has it; a
// browser without it keeps the files for the visit.
"use strict";

const Folder = "/klvt"; // main.cpp names it the machine's directory
// Dropped files larger than this are refused: no palette is near it, and
// reading a huge file would hold the page up.
const LargestDrop = 1 << 20;

// The store: the IndexedDB database named after the folder, laid out as
// emscripten's IDBFS lays it out (table FILE_DATA, an entry per path with
// its bytes, mode and time), which earlier versions of the page kept the
// folder in. IDBFS makes the store a copy of one page's folder, dropping
// what it lacks, so that a Save in a second tab dropped the first tab's
// files; here each file is written on its own, and a file that a page
// removed (a Save under the same name in other capitals, a Delete) leaves
// an entry that says when it went, {timestamp, gone: true}, so that the
// other pages drop it too instead of writing it back.
const StoreVersion = 21; // IDBFS's
const StoreTable = "FILE_DATA";

function Done(request) {
  return new Promise((done, failed) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => failed(request.error);
  });
}

// Makes the folder and opens the store; resolves to the store, or null
// where the browser keeps nothing (no IndexedDB).
async function MountFolder(m) {
  m.FS.mkdir(Folder);
  try {
    const request = indexedDB.open(Folder, StoreVersion);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(StoreTable))
        request.result.createObjectStore(StoreTable)
            .createIndex("timestamp", "timestamp", {unique: false});
    };
    return await Done(request);
  } catch (e) {
    return null;
  }
}

// DOS takes capitals and small letters alike (the modelled DOS compares
// ASCII letters only): one file of a name, whatever its case.
function SameName(name) {
  return name.replace(/[a-z]/g, c => c.toUpperCase());
}

// The folder's file of that name in any capitals, or undefined.
function FileNamed(m, name) {
  const wanted = SameName(name);
  return m.FS.readdir(Folder).find(
      n => SameName(n) === wanted && m.FS.isFile(m.FS.stat(Folder + "/" + n)
                                                     .mode));
}

// Makes the folder and the store agree, name by name (in any capitals):
// the newest of the folder's file, the store's files and the store's
// word that the file went wins; gone is what this page removed since
// (name -> when). Resolves to the names that came into the folder or
// left it.
async function KeepFolder(m, store, gone = {}) {
  const reading = store.transaction(StoreTable).objectStore(StoreTable);
  const [paths, entries] = await Promise.all(
      [Done(reading.getAllKeys()), Done(reading.getAll())]);
  const names = {}; // SameName -> what each side holds
  const named = name => names[SameName(name)] ||
                        (names[SameName(name)] = {stored: []});
  paths.forEach((path, i) => {
    const name = path.slice(Folder.length + 1), entry = entries[i];
    if (!path.startsWith(Folder + "/") || name.includes("/") ||
        (!entry.gone && !m.FS.isFile(entry.mode)))
      return;
    named(name).stored.push({name, entry, time: entry.timestamp.getTime()});
  });
  for (const name of Object.keys(FolderFiles(m)))
    named(name).ours = {name,
                        time: m.FS.stat(Folder + "/" + name).mtime.getTime()};
  for (const [name, time] of Object.entries(gone))
    if (!named(name).ours)
      named(name).went = {name, time};
  const writing = store.transaction(StoreTable, "readwrite");
  const table = writing.objectStore(StoreTable);
  const changed = [];
  for (const side of Object.values(names))
    changed.push(...KeepName(m, table, side));
  await new Promise((done, failed) => {
    writing.oncomplete = done;
    writing.onerror = writing.onabort = () => failed(writing.error);
  });
  return changed;
}

// One name: the newest wins; at the same time a file wins over the word
// that one went, and the folder's file over the store's.
function KeepName(m, table, side) {
  const files = side.stored.filter(s => !s.entry.gone);
  const newest = [side.ours, ...files].filter(Boolean).sort(
      (a, b) => b.time - a.time)[0];
  const went = [side.went, ...side.stored.filter(s => s.entry.gone)]
                   .filter(Boolean).sort((a, b) => b.time - a.time)[0];
  const changed = [];
  const path = name => Folder + "/" + name;
  const goneSince = time => ({timestamp: new Date(time), gone: true});
  if (!newest || (went && went.time > newest.time)) {
    if (side.ours) {
      m.FS.unlink(path(side.ours.name));
      changed.push(side.ours.name);
    }
    for (const s of files)
      table.put(goneSince(went.time), path(s.name));
    if (side.went && !side.stored.some(s => s.name === side.went.name))
      table.put(goneSince(went.time), path(side.went.name));
    return changed;
  }
  if (newest !== side.ours) {
    if (side.ours)
      m.FS.unlink(path(side.ours.name));
    m.FS.writeFile(path(newest.name), newest.entry.contents);
    m.FS.utime(path(newest.name), newest.time, newest.time);
    changed.push(newest.name);
  } else if (!files.some(s => s.name === newest.name &&
                              s.time >= newest.time)) {
    const stat = m.FS.stat(path(newest.name));
    table.put({timestamp: stat.mtime, mode: stat.mode,
               contents: m.FS.readFile(path(newest.name))},
              path(newest.name));
  }
  // The same file under other capitals, kept by an earlier Save, went.
  for (const s of side.stored)
    if (s.name !== newest.name && !(s.entry.gone && s.time >= newest.time))
      table.put(goneSince(newest.time), path(s.name));
  return changed;
}

// Files the page puts into the folder only for the program to read at
// once (a picked colour's Load), never listed or kept.
const Passing = new Set();

// The folder's files: name -> bytes (Uint8Array).
function FolderFiles(m) {
  const files = {};
  for (const name of m.FS.readdir(Folder)) {
    const path = Folder + "/" + name;
    if (Passing.has(name))
      continue;
    if (m.FS.isFile(m.FS.stat(path).mode))
      files[name] = m.FS.readFile(path);
  }
  return files;
}

function SameBytes(a, b) {
  if (!a || !b || a.length !== b.length)
    return false;
  for (let i = 0; i < a.length; i++)
    if (a[i] !== b[i])
      return false;
  return true;
}

// When each file was last written: a Save of the same bytes again is a
// Save too.
function FolderTimes(m) {
  const times = {};
  for (const name of m.FS.readdir(Folder))
    if (!Passing.has(name))
      times[name] = m.FS.stat(Folder + "/" + name).mtime.getTime();
  return times;
}

// The .pl files written since the snapshot.
function SavedSince(before, now) {
  return Object.keys(now).filter(
      name => /\.pl$/i.test(name) && before[name] !== now[name]);
}

// The name a download gets. Chromium drops leading dots (and with them
// the whole ".pl" of a palette with no name, or the ".pl" of one named
// "."), and makes a leading blank and a control character "_": the page
// puts a "_" before a leading dot or blank and makes a control character
// "_" first, so that every download keeps its .pl, in every browser.
function DownloadName(name) {
  return name.replace(/^[. ]/, "_$&").replace(/[\x00-\x1f\x7f]/g, "_");
}

function Offer(name, bytes, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = DownloadName(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}
