// The modelled DOS's current directory, /klvt in the module's file
// system, kept in IndexedDB between visits where the browser has it; a
// browser without it (a private window) keeps the files for the visit.
"use strict";

const Folder = "/klvt"; // main.cpp names it the machine's directory
// Dropped files larger than this are refused: no palette is near it, and
// reading a huge file would hold the page up.
const LargestDrop = 1 << 20;

// Mounts the folder and reads what earlier visits kept; resolves to true
// when the files are kept, false when they live for this visit only.
function MountFolder(m) {
  m.FS.mkdir(Folder);
  return new Promise(resolve => {
    let request;
    try {
      request = indexedDB.open("klvt-probe");
    } catch (e) {
      resolve(false);
      return;
    }
    request.onerror = () => resolve(false);
    request.onsuccess = () => {
      request.result.close();
      m.FS.mount(m.IDBFS, {}, Folder);
      m.FS.syncfs(true, error => resolve(!error));
    };
  });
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

function Offer(name, bytes, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}
