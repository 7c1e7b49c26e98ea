// Every text whole at the widths phones, a tablet and a desktop have, and with the browser's font
// size doubled: each page filled with its widest texts, then every text measured against its own
// box, every box that clips, and the window. In the engine ZENSOMAT_ENGINE names; screenshots go
// to build/web/shots/widths/ENGINE/.
import { after, afterEach, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { engineName, launchEngine, serveSite } from './engines/index.mjs';

const shotDir = fileURLToPath(new URL(`../../build/web/shots/widths/${engineName}/`, import.meta.url));
const phones = [320, 360, 375, 390, 393, 412, 414, 428, 430];
const widths = [...phones, 768, 1280];
const shotWidths = [360, 390, 430];
const pages = ['Zensomat', 'Punktetabelle', 'Durchschnitt', 'Info'];
// The browser's own font size setting (what "Font size" in the settings changes): rem and the
// media queries in rem follow it, as they do for a reader who has set large text.
const textSizes = { '100 %': 16, '200 %': 32 };

let site;
const running = [];
before(async () => {
  site = await serveSite();
  await mkdir(shotDir, { recursive: true });
});
afterEach(async () => {
  for (const close of running.splice(0).reverse()) await close().catch(() => {});
});
after(() => site?.close());

// A browser of the engine with these settings, and a page of it on the site.
async function openSite(options, size) {
  const browser = await launchEngine(engineName, options);
  running.push(() => browser.close());
  const page = await browser.newPage(size);
  running.push(() => page.close());
  await page.goto(site.url);
  return { browser, page };
}
const button = (name) => ({ role: 'button', name });

// What the page's texts are cut by, in the page: each text's words against the box it stands
// in, against every ancestor that clips, and against the window; each box that clips or scrolls
// against its own content; each field's value against the field.
function cuts() {
  const found = [];
  const slack = 0.5;
  const name = (element) => `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}` +
    `${element.className && typeof element.className === 'string' ? `.${element.className.split(' ')[0]}` : ''}`;
  const clips = (element) => getComputedStyle(element).overflowX !== 'visible' ||
    ['BUTTON', 'INPUT'].includes(element.tagName);
  const paddingBox = (element) => {
    const rect = element.getBoundingClientRect();
    const left = rect.left + element.clientLeft;
    const top = rect.top + element.clientTop;
    return { left, top, right: left + element.clientWidth, bottom: top + element.clientHeight };
  };
  // A glyph's box may stand a little above and below its line (line-height 1.25): only the middle
  // half of a line's height has to lie inside.
  const outside = (line, box) => line.left < box.left - slack || line.right > box.right + slack ||
    line.top + line.height / 4 < box.top || line.bottom - line.height / 4 > box.bottom;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element.checkVisibility() || element.closest('.visually-hidden')) continue;
    // Word by word: blanks at the end of a wrapped line hang outside by design.
    const lines = [];
    for (const word of node.textContent.matchAll(/\S+/g)) {
      const range = document.createRange();
      range.setStart(node, word.index);
      range.setEnd(node, word.index + word[0].length);
      lines.push(...[...range.getClientRects()].filter((line) => line.width > 0));
    }
    // The box the text stands in: the nearest ancestor that is not an inline.
    let own = element;
    while (getComputedStyle(own).display === 'inline') own = own.parentElement;
    const label = `${name(own)} "${node.textContent.trim()}"`;
    for (const line of lines) {
      if (outside(line, paddingBox(own))) found.push(`${label} leaves its box`);
      for (let e = own.parentElement; e && e !== document.body; e = e.parentElement) {
        if (clips(e) && outside(line, paddingBox(e))) found.push(`${label} is clipped by ${name(e)}`);
      }
      if (line.left < -slack || line.right > window.innerWidth + slack) found.push(`${label} leaves the window`);
    }
  }
  for (const element of document.querySelectorAll('body *')) {
    if (!element.checkVisibility() || element.closest('.visually-hidden') || !clips(element)) continue;
    if (element.scrollWidth > element.clientWidth) {
      found.push(`${name(element)} ${element.value ?? ''} is ${element.scrollWidth - element.clientWidth} px too narrow`);
    }
  }
  if (document.documentElement.scrollWidth > window.innerWidth) found.push('the page scrolls sideways');
  return found;
}

// Each page with its widest texts: the longest range texts of the table, the longest result lines
// and field values of the calculator, and an average with many decimals.
async function fillWidest(page) {
  await page.typeInto('Maximale Punktzahl in Test', '99');
  await page.press('Enter');
  await page.click(button('Zensomat'));
  await page.typeInto('Menge an Punkte die du hast', '10000');
  await page.typeInto('Maximale Punktzahl in Test', '9999');
  await page.click({ role: 'button', name: 'Berechnen', within: '#zensomat' });
  await page.click(button('Durchschnitt'));
  await page.typeInto('Wie viele einsen gibt es', '10000');
  await page.typeInto('Wie viele zweien gibt es', '2');
  await page.typeInto('Wie viele sechsen gibt es', '9999');
  await page.press('Enter');
}

// Every page at every width, each text measured; screenshots at three phone widths.
async function sweep(page, scheme, fontSize, sweepWidths) {
  assert.equal(await page.evaluate(() => document.getElementById('durchschnitt-answer').textContent.length > 24), true);
  const found = [];
  for (const width of sweepWidths) {
    await page.resize(width, 700);
    for (const name of pages) {
      await page.click(button(name));
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).fontSize), `${fontSize}px`);
      for (const cut of await page.evaluate(cuts)) found.push(`${width} px, ${name}: ${cut}`);
      if (shotWidths.includes(width)) await page.screenshot(`${shotDir}${name}-${width}-${fontSize}px-${scheme}.png`);
    }
  }
  return found;
}

describe(`${engineName}: widths`, () => {
  for (const [sizeName, fontSize] of Object.entries(textSizes)) {
    const cannot = fontSize !== 16 && launchEngine.cannot(engineName, 'fontSize');
    it(`cuts no text at ${widths.join(', ')} px, text at ${sizeName}`, { skip: cannot }, async () => {
      const { page } = await openSite(fontSize === 16 ? {} : { fontSize }, { width: 320, height: 700 });
      await fillWidest(page);
      const found = await sweep(page, 'light', fontSize, widths);
      if (found.length > 0) assert.fail(`${found.length} cut:\n${found.join('\n')}`);
    });
  }

  // Dark changes colours only: the widths of the screenshots are enough.
  it(`cuts no text dark at ${shotWidths.join(', ')} px`, async () => {
    const { page } = await openSite({ dark: true }, { width: 320, height: 700 });
    await fillWidest(page);
    const found = await sweep(page, 'dark', 16, shotWidths);
    if (found.length > 0) assert.fail(`${found.length} cut:\n${found.join('\n')}`);
  });

  it('fills the page\'s width with the table', async () => {
    const { page } = await openSite({}, { width: 1280, height: 700 });
    await page.click(button('Punktetabelle'));
    for (const width of widths) {
      await page.resize(width, 700);
      const [grid, table] = await page.evaluate(() => [
        document.getElementById('punktetabelle-grid').clientWidth,
        document.querySelector('#punktetabelle-grid table').getBoundingClientRect().width]);
      assert.ok(Math.abs(grid - table) < 1, `${width} px: table ${table} in ${grid}`);
    }
  });
});
