// Keeps the whole site in the browser's cache, so the game starts without the network after
// the first visit. The site build fills in the version and the file list.
'use strict';
var kVersion = '@VERSION@';
var kFiles = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kVersion).then(function (cache) {
    return cache.addAll(kFiles);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== kVersion; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kVersion).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (found) {
      return found || fetch(event.request);
    });
  }));
});
