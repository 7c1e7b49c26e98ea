// The site as a whole on Debian's Chromium: installable, offline after the first visit, no other
// origin, nothing stored but the service worker's cache, no violations in an axe scan, and every
// page readable at a phone's and a desktop's size, light and dark.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { desktop, launch, launchProfile, openSite, phone, serve } from './browser.mjs';
import { tableFor, typeInto } from './kit.mjs';

const require = createRequire(import.meta.url);
const axePath = require.resolve('axe-core/axe.min.js');
const shotDir = fileURLToPath(new URL('../../build/web/shots/', import.meta.url));
const pages = ['Zensomat', 'Punktetabelle', 'Durchschnitt', 'Info'];
const sizes = { phone, desktop };

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serve();
  await mkdir(shotDir, { recursive: true });
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// Every page used once, so that every file and every computation has been asked for.
async function useEveryPage(page) {
  await typeInto(page, 'Maximale Punktzahl in Test', '50');
  await page.keyboard.press('Enter');
  await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
  await typeInto(page, 'Menge an Punkte die du hast', '38');
  await typeInto(page, 'Maximale Punktzahl in Test', '40');
  await page.locator('#zensomat-berechnen').click();
  await page.getByRole('button', { name: 'Durchschnitt', exact: true }).click();
  await page.locator('[data-box="durchschnitt-2"]').getByRole('button', { name: 'Erhöhen' }).click();
  await page.getByRole('button', { name: 'Info', exact: true }).click();
}

describe('site', () => {
  it('asks no other origin for anything', async () => {
    const { context, page, problems } = await openSite(browser, site.url, phone);
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
    await useEveryPage(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(requests.length > 0);
    const origin = new URL(site.url).origin;
    assert.deepEqual(requests.filter((url) => new URL(url).origin !== origin), []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('works offline after the first visit, with the server gone too', async () => {
    const own = await serve();
    const context = await browser.newContext({ locale: 'de-DE', ...phone });
    const page = await context.newPage();
    await page.goto(own.url);
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.server.close();
    own.server.closeAllConnections?.();
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    await typeInto(page, 'Maximale Punktzahl in Test', '50');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.locator('#punktetabelle-rows td:nth-child(2)').allTextContents(),
      tableFor('50').punkte);
    await context.close();
  });

  it('fetches the rules once on a first visit, and the offline cache takes what the page fetched', async () => {
    const own = await serve();
    const fetched = [];
    own.server.prependListener('request', (request) => fetched.push(new URL(request.url, own.url).pathname));
    const rules = () => fetched.filter((path) => path === '/zensomat.wasm').length;
    for (const serviceWorkers of ['block', 'allow']) {
      fetched.length = 0;
      const context = await browser.newContext({ locale: 'de-DE', ...phone, serviceWorkers });
      const page = await context.newPage();
      const warnings = [];
      page.on('console', (message) => { if (message.type() !== 'log') warnings.push(message.text()); });
      await page.goto(own.url);
      await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
      if (serviceWorkers === 'block') {
        assert.equal(rules(), 1, fetched.join(' '));
        assert.deepEqual(warnings, ['Service Worker registration blocked by Playwright']);
      } else {
        await page.evaluate(() => navigator.serviceWorker.ready);
        assert.equal(rules(), 1, fetched.join(' '));
        const twice = fetched.filter((path, i) => fetched.indexOf(path) !== i);
        assert.deepEqual(twice, [], fetched.join(' '));
        assert.deepEqual(warnings, []);
      }
      await context.close();
    }
    own.server.close();
  });

  it('stores nothing but the service worker\'s cache', async () => {
    const { context, page } = await openSite(browser, site.url, phone);
    await useEveryPage(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
      caches: (await caches.keys()).map((name) => name.replace(/-[0-9a-f]+$/, '')),
    }));
    assert.deepEqual(stored, { cookie: '', local: 0, session: 0, databases: 0, caches: ['zensomat'] });
    assert.deepEqual((await context.cookies()).length, 0);
    await context.close();
  });

  it('allows no inline script and has none', async () => {
    const { context, page } = await openSite(browser, site.url);
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*|http/);
    const inline = await page.evaluate(() => ({
      scripts: [...document.scripts].filter((script) => !script.src).length,
      handlers: [...document.querySelectorAll('*')].filter((element) =>
        [...element.attributes].some((attribute) => attribute.name.startsWith('on'))).length,
    }));
    assert.deepEqual(inline, { scripts: 0, handlers: 0 });
    // A script slipped in as text does not run.
    const ran = await page.evaluate(() => new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', () => resolve('blocked'), { once: true });
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true';
      document.body.append(script);
      setTimeout(() => resolve(window.inlineRan ? 'ran' : 'blocked'), 500);
    }));
    assert.equal(ran, 'blocked');
    await context.close();
  });

  it('is installable, with the desktop\'s name and icon', async () => {
    // Chromium installs nothing from an incognito window, so this one has a profile of its own.
    const profile = await mkdtemp(join(tmpdir(), 'zensomat-profile-'));
    const context = await launchProfile(profile);
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await context.newCDPSession(page);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Zensomat');
    assert.ok(parsed.icons.some((icon) => icon.src === 'zensomat.svg'));
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await context.close();
    await rm(profile, { recursive: true, force: true });
  });
});

