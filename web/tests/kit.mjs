// What the page tests share: the site opened as a user has it, the names a user and a screen
// reader find, counters of the boxes' change notifications and of the buttons' clicks, and every
// text the status region was given.
import { readFileSync } from 'node:fs';
import { launch, serve, openSite } from './browser.mjs';

// The pages' cases, which the desktop's page tests run too.
export const cases = JSON.parse(readFileSync(new URL('../../tests/cases/pages.json', import.meta.url), 'utf8'));
// The points table's case for the maximum TYPED; a case the file lacks is an error, never a pass.
export const tableFor = (typed) => {
  const found = cases.pointsTable.find((c) => c.typed === typed);
  if (!found) throw new Error(`no points table case for ${typed}`);
  return found;
};

export const notations = [
  { name: 'German', locale: 'de-DE', decimal: ',' },
  { name: 'English', locale: 'en-US', decimal: '.' },
];
export const inNotation = (text, notation) => text.replaceAll(',', notation.decimal);

export async function startSuite() {
  const browser = await launch();
  const { server, url } = await serve();
  return {
    browser, url,
    async close() { await browser.close(); server.close(); },
  };
}

// A fresh site on `pageName`, counting every box's notifications and every push button's clicks.
export async function openPage(suite, pageName, options = {}) {
  const opened = await openSite(suite.browser, suite.url, options);
  const { page } = opened;
  await page.evaluate(() => {
    window.counts = { changes: {}, clicks: {} };
    // Each text the status region takes is one announcement; emptying it is none. The no-break
    // space that marks a repeat is not heard.
    window.announced = [];
    const status = document.getElementById('status');
    new MutationObserver(() => {
      if (status.textContent !== '') announced.push(status.textContent.replace(/\u00a0$/, ''));
    }).observe(status, { childList: true, characterData: true, subtree: true });
    document.addEventListener('numberbox-change', (event) => {
      counts.changes[event.target.id] = (counts.changes[event.target.id] ?? 0) + 1;
    });
    for (const button of document.querySelectorAll('.push')) {
      button.addEventListener('click', () => {
        counts.clicks[button.id] = (counts.clicks[button.id] ?? 0) + 1;
      });
    }
  });
  if (pageName) await page.getByRole('button', { name: pageName, exact: true }).click();
  return opened;
}

export const box = (page, caption) => page.getByRole('spinbutton', { name: caption, exact: true });

// Clicks into the box, selects what it shows and types `text`, as a person would.
export async function typeInto(page, caption, text) {
  const field = box(page, caption);
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

export const changes = (page, id) => page.evaluate((boxId) => counts.changes[boxId] ?? 0, id);
export const clicks = (page, id) => page.evaluate((buttonId) => counts.clicks[buttonId] ?? 0, id);
export const announced = (page) => page.evaluate(() => [...window.announced]);
// Waits until the status region has taken `count` texts in all; the texts.
export async function announcements(page, count) {
  await page.waitForFunction((n) => window.announced.length >= n, count);
  return announced(page);
}
// An element's text as a reader has it: without what is hidden from readers.
function readable(element) {
  if (element.getAttribute?.('aria-hidden') === 'true') return '';
  if (element.nodeType === Node.TEXT_NODE) return element.textContent;
  return [...element.childNodes].map(readable).join('');
}
export const readTexts = (locator) => locator.evaluateAll(
  (elements, source) => elements.map(new Function(`return ${source}`)()), readable.toString());
export const focusedName = (page) => page.evaluate((source) => {
  const element = document.activeElement;
  return element?.getAttribute('aria-label') ?? new Function(`return ${source}`)()(element);
}, readable.toString());
export const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
export const text = (page, selector) => page.locator(selector).evaluate((element) => element.textContent);
