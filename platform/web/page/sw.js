// The service worker: keeps one version of the page's files, all of them
// or none, so that the page opens without the network after a first
// visit. A new version is fetched whole beside the kept one while a page
// of the old runs, takes over only when that page has all it needs (it
// says so), and opens at the next visit: never a mix of two versions.
// The build writes the version (a digest of the files) and their names.
"use strict";

const Version = "@KLVT_SITE_VERSION@";
const Files = [@KLVT_SITE_FILES@];
// Caches are the origin's: each folder of KLVT on a host keeps its own.
const Prefix = "klvt " + self.registration.scope + " ";
const Kept = Prefix + Version;

self.addEventListener("install", e => {
  e.waitUntil(caches.open(Kept).then(cache => cache.addAll(
      Files.map(name => new Request(name, {cache: "reload"})))));
});

self.addEventListener("activate", e => {
  e.waitUntil(caches.keys().then(names => Promise.all(
      names.filter(name => name.startsWith(Prefix) && name !== Kept)
          .map(name => caches.delete(name)))));
});

self.addEventListener("message", e => {
  if (e.data === "take over")
    self.skipWaiting();
});

// The page (the folder itself, index.html or the folder with a fragment)
// and its files from the kept version; anything else from the network.
self.addEventListener("fetch", e => {
  const request = e.request;
  if (request.method !== "GET")
    return;
  const url = new URL(request.url);
  url.search = url.hash = "";
  if (request.mode === "navigate" && url.href === self.registration.scope)
    url.href += "index.html";
  e.respondWith(caches.open(Kept).then(cache => cache.match(url.href))
                    .then(kept => kept || fetch(request)));
});
