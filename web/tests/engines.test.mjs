// What every engine must agree on, by role, name and text: every page's results, the keyboard, a
// 320 px phone, offline after the first visit, dark, nothing stored, no other origin, the CSP.
// Runs in the engine ZENSOMAT_ENGINE names (run.mjs runs it once for each); a check the engine
// cannot take part in is skipped with the reason.
import { after, afterEach, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { engineName, launchEngine, serveSite } from './engines/index.mjs';
import { cases, inNotation } from './kit.mjs';

const POINTS = 'Menge an Punkte die du hast';
const MAXIMUM = 'Maximale Punktzahl in Test';
const TABLE = 'Maximale Punktzahl in Test';
const pages = ['Zensomat', 'Punktetabelle', 'Durchschnitt', 'Info'];
const averageCaption = (grade) => `Wie viele ${['einsen', 'zweien', 'dreien', 'vieren', 'fünfen', 'sechsen'][grade - 1]} gibt es`;
const table50 = ['50  bis  48', '47  bis  40', '39  bis  30', '29  bis  22,5', '21,5  bis  8', '0'];

let browser;
let site;
before(async () => {
  browser = await launchEngine(engineName);
  site = await serveSite();
});
after(async () => {
  await browser?.close();
  site?.close();
});

const button = (name, within) => ({ role: 'button', name, within });
const textOf = (page, selector) => page.evaluate((s) => document.querySelector(s).textContent, selector);
const valueOf = (page, id) => page.evaluate((boxId) => document.getElementById(boxId).value, id);
const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const column = (page, n) => page.evaluate((c) => [...document.querySelectorAll(`#punktetabelle-rows td:nth-child(${c})`)]
  .map((cell) => cell.textContent), n);

// Every page a test opened is closed after it, passed or not: WebKitWebDriver takes one session
// at a time.
const opened = [];
afterEach(async () => {
  for (const page of opened.splice(0)) await page.close().catch(() => {});
});
async function open(url = site.url, options, engine = browser) {
  const page = await engine.newPage(options);
  opened.push(page);
  await page.goto(url);
  return page;
}
// The numbers' notation of the engine's language (MiniBrowser's is the machine's), as the cases
// are written in German: texts typed and shown take its decimal separator.
let notation;
const numbers = async (page) => {
  notation ??= { decimal: await page.evaluate(() => new Intl.NumberFormat(navigator.languages?.[0] ?? navigator.language).format(1.5)[1]) };
  return (text) => inNotation(text, notation);
};

describe(`${engineName}: the pages' results`, () => {
  it('gives each grade case\'s lines and boxes', async () => {
    const page = await open();
    const n = await numbers(page);
    for (const { points, maximum, percentLine, gradeLine, pointsShown } of cases.grade) {
      const trace = `${points} of ${maximum}`;
      await page.reload();
      await page.click(button('Zensomat'));
      await page.typeInto(POINTS, n(points));
      await page.typeInto(MAXIMUM, maximum);
      await page.click(button('Berechnen', '#zensomat'));
      assert.deepEqual([await textOf(page, '#zensomat-percent'), await textOf(page, '#zensomat-grade')],
        [percentLine, gradeLine], trace);
      assert.equal(await valueOf(page, 'zensomat-points'), n(pointsShown), trace);
      assert.equal(await valueOf(page, 'zensomat-maximum'), maximum, trace);
    }
  });

  it('shows what each box makes of what is typed, on Enter', async () => {
    const page = await open();
    const n = await numbers(page);
    await page.click(button('Zensomat'));
    for (const { box, typed, shown } of cases.gradeBoxes) {
      const caption = await page.evaluate((id) => document.getElementById(`${id}-caption`).textContent, box);
      await page.typeInto(caption, n(typed));
      await page.press('Enter');
      assert.equal(await valueOf(page, box), n(shown), `${box} ${typed}`);
    }
  });

  it('gives each average case\'s answer', async () => {
    const page = await open();
    const n = await numbers(page);
    for (const { what, typed, shown, answer } of cases.average) {
      await page.reload();
      await page.click(button('Durchschnitt'));
      for (let grade = 1; grade <= 6; ++grade) {
        if (typed[grade - 1] === null) continue;
        await page.typeInto(averageCaption(grade), n(typed[grade - 1]));
        await page.press('Enter');
      }
      assert.equal(await textOf(page, '#durchschnitt-answer'), n(answer), what);
      for (let grade = 1; grade <= 6; ++grade) {
        assert.equal(await valueOf(page, `durchschnitt-${grade}`), n(shown[grade - 1]), `${what}: grade ${grade}`);
      }
    }
  });

  it('computes each points table case\'s table for a maximum confirmed with Enter', async () => {
    const page = await open();
    const n = await numbers(page);
    for (const { what, typed, shown, punkte, fehlerShown } of cases.pointsTable) {
      await page.typeInto(TABLE, n(typed));
      await page.press('Enter');
      assert.equal(await valueOf(page, 'punktetabelle-maximum'), n(shown), what);
      assert.deepEqual(await column(page, 2), punkte.map(n), what);
      assert.deepEqual(await column(page, 3), fehlerShown.map(n), what);
    }
  });
});

describe(`${engineName}: the keyboard`, () => {
  it('visits "Berechnen", the maximum and the points with Tab, and back with Shift+Tab', async () => {
    const page = await open();
    await page.click(button('Zensomat'));
    await page.evaluate(() => document.getElementById('zensomat-berechnen').focus());
    const visited = [];
    for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
      await page.press(key);
      visited.push(await focusedId(page));
    }
    assert.deepEqual(visited, ['zensomat-maximum', 'zensomat-points', 'zensomat-maximum', 'zensomat-berechnen']);
  });

  it('steps a number box with the arrow keys and computes on Enter', async () => {
    const page = await open();
    await page.click(button('Durchschnitt'));
    await page.click({ role: 'spinbutton', name: averageCaption(2) });
    await page.press('ArrowUp');
    await page.press('ArrowUp');
    await page.press('ArrowDown');
    assert.equal(await valueOf(page, 'durchschnitt-2'), '1');
    assert.equal(await textOf(page, '#durchschnitt-answer'), 'Der Durchschnitt ist 2');
    await page.typeInto(averageCaption(5), '3');
    await page.press('Enter');
    assert.equal(await textOf(page, '#durchschnitt-answer'), (await numbers(page))('Der Durchschnitt ist 4,25'));
  });

  it('computes on Enter on the focused "Berechnen"', async () => {
    const page = await open();
    await page.click(button('Zensomat'));
    await page.typeInto(MAXIMUM, '40');
    await page.typeInto(POINTS, '38');
    await page.evaluate(() => document.getElementById('zensomat-berechnen').focus());
    await page.press('Enter');
    assert.deepEqual([await textOf(page, '#zensomat-percent'), await textOf(page, '#zensomat-grade')],
      ['95% ist richtig', 'Note 2']);
  });
});

