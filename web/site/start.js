// Starts the pages' script once the page, as the build wrote it, has been painted: the page needs
// nothing of the script to be seen, and what the script loads (its modules, the rules) would
// otherwise share the network with the first paint. Every module goes by this release's address,
// as this one came.
const search = new URL(import.meta.url).search;
const modules = ['app.js', 'rules.js', 'numberbox.js', 'pages.js', 'release.js'];

let started = false;
function start() {
  if (started) return;
  started = true;
  for (const name of modules) {
    const link = document.createElement('link');
    link.rel = 'modulepreload';
    link.href = `${name}${search}`;
    document.head.append(link);
  }
  import(`./app.js${search}`);
}

// A page loaded out of sight paints nothing: it starts at once. Otherwise once the first paint is
// on the screen, as the browser reports it: a frame callback runs before that frame is shown, and
// what it asks for would still be ahead of the paint. Where paints are not reported, after the
// first frame.
const paints = globalThis.PerformanceObserver?.supportedEntryTypes?.includes('paint');
if (document.visibilityState === 'hidden') {
  start();
} else if (paints) {
  const observer = new PerformanceObserver((list) => {
    if (list.getEntriesByName('first-contentful-paint').length === 0) return;
    observer.disconnect();
    start();
  });
  observer.observe({ type: 'paint', buffered: true });
  // A browser that reports some paints but not this one still starts.
  setTimeout(start, 1000);
} else {
  requestAnimationFrame(() => setTimeout(start));
}
document.addEventListener('visibilitychange', start, { once: true });
