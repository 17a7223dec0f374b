// The modelled DOS's current directory, /klvt in the module's file
// system, kept in IndexedDB between visits where the browser has it; a
// browser without it (a private window) keeps the files for the visit.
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
// files; here each file is written on its own and none is ever removed.
const StoreVersion = 21; // IDBFS's
const StoreTable = "FILE_DATA";

function Done(request) {
  return new Promise((done, failed) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => failed(request.error);
  });
}

// Makes the folder and opens the store; resolves to the store, or null
// where the browser keeps nothing (no IndexedDB, a private window).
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

// Takes in the files that the store holds newer than the folder (another
// page's Saves, earlier visits), then writes into the store those the
// folder holds newer; resolves to the names of the files that came in.
async function KeepFolder(m, store) {
  const reading = store.transaction(StoreTable).objectStore(StoreTable);
  const [paths, entries] = await Promise.all(
      [Done(reading.getAllKeys()), Done(reading.getAll())]);
  const ours = FolderTimes(m), stored = {}, came = [];
  paths.forEach((path, i) => {
    const name = path.slice(Folder.length + 1), entry = entries[i];
    if (!path.startsWith(Folder + "/") || name.includes("/") ||
        !m.FS.isFile(entry.mode))
      return;
    const time = stored[name] = entry.timestamp.getTime();
    if (ours[name] >= time)
      return;
    m.FS.writeFile(path, entry.contents);
    m.FS.utime(path, time, time);
    came.push(name);
  });
  const writing = store.transaction(StoreTable, "readwrite");
  const table = writing.objectStore(StoreTable);
  for (const [name, bytes] of Object.entries(FolderFiles(m))) {
    const path = Folder + "/" + name, stat = m.FS.stat(path);
    if (!(stored[name] >= stat.mtime.getTime()))
      table.put({timestamp: stat.mtime, mode: stat.mode, contents: bytes},
                path);
  }
  await new Promise((done, failed) => {
    writing.oncomplete = done;
    writing.onerror = writing.onabort = () => failed(writing.error);
  });
  return came;
}

// The folder's files: name -> bytes (Uint8Array).
function FolderFiles(m) {
  const files = {};
  for (const name of m.FS.readdir(Folder)) {
    const path = Folder + "/" + name;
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
