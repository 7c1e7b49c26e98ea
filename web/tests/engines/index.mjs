// One small driver interface for the three engines the site must work in: Debian's Chromium through
// Playwright, Firefox ESR through puppeteer-core's WebDriver BiDi, and WebKitGTK's MiniBrowser
// through WebKitWebDriver. The scenarios are written once against it; what an engine cannot do
// launchEngine.cannot(name, what) gives the reason of, and the scenario is skipped with it.
//   browser = await launchEngine(name, { fontSize, dark })
//   page = await browser.newPage({ width, height })
//   (dark: prefers-color-scheme dark; fontSize: the browser's default font size in px)
//   page.goto(url), reload(), evaluate(fn, arg), waitFor(fn, arg), click(target), press(key),
//   type(text), resize(width, height), screenshot(path), close()
// A target is { role, name, within } (within: a CSS selector), found as a user finds it.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { setTimeout as sleep } from 'node:timers/promises';
import { startServer } from '../../serve.mjs';
import { startDriver } from './webdriver.mjs';
import { siteDir } from '../browser.mjs';

export const engines = ['chromium', 'firefox', 'webkit'];
export const engineName = process.env.ZENSOMAT_ENGINE ?? 'chromium';

// The element a user means: by role and accessible name (exact), visible, inside `within`,
// scrolled to.
function findTarget({ role, name, within }) {
  const selectors = {
    button: 'button, [role="button"]',
    spinbutton: '[role="spinbutton"], input[type="number"]',
    heading: 'h1, h2, h3, [role="heading"]',
    region: '[role="region"]',
  };
  const readable = (element) => {
    if (element.nodeType === Node.TEXT_NODE) return element.textContent;
    if (element.getAttribute('aria-hidden') === 'true') return '';
    return [...element.childNodes].map(readable).join('');
  };
  const nameOf = (element) => {
    if (element.hasAttribute('aria-label')) return element.getAttribute('aria-label');
    const by = element.getAttribute('aria-labelledby');
    if (by) return by.split(' ').map((id) => readable(document.getElementById(id))).join(' ');
    return readable(element);
  };
  const scope = within ? document.querySelector(within) : document;
  const found = [...scope.querySelectorAll(selectors[role])]
    .filter((element) => element.checkVisibility() && nameOf(element).replace(/\s+/g, ' ').trim() === name);
  if (found.length !== 1) throw new Error(`${found.length} ${role}s named "${name}"${within ? ` in ${within}` : ''}`);
  // Into the middle of the window, as a user scrolls to it: clear of the bar along the bottom.
  found[0].scrollIntoView({ block: 'center', inline: 'nearest' });
  return found[0];
}
const finder = findTarget.toString();

const ready = () => document.documentElement.dataset.ready === 'true';

const keyCodes = {
  Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Space: ' ', Backspace: '\uE003', Shift: '\uE008',
  Control: '\uE009', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

// What each page object shares: waiting, and the page's readiness after a load.
class Page {
  async waitFor(fn, arg, timeout = 10000) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > until) throw new Error(`timed out waiting for ${fn.toString().slice(0, 80)}`);
      await sleep(50);
    }
  }
  async ready() { await this.waitFor(ready); }
  async typeInto(caption, text) {
    await this.click({ role: 'spinbutton', name: caption });
    await this.evaluate(() => document.activeElement.select());
    await this.type(text);
  }
}

