// The served page keeps a copy of itself for play offline: where it is served over http(s)
// with a manifest that names its service worker (the served folder's index.html), it
// registers that worker once the page has loaded, after the first board. The single file,
// opened from the disk or served alone, has no such link and registers nothing.
// A new version put on the server is fetched by the browser in the background (at a load,
// and here again whenever the page comes back into view, as an installed app does from the
// background); its worker takes over at once (service-worker.js). The page open then is
// still the version it was loaded as: a notice says a new one has come, with a button that
// loads it, the game kept in the tab over the reload (kept-game.js).
export function keepOfflineCopy({announce}) {
  const manifest = document.querySelector('link[rel="manifest"][data-service-worker]');
  if (!manifest || !/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) {
    return;
  }
  const workers = navigator.serviceWorker;
  // The worker this page came from; with none (its first load), the first to take over.
  let loadedFrom = workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (loadedFrom) showNewVersion(announce);
    loadedFrom = workers.controller;
  });
  const register = () => {
    workers.register(manifest.dataset.serviceWorker).then(
      (registration) => {
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState === 'visible') registration.update().catch(() => {});
        });
      },
      (error) => {
        console.warn(`No copy for play offline: ${error.message}`);
      },
    );
  };
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, {once: true});
}

function showNewVersion(announce) {
  const notice = document.getElementById('update');
  if (!notice.hidden) return;
  notice.hidden = false;
  document.getElementById('update-reload').addEventListener('click', () => location.reload());
  announce(document.getElementById('update-text').textContent);
}
