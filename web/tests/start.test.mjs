// The start before the rules have come, on Debian's Chromium: the start page is there with its
// table and box from the first paint, the bar works, and when the rules come they change nothing
// of what is shown and keep what was typed meanwhile.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { launch, phone, serve } from './browser.mjs';
import { readTexts } from './kit.mjs';

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serve();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A page whose rules are held back until `release()`.
async function heldBack() {
  const context = await browser.newContext({ locale: 'de-DE', ...phone });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/zensomat.wasm', async (route) => { await held; await route.continue(); });
  // Every change under the pages, from the first parse on.
  await context.addInitScript(() => {
    window.changes = [];
    new MutationObserver((records) => {
      for (const record of records) {
        const node = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
        const where = node?.closest('section')?.id ?? 'outside';
        window.changes.push(`${where} ${record.type} ${record.attributeName ?? ''}`);
      }
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(site.url, { waitUntil: 'load' });
  const ready = async () => {
    release();
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached', timeout: 10000 });
  };
  return { context, page, errors, ready };
}

const shownPage = (page) => page.evaluate(() => [...document.querySelectorAll('.page')]
  .filter((section) => section.checkVisibility()).map((section) => section.id));

describe('start', () => {
  it('shows the start page with its table, box and bar before the rules, and they change nothing of it', async () => {
    const { context, page, errors, ready } = await heldBack();
    assert.deepEqual(await shownPage(page), ['punktetabelle']);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
    const grid = page.locator('#punktetabelle-rows');
    assert.deepEqual(await grid.locator('td:first-child').allTextContents(), ['1', '2', '3', '4', '5', '6']);
    assert.equal(await page.getByRole('cell', { name: 'leer' }).count(), 12);
    assert.equal(await page.getByRole('spinbutton', { name: 'Maximale Punktzahl in Test' }).inputValue(), '0');
    assert.equal(await page.getByRole('button', { name: 'Maximale Punktzahl in Test erhöhen' }).count(), 1);
    assert.deepEqual(await readTexts(page.locator('.bar [aria-current="page"]')), ['Punktetabelle']);
    const before = await page.locator('#punktetabelle').innerHTML();
    const changed = await page.evaluate(() => window.changes.length);
    await ready();
    // The boxes got their rules; nothing the page shows or a reader reads was written again.
    assert.equal(await page.locator('#punktetabelle').innerHTML(), before);
    assert.deepEqual((await page.evaluate(() => window.changes)).slice(changed)
      .filter((change) => !change.startsWith('outside ')), []);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('switches pages from the bar before the rules, and keeps what was typed and left meanwhile', async () => {
    const { context, page, errors, ready } = await heldBack();
    // Left (with Tab) before the rules: the box commits when they come, and the table is computed.
    await page.getByRole('spinbutton', { name: 'Maximale Punktzahl in Test' }).fill('50');
    await page.keyboard.press('Tab');
    await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
    assert.deepEqual(await shownPage(page), ['zensomat']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'zensomat-heading');
    // Still being typed in when the rules come: kept as typed, the letter dropped, not committed.
    const maximum = page.locator('#zensomat-maximum');
    await maximum.fill('4x0');
    await ready();
    assert.equal(await maximum.inputValue(), '40');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'zensomat-maximum');
    await page.locator('#zensomat-points').fill('38');
    await page.locator('#zensomat-berechnen').click();
    assert.deepEqual(await page.locator('#zensomat .result').allTextContents(), ['95% ist richtig', 'Note 2']);
    await page.getByRole('button', { name: 'Punktetabelle', exact: true }).click();
    assert.equal(await page.locator('#punktetabelle-rows td:nth-child(2)').first().textContent(), '50  bis  48');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
