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

self.addEventListener('install', (event) => {
  // The page registers the worker only once it has loaded everything it
  // needs, so the new files may take over at once.
  // Each file is asked of the server again (an unchanged one answers 304),
  // so that no older copy in the browser's HTTP cache joins a new build.
  const requests = kFiles.map((name) => new Request(name, { cache: 'no-cache' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files first; what this build does not hold goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