// A page of Playwright or Puppeteer, whose page objects share these calls.
class HandlePage extends Page {
  constructor(page) { super(); this.page = page; }
  async goto(url) { await this.page.goto(url); await this.ready(); }
  async reload() { await this.page.reload(); await this.ready(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(target) {
    const handle = await this.page.evaluateHandle(`(${finder})(${JSON.stringify(target)})`);
    await handle.click();
  }
}

// --- Chromium through Playwright
class PlaywrightPage extends HandlePage {
  constructor(context, page) { super(page); this.context = context; }
  press(key) { return this.page.keyboard.press(key); }
  type(text) { return this.page.keyboard.type(text); }
  resize(width, height) { return this.page.setViewportSize({ width, height }); }
  screenshot(path) { return this.page.screenshot({ path }); }
  close() { return this.context.close(); }
}

// A browser's fixed-width text to its text, as their defaults have it (13 px to 16 px), for a text
// size setting other than the default.
const fixedSizeFor = (fontSize) => Math.round(fontSize * 13 / 16);

async function launchChromium({ fontSize, dark = false } = {}) {
  const { launch } = await import('../browser.mjs');
  const browser = await launch();
  return {
    name: 'chromium',
    async newPage({ width = 1280, height = 800 } = {}) {
      const context = await browser.newContext({ locale: 'de-DE', viewport: { width, height },
        colorScheme: dark ? 'dark' : 'light' });
      const page = await context.newPage();
      const wrapped = new PlaywrightPage(context, page);
      if (fontSize) {
        // The browser's font size setting, which a new viewport and a screenshot put back.
        const cdp = await context.newCDPSession(page);
        const setFonts = () => cdp.send('Page.setFontSizes',
          { fontSizes: { standard: fontSize, fixed: fixedSizeFor(fontSize) } });
        for (const name of ['goto', 'reload', 'resize', 'screenshot']) {
          const plain = wrapped[name].bind(wrapped);
          wrapped[name] = async (...args) => { const result = await plain(...args); await setFonts(); return result; };
        }
        await setFonts();
      }
      return wrapped;
    },
    close: () => browser.close(),
  };
}

// --- Firefox ESR through WebDriver BiDi
class PuppeteerPage extends HandlePage {
  press(key) {
    if (!key.includes('+')) return this.page.keyboard.press(key === 'Space' ? ' ' : key);
    return (async () => {
      const keys = key.split('+');
      for (const k of keys.slice(0, -1)) await this.page.keyboard.down(k);
      await this.page.keyboard.press(keys.at(-1));
      for (const k of keys.slice(0, -1).reverse()) await this.page.keyboard.up(k);
    })();
  }
  type(text) { return this.page.keyboard.type(text); }
  resize(width, height) { return this.page.setViewport({ width, height }); }
  screenshot(path) { return this.page.screenshot({ path }); }
  close() { return this.page.close(); }
}

async function launchFirefox({ fontSize, dark = false } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = await mkdtemp(join(tmpdir(), 'zensomat-firefox-'));
  const prefs = {
    'intl.accept_languages': 'de-DE',
    // The colour scheme is the profile's (0 dark, 1 light): BiDi has no emulation of it.
    'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1,
    // Nothing of the browser's own traffic: the machine has no network beyond itself.
    'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
    'browser.safebrowsing.update.enabled': false, 'app.update.enabled': false,
    'extensions.getAddons.cache.enabled': false, 'browser.region.network.url': '',
  };
  if (fontSize) prefs['font.size.variable.x-western'] = fontSize;
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true, userDataDir: profile,
    executablePath: process.env.ZENSOMAT_FIREFOX ?? '/usr/bin/firefox-esr', extraPrefsFirefox: prefs,
  });
  return {
    name: 'firefox',
    async newPage({ width = 1280, height = 800 } = {}) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      return new PuppeteerPage(page);
    },
    async close() { await browser.close(); await rm(profile, { recursive: true, force: true }); },
  };
}

