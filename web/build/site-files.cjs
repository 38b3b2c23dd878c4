// The files of the served folder beside its page (index.html): the program's WebAssembly,
// the web app manifest, the service worker and the icons, named here once for the build's
// scripts.
'use strict';
module.exports = {
  program: 'ishioki.wasm',
  manifest: 'manifest.webmanifest',
  serviceWorker: 'service-worker.js',
  icons: [
    {file: 'icon-192.png', size: 192, purpose: 'any'},
    {file: 'icon-512.png', size: 512, purpose: 'any'},
    {file: 'icon-maskable-192.png', size: 192, purpose: 'maskable'},
    {file: 'icon-maskable-512.png', size: 512, purpose: 'maskable'},
  ],
};
