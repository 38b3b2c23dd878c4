// The served page's copy of itself, for play offline. The build puts kBuild before this:
// the files of the folder to keep ({files}, relative to this script) and the build's version
// ({version}, a hash of them). At install every file goes into a cache of that version,
// fetched afresh from the server (not from the browser's HTTP cache, which could hold an
// older build's); once this worker is active the caches of older builds of the same folder
// are dropped. The files are answered from the cache first, the network only for anything
// else; a navigation in the folder gets the page. The page is one file with everything
// inline but its WebAssembly (ishioki.wasm, kept with it and compiled once as the page
// opens), so a new worker can take over at once: a page already open needs nothing more.
const kCachePrefix = `ishioki ${self.registration.scope} `;
const kCacheName = `${kCachePrefix}${kBuild.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCacheName);
      await cache.addAll(kBuild.files.map((file) => new Request(file, {cache: 'reload'})));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(kCachePrefix) && name !== kCacheName) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const {request} = event;
  if (request.method !== 'GET') return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCacheName);
      const kept =
        (await cache.match(request, {ignoreSearch: true})) ||
        (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
      return kept || fetch(request);
    })(),
  );
});
