// How soon the site starts, side by side with a static copy of its page: the same markup and CSS,
// the start page's table written in, no script and no wasm: the floor a page of this content can
// reach. In one run, rounds interleaved (which side goes first alternates), each load in a fresh
// profile of Debian's Chromium, headless:
//   cold    navigation to the first frame that shows the start page's table
//   warm    the same on the second load (the site from its service worker, the copy from the host)
//   bytes   what the host sent for the first visit, until the service worker is in charge
//   LCP     Lighthouse's largest contentful paint on its phone profile (simulated throttling)
// and Lighthouse's performance scores, phone (from the first LCP rounds) and desktop, in three
// runs. A developer's program,
// not a test: after scripts/web.sh build,
//   node bench/web/start.mjs [--rounds 15] [--lighthouse-rounds 15] [--score-runs 3]
// (web/ and web/measure/ with their npm packages installed). PORTS=a,b,c sets the two hosts' ports
// and the first of Lighthouse's eight debugging ports (default 18510,18511,18512).
import { cp, mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));
const fromWeb = createRequire(join(root, 'web/package.json'));
const fromMeasure = createRequire(join(root, 'web/measure/package.json'));
const { chromium } = (await import(fromWeb.resolve('playwright-core'))).default;
const { default: lighthouse } = await import(fromMeasure.resolve('lighthouse'));
const chromeLauncher = await import(fromMeasure.resolve('chrome-launcher'));
const { startServer } = await import(join(root, 'web/serve.mjs'));

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const rounds = option('rounds', 15);
const lighthouseRounds = option('lighthouse-rounds', 15);
const scoreRuns = option('score-runs', 3);
const [sitePort, copyPort, debugPort] = (process.env.PORTS ?? '18510,18511,18512').split(',').map(Number);
const siteDir = process.env.ZENSOMAT_WEB_SITE ?? join(root, 'build/web/site');
const executablePath = process.env.ZENSOMAT_CHROMIUM ?? '/usr/bin/chromium';
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-default-apps', '--disable-domain-reliability', '--disable-quic',
  '--disable-gpu', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

// The copy: index.html without its scripts (and their preloads), every other file as it is, so
// that the CSS, the icons and the markup are the site's own.
async function staticCopy(folder) {
  await cp(siteDir, folder, { recursive: true });
  for (const name of await readdir(folder)) {
    if (/\.(js|wasm)$/.test(name)) await rm(join(folder, name));
  }
  const page = (await readFile(join(siteDir, 'index.html'), 'utf8'))
    .replace(/<script\b[^>]*><\/script>\n?/g, '')
    .replace(/<link rel="modulepreload"[^>]*>\n?/g, '');
  await writeFile(join(folder, 'index.html'), page);
}

async function size(folder) {
  let bytes = 0;
  for (const name of await readdir(folder)) bytes += (await stat(join(folder, name))).size;
  return bytes;
}

// A host that counts the bytes of the bodies it sends.
async function host(folder, port) {
  const server = await startServer(folder, port);
  const counted = { bytes: 0, requests: [] };
  server.on('request', (request, response) => {
    const end = response.end;
    response.end = function counting(body, ...rest) {
      counted.bytes += body?.length ?? 0;
      counted.requests.push(request.url);
      return end.call(this, body, ...rest);
    };
  });
  return { server, counted, url: `http://127.0.0.1:${server.address().port}/` };
}

