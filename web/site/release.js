// The worker that keeps the site for offline use, and the one line that says a newer release is
// ready. This page stays on the release it started with; a reload shows the new one.
const own = document.querySelector('meta[name="zensomat-release"]')?.content;

function askRelease(worker) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data);
    worker.postMessage('release', [channel.port2]);
  });
}

function showNotice() {
  if (document.querySelector('.update')) return;
  const notice = document.createElement('div');
  notice.className = 'update';
  notice.setAttribute('role', 'status');
  document.getElementById('pages').prepend(notice);
  // Filled after it is in place, so that a screen reader reads it out.
  requestAnimationFrame(() => {
    const text = document.createElement('span');
    text.textContent = 'Eine neue Version ist bereit.';
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = 'Neu laden';
    reload.addEventListener('click', () => window.location.reload());
    notice.append(text, ' ', reload);
  });
}

export function watchReleases() {
  if (!('serviceWorker' in navigator)) return;
  const container = navigator.serviceWorker;
  const check = async () => {
    const newest = container.controller && await askRelease(container.controller);
    if (newest && newest !== own) showNotice();
  };
  container.addEventListener('controllerchange', check);
  const started = container.controller !== null;
  container.register(new URL('sw.js', import.meta.url), { scope: './', updateViaCache: 'none' })
    .then((registration) => {
      // A new worker is installed once its release is whole in the cache.
      const follow = (worker) => worker?.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'activated') check();
      });
      follow(registration.installing);
      registration.addEventListener('updatefound', () => follow(registration.installing));
      check();
      // A page that started from the cache asks the host for a newer release at once.
      if (started) registration.update().catch(() => {});
    })
    .catch(() => {});
}
