// Measures the built site on Debian's Chromium: Lighthouse's scores (performance, accessibility,
// best practices, and its app category with whether it installs; version 11, the last with it), the site's whole size as sent plainly, with gzip and
// with brotli, and the time from navigation to the first computed points table, cold and from the
// service worker's cache. A developer's tool: `npm run measure` here, after scripts/web.sh build.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { launch, serve, siteDir } from '../tests/browser.mjs';

const chromium = process.env.ZENSOMAT_CHROMIUM ?? '/usr/bin/chromium';
const flags = ['--headless=new', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic', '--disable-gpu',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

async function sizes() {
  let plain = 0; let gzip = 0; let brotli = 0;
  for (const name of await readdir(siteDir)) {
    const body = await readFile(join(siteDir, name));
    plain += body.length;
    gzip += gzipSync(body, { level: 9 }).length;
    brotli += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return { plain, gzip, brotli };
}

async function scores(url, formFactor) {
  const chrome = await chromeLauncher.launch({ chromePath: chromium, chromeFlags: flags });
  try {
    const settings = formFactor === 'desktop'
      ? { formFactor, screenEmulation: { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false },
          throttlingMethod: 'provided' }
      : { formFactor, throttlingMethod: 'simulate' };
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'pwa'] }, { extends: 'lighthouse:default', settings });
    const { categories, audits } = result.lhr;
    return {
      performance: categories.performance.score * 100,
      accessibility: categories.accessibility.score * 100,
      bestPractices: categories['best-practices'].score * 100,
      pwa: Math.round(categories.pwa.score * 100),
      installable: audits['installable-manifest'].score === 1,
      firstContentfulPaint: audits['first-contentful-paint'].displayValue,
      largestContentfulPaint: audits['largest-contentful-paint'].displayValue,
      totalBlockingTime: audits['total-blocking-time'].displayValue,
    };
  } finally {
    await chrome.kill();
  }
}

// From navigation start until the table for 50 stands, typed as soon as the page is ready.
async function timeToTable(browser, url, runs) {
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const cold = []; const cached = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ locale: 'de-DE' });
    const page = await context.newPage();
    for (const into of [cold, cached]) {
      await page.goto(url);
      await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
      into.push(await page.evaluate(() => {
        const box = document.getElementById('punktetabelle-maximum');
        box.value = '50';
        box.dispatchEvent(new Event('input'));
        box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
        if (document.querySelector('#punktetabelle-rows td:nth-child(2)').textContent !== '50  bis  48') {
          throw new Error('no table');
        }
        return performance.now();
      }));
      await page.evaluate(() => navigator.serviceWorker.ready);
    }
    await context.close();
  }
  return { coldMs: median(cold), cachedMs: median(cached), runs };
}

const { server, url } = await serve();
try {
  console.log('site size (bytes):', await sizes());
  const browser = await launch();
  console.log('time to the first computed table (median):', await timeToTable(browser, url, 9));
  await browser.close();
  console.log('Lighthouse, phone:', await scores(url, 'mobile'));
  console.log('Lighthouse, desktop:', await scores(url, 'desktop'));
} finally {
  server.close();
}
