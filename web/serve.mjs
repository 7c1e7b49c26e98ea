// Serves a built site folder on 127.0.0.1 for a local look and for the browser tests, as a
// static host would: the files as they are, read from the folder at each request, with their
// types and the site's security headers.
//   node web/serve.mjs SITE_DIR [PORT]     (PORT 0 picks a free one; the address goes to stdout)
// The tests play other hosts with the options: another Cache-Control for every file, and
// `before(path)`, awaited before a file is read, to hold a response back; `frameAncestors` lets
// the WebKit tests frame the site at widths its window cannot take.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import process from 'node:process';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export function startServer(siteDir, port = 0, { cacheControl = 'no-cache', before, frameAncestors = "'none'" } = {}) {
  const root = resolve(siteDir);
  const server = createServer(async (request, response) => {
    const headers = {
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      'Cache-Control': cacheControl,
    };
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      await before?.(path);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      const type = types[extname(file)] ?? 'application/octet-stream';
      if (type.startsWith('text/html')) headers['Content-Security-Policy'] = `frame-ancestors ${frameAncestors}`;
      response.writeHead(200, { ...headers, 'Content-Type': type, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('Not found\n');
    }
  });
  return new Promise((resolvePromise) => {
    server.listen(port, '127.0.0.1', () => resolvePromise(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [siteDir, port] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await startServer(siteDir, Number(port ?? 8080));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
