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

// A page loaded out of sight paints nothing: it starts at once.
if (document.visibilityState === 'hidden') start();
else requestAnimationFrame(() => setTimeout(start));
document.addEventListener('visibilitychange', start, { once: true });