describe(`${engineName}: the site`, () => {
  it('fits every page into 320 px, the bar\'s four buttons whole', async () => {
    const page = await open(site.url, { width: 320, height: 640 });
    for (const name of pages) {
      await page.click(button(name));
      const { scroll, cut } = await page.evaluate(() => ({
        scroll: Math.max(0, document.documentElement.scrollWidth - document.documentElement.clientWidth),
        cut: [...document.querySelectorAll('.bar button')]
          .filter((b) => b.scrollWidth > b.clientWidth || b.getBoundingClientRect().right > window.innerWidth + 0.5)
          .map((b) => b.textContent),
      }));
      assert.deepEqual({ scroll, cut }, { scroll: 0, cut: [] }, name);
      assert.equal(await page.evaluate(() => window.innerWidth), 320);
    }
  });

  // WebKit's worker finds nothing of what the page loaded in the HTTP cache: the page hands it the
  // rules.
  it('fetches the rules once on the first visit and asks no other origin for anything', async () => {
    const own = await serveSite();
    const page = await open(own.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The worker's install is done when its cache is whole.
    await page.waitFor(async () => (await caches.keys()).some((name) => name.startsWith('zensomat')));
    await page.waitFor(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === 'activated';
    });
    const wasm = own.log.filter((path) => path.endsWith('/zensomat.wasm'));
    const resources = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
    own.close();
    assert.ok(resources.length > 0);
    assert.deepEqual(resources.filter((url) => new URL(url).origin !== new URL(own.url).origin), []);
    assert.equal(wasm.length, 1, own.log.join(' '));
  });

  it('works offline after the first visit, with the server gone', async () => {
    const own = await serveSite();
    const page = await open(own.url);
    await page.waitFor(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === 'activated';
    });
    own.server.close();
    own.server.closeAllConnections?.();
    await page.reload();
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    await page.typeInto(TABLE, '50');
    await page.press('Enter');
    assert.deepEqual(await column(page, 2), table50.map(await numbers(page)));
  });

  it('stores nothing but the offline cache', async () => {
    // An origin of its own: what earlier tests left is not this one's.
    const own = await serveSite();
    const page = await open(own.url);
    await page.typeInto(TABLE, '50');
    await page.press('Enter');
    await page.click(button('Durchschnitt'));
    await page.typeInto(averageCaption(1), '2');
    await page.press('Enter');
    await page.waitFor(async () => (await caches.keys()).length > 0);
    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: indexedDB.databases ? (await indexedDB.databases()).length : 0,
      caches: (await caches.keys()).map((name) => name.replace(/-[0-9a-f]+$/, '')),
    }));
    own.close();
    assert.deepEqual(stored, { cookie: '', local: 0, session: 0, databases: 0, caches: ['zensomat'] });
  });

  it('runs no script put into the page, and its policy allows none', async () => {
    const page = await open();
    const result = await page.evaluate(async () => {
      const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]').content;
      const violations = [];
      document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.head.append(script);
      await new Promise((done) => setTimeout(done, 200));
      return { policy, injected: window.injected === true, violations };
    });
    assert.match(result.policy, /script-src 'self' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(result.policy, /'unsafe-inline'|'unsafe-eval'|\*|http/);
    assert.equal(result.injected, false);
    assert.deepEqual(result.violations.map((directive) => directive.replace(/-elem$/, '')), ['script-src']);
  });
});

describe(`${engineName}: dark`, () => {
  it('follows a dark colour scheme: light text on a dark page', async () => {
    const dark = await launchEngine(engineName, { dark: true });
    try {
      const page = await open(site.url, { width: 390, height: 700 }, dark);
      const colours = await page.evaluate(() => {
        const luminance = (colour) => {
          const [r, g, b] = colour.match(/[\d.]+/g).map(Number);
          return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
        };
        const body = getComputedStyle(document.body);
        const shown = document.querySelector('.page:not([hidden]) .heading');
        return {
          dark: matchMedia('(prefers-color-scheme: dark)').matches,
          background: luminance(body.backgroundColor),
          text: luminance(getComputedStyle(shown).color),
        };
      });
      await opened.pop().close();
      assert.equal(colours.dark, true);
      assert.ok(colours.background < 0.3 && colours.text > 0.7, JSON.stringify(colours));
    } finally {
      await dark.close();
    }
  });
});
