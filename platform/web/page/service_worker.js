// Keeps the page's files for a visit without the network. The build writes
// its own id and file list in here (stamp_service_worker.cmake), so every
// new build is a new worker with a cache of its own: it takes all of its
// files at once, then drops the caches of older builds, and a page is only
// ever served the files of one build.
'use strict';

const kBuild = '@ZOZEZ_BUILD@';
const kFiles = [@ZOZEZ_FILES@];
const kCachePrefix = 'zozez-';
const kCache = kCachePrefix + kBuild;
const kTakeOver = 'take-over';  // page.js sends it

self.addEventListener('install', (event) => {
  // Each file is asked of the server again (an unchanged one answers 304),
  // so that no older copy in the browser's HTTP cache joins a new build.
  const requests = kFiles.map((name) => new Request(name, { cache: 'no-cache' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)));
});

// A first worker takes over at once. A newer build's waits until a page of
// the older one has all its files (page.js asks then), so that no page ever
// mixes the files of two builds.
self.addEventListener('message', (event) => {
  if (event.data === kTakeOver) self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files first; what this build does not hold goes to the network.
// Looked up without opening the cache, which would make it anew once a newer
// build's worker has deleted it.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { cacheName: kCache, ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