// What a pupil sees when the page cannot start: every visible text and button.
async function seen(page) {
  return page.evaluate(() => ({
    texts: [...document.querySelectorAll('p')].filter((p) => p.checkVisibility()).map((p) => p.textContent),
    buttons: [...document.querySelectorAll('button')].filter((b) => b.checkVisibility()).map((b) => b.textContent),
  }));
}

describe('failure', () => {
  const said = [
    'Zensomat konnte nicht starten, weil ein Teil der Seite nicht richtig geladen wurde.',
    'Prüfe deine Internetverbindung und lade die Seite dann neu.',
  ];
  const bodies = {
    missing: null,
    truncated: (wasm) => wasm.subarray(0, wasm.length >> 1),
    empty: () => Buffer.alloc(0),
  };
  for (const [name, body] of Object.entries(bodies)) {
    it(`says what happened and what to do when the rules are ${name}, and the button reloads`, async () => {
      const context = await browser.newContext({ locale: 'de-DE', ...phone });
      let asked = 0;
      await context.route('**/zensomat.wasm', async (route) => {
        asked += 1;
        if (!body) return route.fulfill({ status: 404, contentType: 'text/plain', body: 'Not found\n' });
        const wasm = (await route.fetch()).body();
        return route.fulfill({ status: 200, contentType: 'application/wasm', body: body(await wasm) });
      });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(site.url);
      await page.getByRole('alert').waitFor();
      assert.deepEqual(await seen(page), { texts: said, buttons: ['Neu laden'] });
      assert.deepEqual(errors, []);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
      // The one button left does what it says.
      const before = asked;
      await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Neu laden' }).click()]);
      await page.getByRole('alert').waitFor();
      assert.ok(asked > before, `${asked} after ${before}`);
      await context.close();
    });
  }

  it('starts when the browser names its language in a form Intl refuses', async () => {
    // WebKitGTK started under the C locale says "C".
    const context = await browser.newContext({ ...phone });
    await context.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C' });
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['C'] });
    });
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached', timeout: 10000 });
    assert.equal(await page.evaluate(() => navigator.language), 'C');
    assert.equal(await page.getByRole('alert').count(), 0);
    await context.close();
  });

  it('says that it needs JavaScript when JavaScript is off, with no button', async () => {
    const context = await browser.newContext({ locale: 'de-DE', ...phone, javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(site.url);
    assert.deepEqual(await seen(page), {
      texts: ['Zensomat braucht JavaScript. Schalte JavaScript in deinem Browser ein und lade die Seite dann neu.'],
      buttons: [],
    });
    await context.close();
  });
});

// The contrast of every text on its nearest painted background, and whether anything sticks out
// sideways; computed in the page from what the browser lays out.
function measure() {
  const parse = (colour) => colour.match(/[\d.]+/g).map(Number);
  const luminance = ([r, g, b]) => {
    const linear = (c) => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const background = (element) => {
    for (let e = element; e; e = e.parentElement) {
      const colour = parse(getComputedStyle(e).backgroundColor);
      if (colour.length < 4 || colour[3] > 0) return colour;
    }
    return parse(getComputedStyle(document.documentElement).backgroundColor);
  };
  const worst = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element.checkVisibility() || element.closest('.visually-hidden')) continue;
    const a = luminance(parse(getComputedStyle(element).color));
    const b = luminance(background(element));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5) worst.push(`${node.textContent.trim()}: ${ratio.toFixed(2)}`);
  }
  for (const input of document.querySelectorAll('input')) {
    if (!input.checkVisibility()) continue;
    const a = luminance(parse(getComputedStyle(input).color));
    const b = luminance(background(input));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5) worst.push(`${input.id}: ${ratio.toFixed(2)}`);
  }
  const small = [...document.querySelectorAll('button')].filter((b) => b.checkVisibility())
    .map((b) => b.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length;
  return {
    lowContrast: worst,
    overflow: document.documentElement.scrollWidth > window.innerWidth,
    smallButtons: small,
    background: getComputedStyle(document.body).backgroundColor,
  };
}

describe('looks', () => {
  const backgrounds = { light: 'rgb(239, 239, 239)', dark: 'rgb(43, 45, 48)' };
  for (const [sizeName, size] of Object.entries(sizes)) {
    for (const scheme of ['light', 'dark']) {
      it(`every page at the ${sizeName}'s size, ${scheme}: readable, no violations for axe`, async () => {
        const { context, page } = await openSite(browser, site.url, { ...size, colorScheme: scheme, bypassCSP: true });
        await useEveryPage(page);
        await page.addScriptTag({ path: axePath });
        for (const name of pages) {
          await page.getByRole('button', { name, exact: true }).click();
          const looks = await page.evaluate(measure);
          assert.deepEqual(looks, { lowContrast: [], overflow: false, smallButtons: 0, background: backgrounds[scheme] }, name);
          const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
          assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [], name);
          await page.screenshot({ path: `${shotDir}${name}-${sizeName}-${scheme}.png`, fullPage: true });
        }
        await context.close();
      });
    }
  }
});