// --- WebKitGTK: MiniBrowser through WebKitWebDriver, on an X display of the tests' own
// MiniBrowser's window is no narrower than its toolbar (447 px), so the site runs in a frame of
// exactly the size asked for, on the site's own origin: media queries, rem and the frame's
// innerWidth are that frame's, as they are a window's. The page starts where the host answers a
// missing file, a document that runs nothing.
class WebDriverPage extends Page {
  constructor(session) { super(); this.session = session; this.size = { width: 1280, height: 800 }; }
  async goto(url) {
    await this.session.call('POST', '/frame', { id: null });
    await this.session.navigate(new URL('.frame-host', url).href);
    this.frame = await this.session.script((src, size) => {
      document.body.replaceChildren();
      document.body.style.margin = '0';
      const frame = document.createElement('iframe');
      Object.assign(frame.style, { border: '0', display: 'block', width: `${size.width}px`, height: `${size.height}px` });
      frame.src = src;
      document.body.append(frame);
      return frame;
    }, [url, this.size]);
    await this.intoFrame();
  }
  async intoFrame() {
    await this.session.call('POST', '/frame', { id: null });
    await sleep(100);
    await this.session.call('POST', '/frame', { id: this.frame });
    await this.ready();
  }
  async reload() {
    await this.evaluate(() => { location.reload(); });
    await sleep(300);
    await this.intoFrame();
  }
  evaluate(fn, arg) { return this.session.script(fn.toString(), [arg]); }
  async click(target) {
    const element = await this.session.script(finder, [target]);
    await this.session.click(element);
  }
  async press(key) {
    const keys = key.split('+').map((k) => keyCodes[k] ?? k);
    const actions = [...keys.map((value) => ({ type: 'keyDown', value })),
      ...[...keys].reverse().map((value) => ({ type: 'keyUp', value }))];
    await this.session.actions([{ type: 'key', id: 'keyboard', actions }]);
  }
  async type(text) {
    const actions = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    await this.session.actions([{ type: 'key', id: 'keyboard', actions }]);
  }
  async resize(width, height) {
    this.size = { width, height };
    await this.session.call('POST', '/frame', { id: null });
    await this.session.script((frame, size) => {
      frame.style.width = `${size.width}px`;
      frame.style.height = `${size.height}px`;
    }, [this.frame, this.size]);
    await this.session.call('POST', '/frame', { id: this.frame });
    await this.waitFor((width) => window.innerWidth === width, width);
  }
  // The whole window, the frame at its top left: WebKitGTK shoots an element off by its toolbar.
  async screenshot(path) {
    await this.session.call('POST', '/frame', { id: null });
    const shot = await this.session.screenshot();
    await this.session.call('POST', '/frame', { id: this.frame });
    await writeFile(path, shot);
  }
  // The session goes on for the next page: a MiniBrowser start takes seconds.
  async close() {
    if (!this.session) return;
    await this.session.call('POST', '/frame', { id: null });
    await this.session.navigate('about:blank');
    this.session = null;
  }
}

// A port nobody listens on, for WebKitWebDriver (ZENSOMAT_WEBDRIVER_PORT names one instead).
async function freePort() {
  const { createServer } = await import('node:net');
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

let launched = 0;
async function launchWebKit({ fontSize, dark = false } = {}) {
  const port = process.env.ZENSOMAT_WEBDRIVER_PORT ? Number(process.env.ZENSOMAT_WEBDRIVER_PORT) + launched++ % 10
    : await freePort();
  // German, as the other engines are told: MiniBrowser takes its language from the environment.
  const driver = await startDriver({ port, env: { ...process.env, LANGUAGE: 'de_DE', LANG: 'de_DE.UTF-8',
    DISPLAY: process.env.ZENSOMAT_DISPLAY ?? process.env.DISPLAY } });
  const binary = process.env.ZENSOMAT_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  // The font size setting: MiniBrowser's options name only WebKitSettings' flags and texts, its
  // configuration file takes every setting.
  const config = fontSize ? await mkdtemp(join(tmpdir(), 'zensomat-webkit-')) : null;
  if (config) {
    await writeFile(join(config, 'minibrowser.ini'), `[websettings]\ndefault-font-size=${fontSize}\n`
      + `default-monospace-font-size=${fixedSizeFor(fontSize)}\n`);
  }
  let session;
  return {
    name: 'webkit',
    async newPage({ width = 1280, height = 800 } = {}) {
      session ??= await driver.session({
        'webkitgtk:browserOptions': { binary, args: ['--automation', ...(dark ? ['--dark-mode'] : []),
          ...(config ? [`--config=${join(config, 'minibrowser.ini')}`] : [])] },
      });
      await session.windowRect({ width: 1320, height: 860 });
      const page = new WebDriverPage(session);
      page.size = { width, height };
      return page;
    },
    async close() {
      await session?.quit().catch(() => {});
      driver.stop();
      if (config) await rm(config, { recursive: true, force: true });
    },
  };
}

// What an engine cannot do (its reason), before one is launched: { fontSize }.
const cannot = {};

export async function launchEngine(name = engineName, options = {}) {
  if (name === 'chromium') return launchChromium(options);
  if (name === 'firefox') return launchFirefox(options);
  if (name === 'webkit') return launchWebKit(options);
  throw new Error(`no engine ${name}`);
}
launchEngine.cannot = (name, what) => cannot[name]?.[what] ?? false;

// The built site on 127.0.0.1, framable by its own origin for WebKit's frame. `log` takes each
// path asked for.
export async function serveSite(options = {}) {
  const log = [];
  const server = await startServer(siteDir, 0, { frameAncestors: "'self'", before: (path) => log.push(path), ...options });
  return { server, log, url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}
