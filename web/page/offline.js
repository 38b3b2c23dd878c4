// The served page keeps a copy of itself for play offline: where it is served over http(s)
// with a manifest that names its service worker (the served folder's index.html), it
// registers that worker once the page has loaded, after the first board. The single file,
// opened from the disk or served alone, has no such link and registers nothing.
export function keepOfflineCopy() {
  const manifest = document.querySelector('link[rel="manifest"][data-service-worker]');
  if (!manifest || !/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) {
    return;
  }
  const register = () => {
    navigator.serviceWorker.register(manifest.dataset.serviceWorker).catch((error) => {
      console.warn(`No copy for play offline: ${error.message}`);
    });
  };
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, {once: true});
}
