// Keeps this build of the game so that a later visit starts with no network. The cache is named
// after the build: a new build is fetched whole on its first visit and the old one dropped.
"use strict";
const cacheName = "gambit-run-@GAMBIT_BUILD_VERSION@";
const files = ["./", "index.html", "gambit-run.js", "gambit-run.wasm", "gambit-run.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache (the page's query, ?level=3 and the like, names the
// same page); anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