// Notes the time of the first animation frame in which the start page's table shows its first
// grade: the frame that paints it.
function watchTable() {
  const look = () => {
    const cell = document.querySelector('#punktetabelle-rows td');
    if (cell?.textContent === '1' && cell.checkVisibility()) {
      window.firstTable = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  // And when the site's rules are there (the copy has none).
  new MutationObserver(() => {
    if (document.documentElement?.dataset.ready && window.rulesReady === undefined) window.rulesReady = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
}

async function firstTable(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.firstTable !== undefined, null, { timeout: 30000 });
  return page.evaluate(() => window.firstTable);
}

async function loads(side) {
  const profile = await mkdtemp(join(tmpdir(), 'zensomat-start-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, locale: 'de-DE', viewport: { width: 1280, height: 800 },
  });
  try {
    await context.addInitScript(watchTable);
    const page = context.pages()[0] ?? await context.newPage();
    side.counted.bytes = 0;
    side.counted.requests = [];
    const cold = await firstTable(page, side.url);
    if (side.worker) {
      // The first visit is over when the worker is in charge and has its release whole.
      await page.waitForSelector('html[data-ready="true"]', { state: 'attached', timeout: 30000 });
      side.ready.push(await page.evaluate(() => window.rulesReady));
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
        }
      });
    } else {
      await page.waitForLoadState('load');
    }
    await page.waitForTimeout(500);
    const bytes = side.counted.bytes;
    side.lastRequests = side.counted.requests.slice();
    const warm = await firstTable(page, side.url);
    return { cold, warm, bytes };
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

// Each run on the next of eight debugging ports, so that a Chromium still going away does not
// hold the next one's; a run that fails to start is tried again, twice at most.
let runs = 0;
async function lighthouseRun(url, formFactor, tries = 3) {
  try {
    return await lighthouseOnce(url, formFactor, debugPort + (runs++ % 8));
  } catch (error) {
    if (tries <= 1) throw error;
    process.stderr.write(`Lighthouse run failed, again: ${error.message}\n`);
    return lighthouseRun(url, formFactor, tries - 1);
  }
}

async function lighthouseOnce(url, formFactor, port) {
  const chrome = await chromeLauncher.launch({
    chromePath: executablePath, port,
    chromeFlags: ['--headless=new', ...args],
  });
  try {
    const settings = formFactor === 'desktop'
      ? { formFactor, throttlingMethod: 'provided',
          screenEmulation: { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false } }
      : { formFactor, throttlingMethod: 'simulate' };
    const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance'] }, { extends: 'lighthouse:default', settings });
    return { score: lhr.categories.performance.score * 100,
             lcp: lhr.audits['largest-contentful-paint'].numericValue };
  } finally {
    await chrome.kill();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ratio = (a, b) => (a / b).toFixed(2);

const siteSize = await size(siteDir);
const of = (side, key) => median(results[side].map((r) => r[key]));
function report() {
  console.log(`rounds: ${rounds}; medians, site vs static copy, ratio`);
  console.log(`cold first table  ${of('site', 'cold').toFixed(1)} ms vs ${of('copy', 'cold').toFixed(1)} ms  ${ratio(of('site', 'cold'), of('copy', 'cold'))}x`);
  console.log(`warm first table  ${of('site', 'warm').toFixed(1)} ms vs ${of('copy', 'warm').toFixed(1)} ms  ${ratio(of('site', 'warm'), of('copy', 'warm'))}x`);
  console.log(`first-visit bytes ${of('site', 'bytes')} for a site of ${siteSize}  ${ratio(of('site', 'bytes'), siteSize)}x (the copy's: ${of('copy', 'bytes')})`);
  console.log(`site's rules ready (the copy has none) ${median(site.ready).toFixed(1)} ms`);
  console.log(`first visit's requests to the site's host: ${site.lastRequests.join(' ')}`);
}

const copyDir = await mkdtemp(join(tmpdir(), 'zensomat-copy-'));
await staticCopy(copyDir);
const site = { name: 'site', ...(await host(siteDir, sitePort)), worker: true, ready: [] };
const copy = { name: 'copy', ...(await host(copyDir, copyPort)), worker: false, ready: [] };
const results = { site: [], copy: [] };
const lcp = { site: [], copy: [] };
const scores = { site: { mobile: [], desktop: [] }, copy: { mobile: [], desktop: [] } };
try {
  for (let round = 0; round < rounds; ++round) {
    for (const side of round % 2 ? [copy, site] : [site, copy]) results[side.name].push(await loads(side));
    process.stderr.write(`round ${round + 1}/${rounds}\n`);
  }
  report();
  for (let round = 0; round < lighthouseRounds; ++round) {
    for (const side of round % 2 ? [copy, site] : [site, copy]) {
      const run = await lighthouseRun(side.url, 'mobile');
      lcp[side.name].push(run.lcp);
      if (round < scoreRuns) scores[side.name].mobile.push(run.score);
    }
    process.stderr.write(`Lighthouse round ${round + 1}/${lighthouseRounds}\n`);
  }
  for (let run = 0; run < scoreRuns; ++run) {
    for (const side of [site, copy]) scores[side.name].desktop.push((await lighthouseRun(side.url, 'desktop')).score);
  }
} finally {
  site.server.close();
  copy.server.close();
  await rm(copyDir, { recursive: true, force: true });
}

console.log(`Lighthouse rounds: ${lighthouseRounds}`);
if (lighthouseRounds > 0) {
  console.log(`phone LCP         ${median(lcp.site).toFixed(0)} ms vs ${median(lcp.copy).toFixed(0)} ms  ${ratio(median(lcp.site), median(lcp.copy))}x`);
  console.log(`phone LCP, each run: site ${lcp.site.map(Math.round).join(' ')}, copy ${lcp.copy.map(Math.round).join(' ')}`);
}
console.log(`Lighthouse performance, phone: site ${scores.site.mobile.join(' ')}, copy ${scores.copy.mobile.join(' ')}`);
console.log(`Lighthouse performance, desktop: site ${scores.site.desktop.join(' ')}, copy ${scores.copy.desktop.join(' ')}`);
