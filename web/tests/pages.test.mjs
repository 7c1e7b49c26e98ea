// Each page as the desktop's page tests check it: the same inputs, the same texts, computed at the
// same moments, with the same notifications.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import {
  announced, announcements, box, cases, changes, clicks, focusedId, focusedName, inNotation,
  notations, openPage, readTexts, startSuite, tableFor, text, typeInto,
} from './kit.mjs';

let suite;
before(async () => { suite = await startSuite(); });
after(async () => { await suite?.close(); });

const POINTS = 'Menge an Punkte die du hast';
const MAXIMUM = 'Maximale Punktzahl in Test';

describe('Notenberechner', () => {
  const counts = async (page) => [
    await changes(page, 'zensomat-points'), await changes(page, 'zensomat-maximum'),
    await clicks(page, 'zensomat-berechnen')];
  const lines = async (page) => [await text(page, '#zensomat-percent'), await text(page, '#zensomat-grade')];
  const grade = (page) => page.locator('#zensomat');

  it('takes the typed values on "Berechnen" and shows both lines', async () => {
    for (const notation of notations) {
      const { context, page } = await openPage(suite, 'Zensomat', { locale: notation.locale });
      for (const { points, maximum, percentLine, gradeLine, pointsShown } of cases.grade) {
        const trace = `${notation.name} ${points} of ${maximum}`;
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        await page.evaluate(() => {
          window.counts = { changes: {}, clicks: {} };
          document.addEventListener('numberbox-change', (e) => { counts.changes[e.target.id] = (counts.changes[e.target.id] ?? 0) + 1; });
          const b = document.getElementById('zensomat-berechnen');
          b.addEventListener('click', () => { counts.clicks[b.id] = (counts.clicks[b.id] ?? 0) + 1; });
        });
        await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
        await typeInto(page, POINTS, inNotation(points, notation));
        assert.deepEqual(await counts(page), [0, 0, 0], trace);
        await typeInto(page, MAXIMUM, maximum);
        assert.deepEqual(await counts(page), [1, 0, 0], trace);
        await page.getByRole('button', { name: 'Berechnen' }).and(grade(page).getByRole('button')).click();
        assert.deepEqual(await counts(page), [1, 1, 1], trace);
        assert.equal(await focusedId(page), 'zensomat-berechnen', trace);
        assert.deepEqual(await lines(page), [percentLine, gradeLine], trace);
        assert.equal(await box(page, POINTS).inputValue(), inNotation(pointsShown, notation), trace);
        assert.equal(await box(page, MAXIMUM).inputValue(), maximum, trace);
      }
      await context.close();
    }
  });

  it('starts with zeros and no results', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    assert.equal(await box(page, POINTS).inputValue(), '0');
    assert.equal(await box(page, MAXIMUM).inputValue(), '0');
    assert.deepEqual(await lines(page), ['', '']);
    assert.deepEqual(await counts(page), [0, 0, 0]);
    await context.close();
  });

  it('commits on Enter in a box but computes nothing', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    await typeInto(page, POINTS, '38');
    await page.keyboard.press('Enter');
    assert.deepEqual(await counts(page), [1, 0, 0]);
    assert.equal(await box(page, POINTS).inputValue(), '38,00');
    await typeInto(page, MAXIMUM, '40');
    assert.deepEqual(await counts(page), [1, 0, 0]);
    await page.keyboard.press('Enter');
    assert.deepEqual(await counts(page), [1, 1, 0]);
    assert.equal(await box(page, MAXIMUM).inputValue(), '40');
    assert.deepEqual(await lines(page), ['', '']);
    await context.close();
  });

  it('computes on Space or Enter on the focused button', async () => {
    for (const key of ['Space', 'Enter']) {
      const { context, page } = await openPage(suite, 'Zensomat');
      await typeInto(page, MAXIMUM, '40');
      await typeInto(page, POINTS, '38');
      assert.deepEqual(await counts(page), [0, 1, 0], key);
      await page.keyboard.press('Shift+Tab');
      assert.deepEqual(await counts(page), [1, 1, 0], key);
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focusedId(page), 'zensomat-berechnen', key);
      await page.keyboard.press(key);
      assert.deepEqual(await counts(page), [1, 1, 1], key);
      assert.deepEqual(await lines(page), ['95% ist richtig', 'Note 2'], key);
      await context.close();
    }
  });

  it('visits "Berechnen", then the maximum, then the points with Tab', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    await page.locator('#zensomat-berechnen').focus();
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'zensomat-maximum');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'zensomat-points');
    assert.deepEqual(await counts(page), [0, 1, 0]);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), 'zensomat-berechnen');
    assert.deepEqual(await counts(page), [1, 1, 0]);
    await context.close();
  });

  it('leaves the results alone when a box changes after a calculation', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    await typeInto(page, POINTS, '38');
    await typeInto(page, MAXIMUM, '40');
    await page.locator('#zensomat-berechnen').click();
    assert.deepEqual(await counts(page), [1, 1, 1]);
    await typeInto(page, POINTS, '10');
    await page.keyboard.press('Enter');
    assert.deepEqual(await counts(page), [2, 1, 1]);
    await grade(page).getByRole('button', { name: `${MAXIMUM} erhöhen` }).click();
    assert.deepEqual(await counts(page), [2, 2, 1]);
    await page.keyboard.press('Space');
    assert.deepEqual(await counts(page), [2, 3, 1]);
    assert.equal(await box(page, MAXIMUM).inputValue(), '42');
    assert.deepEqual(await lines(page), ['95% ist richtig', 'Note 2']);
    await context.close();
  });

  it('keeps the digits at the end of a megabyte of pasted letters, as the desktop does', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    await box(page, MAXIMUM).focus();
    await page.evaluate(() => {
      const field = document.getElementById('zensomat-maximum');
      field.value = 'x'.repeat(999998) + '42';
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.equal(await box(page, MAXIMUM).inputValue(), '42');
    await page.keyboard.press('Enter');
    assert.equal(await box(page, MAXIMUM).inputValue(), '42');
    await context.close();
  });

  it('rounds the maximum to whole numbers and keeps two decimals of the points', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    for (const { box: id, typed, shown } of cases.gradeBoxes) {
      const caption = id === 'zensomat-maximum' ? MAXIMUM : POINTS;
      await typeInto(page, caption, typed);
      await page.keyboard.press('Enter');
      assert.equal(await box(page, caption).inputValue(), shown, `${caption}: ${typed}`);
    }
    await context.close();
  });

  it('drops the edit on Escape', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    await typeInto(page, POINTS, '12,5');
    await page.keyboard.press('Enter');
    await typeInto(page, POINTS, '99');
    await page.keyboard.press('Escape');
    assert.equal(await box(page, POINTS).inputValue(), '12,50');
    await page.keyboard.press('Tab');
    assert.equal(await changes(page, 'zensomat-points'), 1);
    await context.close();
  });
});

describe('Punktetabelle', () => {
  const column = (page, index) => page.locator(`#punktetabelle-rows td:nth-child(${index})`).allTextContents();
  const stored = (page, index) => page.locator(`#punktetabelle-rows td:nth-child(${index})`)
    .evaluateAll((cells) => cells.map((cell) => cell.dataset.text ?? ''));
  const nothing = ['', '', '', '', '', ''];
  const counts = async (page) => [await changes(page, 'punktetabelle-maximum'), await clicks(page, 'punktetabelle-berechnen')];

  it('starts with the grades alone and 0 in the box, as the start page', async () => {
    const { context, page } = await openPage(suite);
    assert.equal(await page.locator('#punktetabelle').isVisible(), true);
    assert.deepEqual(await column(page, 1), ['1', '2', '3', '4', '5', '6']);
    assert.deepEqual(await column(page, 2), nothing);
    assert.deepEqual(await column(page, 3), nothing);
    assert.equal(await box(page, MAXIMUM).inputValue(), '0');
    assert.deepEqual(await page.locator('#punktetabelle th').allTextContents(), ['Note', 'Punkte', 'Max. Fehler']);
    assert.deepEqual(await counts(page), [0, 0]);
    await context.close();
  });

  it('computes the table for 0 on "Berechnen" right at the start', async () => {
    const { context, page } = await openPage(suite);
    await page.getByRole('button', { name: 'Berechnen' }).click();
    assert.deepEqual(await counts(page), [0, 1]);
    assert.deepEqual(await column(page, 2), tableFor('0').punkte);
    assert.deepEqual(await stored(page, 3), tableFor('0').fehler);
    assert.deepEqual(await column(page, 3), tableFor('0').fehlerShown);
    await context.close();
  });

  it('computes the table for the maximum confirmed with Enter', async () => {
    const { context, page } = await openPage(suite);
    let notifications = 0;
    for (const { typed, shown, punkte, fehler, fehlerShown } of cases.pointsTable) {
      await typeInto(page, MAXIMUM, typed);
      assert.equal(await changes(page, 'punktetabelle-maximum'), notifications, typed);
      await page.keyboard.press('Enter');
      assert.equal(await changes(page, 'punktetabelle-maximum'), ++notifications, typed);
      assert.equal(await box(page, MAXIMUM).inputValue(), shown, typed);
      assert.deepEqual(await stored(page, 2), punkte, typed);
      assert.deepEqual(await column(page, 2), punkte, typed);
      assert.deepEqual(await stored(page, 3), fehler, typed);
      assert.deepEqual(await column(page, 3), fehlerShown, typed);
    }
    await context.close();
  });

  it('steps up to 1 with the plus button and computes, and not below 0', async () => {
    const { context, page } = await openPage(suite);
    await page.getByRole('button', { name: `${MAXIMUM} verringern` }).click();
    assert.deepEqual(await counts(page), [0, 0]);
    assert.deepEqual(await column(page, 2), nothing);
    await page.getByRole('button', { name: `${MAXIMUM} erhöhen` }).click();
    assert.deepEqual(await counts(page), [1, 0]);
    assert.equal(await box(page, MAXIMUM).inputValue(), '1');
    assert.deepEqual(await column(page, 2), tableFor('1').punkte);
    assert.deepEqual(await column(page, 3), tableFor('1').fehlerShown);
    await context.close();
  });

  it('steps with the wheel while the box has the focus, and scrolls the page otherwise', async () => {
    const { context, page } = await openPage(suite);
    await box(page, MAXIMUM).hover();
    await page.mouse.wheel(0, -100);
    assert.deepEqual(await counts(page), [0, 0]);
    await box(page, MAXIMUM).click();
    await page.mouse.wheel(0, -100);
    await page.mouse.wheel(0, -100);
    await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => (counts.changes['punktetabelle-maximum'] ?? 0) === 3);
    assert.equal(await box(page, MAXIMUM).inputValue(), '1');
    assert.deepEqual(await column(page, 2), tableFor('1').punkte);
    await context.close();
  });

  it('visits grid, box and button with Tab, and computes when the focus first leaves the box', async () => {
    const { context, page } = await openPage(suite);
    await page.locator('#punktetabelle-grid').focus();
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'punktetabelle-maximum');
    assert.deepEqual(await counts(page), [0, 0]);
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'punktetabelle-berechnen');
    assert.deepEqual(await counts(page), [1, 0]);
    assert.deepEqual(await column(page, 2), tableFor('0').punkte);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), 'punktetabelle-grid');
    assert.deepEqual(await counts(page), [1, 0]);
    await context.close();
  });

  it('commits a typed maximum first when "Berechnen" is clicked, then computes again', async () => {
    const { context, page } = await openPage(suite);
    await typeInto(page, MAXIMUM, '50');
    assert.deepEqual(await column(page, 2), nothing);
    await page.getByRole('button', { name: 'Berechnen' }).click();
    assert.deepEqual(await counts(page), [1, 1]);
    assert.deepEqual(await column(page, 2), tableFor('50').punkte);
    await context.close();
  });
});

describe('Durchschnittberechner', () => {
  const answer = (page) => text(page, '#durchschnitt-answer');
  const caption = (grade) => `Wie viele ${['einsen', 'zweien', 'dreien', 'vieren', 'fünfen', 'sechsen'][grade - 1]} gibt es`;
  const countBox = (page, grade) => box(page, caption(grade));
  const allChanges = (page) => page.evaluate(() => Object.values(counts.changes).reduce((a, b) => a + b, 0));

  it('starts with an empty answer and every box at 0', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    assert.equal(await answer(page), '');
    for (let grade = 1; grade <= 6; ++grade) assert.equal(await countBox(page, grade).inputValue(), '0');
    await context.close();
  });

  it('shows NAN after clicking into the first box and then the second', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    await countBox(page, 1).click();
    assert.equal(await answer(page), '');
    await countBox(page, 2).click();
    assert.equal(await answer(page), 'Der Durchschnitt ist NAN');
    await context.close();
  });

  it('averages a step and a committed count', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    await page.locator('[data-box="durchschnitt-2"]').getByRole('button', { name: 'Erhöhen' }).click();
    assert.equal(await countBox(page, 2).inputValue(), '1');
    assert.equal(await answer(page), 'Der Durchschnitt ist 2');
    await typeInto(page, caption(5), '3');
    // Leaving the grade 2 box does not notify: the step already did.
    assert.equal(await allChanges(page), 1);
    assert.equal(await answer(page), 'Der Durchschnitt ist 2');
    await page.keyboard.press('Enter');
    assert.equal(await answer(page), 'Der Durchschnitt ist 4,25');
    await context.close();
  });

  it('gives the texts of the desktop for these counts', async () => {
    for (const { what, typed, shown, answer: expected } of cases.average) {
      const { context, page } = await openPage(suite, 'Durchschnitt');
      for (let grade = 1; grade <= 6; ++grade) {
        // null leaves a box alone
        if (typed[grade - 1] === null) continue;
        await typeInto(page, caption(grade), typed[grade - 1]);
        await page.keyboard.press('Enter');
      }
      assert.equal(await answer(page), expected, what);
      for (let grade = 1; grade <= 6; ++grade) {
        assert.equal(await countBox(page, grade).inputValue(), shown[grade - 1], `${what}: grade ${grade}`);
      }
      await context.close();
    }
  });

  it('sends nothing for a minus at 0 or a count being typed', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    await page.locator('[data-box="durchschnitt-3"]').getByRole('button', { name: 'verringern' }).click();
    assert.equal(await countBox(page, 3).inputValue(), '0');
    assert.equal(await allChanges(page), 0);
    await countBox(page, 3).click();
    await page.keyboard.type('4');
    assert.equal(await answer(page), '');
    await page.keyboard.press('Enter');
    assert.equal(await answer(page), 'Der Durchschnitt ist 3');
    await context.close();
  });

  it('visits the counts of grades 6, 5, 2, 4, 3 and 1 with Tab', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    await countBox(page, 6).focus();
    const visited = ['durchschnitt-6'];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      visited.push(await focusedId(page));
    }
    assert.deepEqual(visited, ['6', '5', '2', '4', '3', '1'].map((grade) => `durchschnitt-${grade}`));
    await context.close();
  });
});

describe('Page bar and Info', () => {
  it('names the four page buttons and marks the shown page', async () => {
    const { context, page } = await openPage(suite);
    const bar = page.getByRole('navigation', { name: 'Seiten' });
    assert.deepEqual(await bar.locator('[aria-hidden="true"]').allTextContents(), ['Punkte\u00adtabelle', 'Durch\u00adschnitt']);
    // Read whole, the soft hyphen hidden from readers with the label that shows it.
    assert.deepEqual(await readTexts(bar.getByRole('button')), ['Zensomat', 'Punktetabelle', 'Durchschnitt', 'Info']);
    const current = async () => readTexts(bar.locator('[aria-current="page"]'));
    assert.deepEqual(await current(), ['Punktetabelle']);
    const headings = { Zensomat: 'Notenberechner', Punktetabelle: 'Punktetabelle', Durchschnitt: 'Durchschnittberechner' };
    for (const name of ['Info', 'Zensomat', 'Durchschnitt', 'Punktetabelle', 'Punktetabelle']) {
      await bar.getByRole('button', { name, exact: true }).click();
      assert.deepEqual(await current(), [name]);
      assert.equal(await page.locator('.page:not([hidden])').count(), 1);
      if (headings[name]) {
        assert.deepEqual(await readTexts(page.getByRole('heading', { level: 2 })), [headings[name]]);
      }
    }
    await context.close();
  });

  it('keeps every page\'s values across page switches', async () => {
    const { context, page } = await openPage(suite);
    await typeInto(page, MAXIMUM, '40');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
    await typeInto(page, POINTS, '38');
    await typeInto(page, MAXIMUM, '40');
    await page.locator('#zensomat-berechnen').click();
    await page.getByRole('button', { name: 'Durchschnitt', exact: true }).click();
    await typeInto(page, 'Wie viele zweien gibt es', '1');
    await page.keyboard.press('Enter');
    for (const name of ['Info', 'Punktetabelle', 'Zensomat', 'Durchschnitt']) {
      await page.getByRole('button', { name, exact: true }).click();
    }
    assert.equal(await text(page, '#durchschnitt-answer'), 'Der Durchschnitt ist 2');
    await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
    assert.equal(await text(page, '#zensomat-percent'), '95% ist richtig');
    assert.equal(await box(page, POINTS).inputValue(), '38,00');
    await page.getByRole('button', { name: 'Punktetabelle', exact: true }).click();
    assert.equal(await box(page, MAXIMUM).inputValue(), '40');
    assert.equal(await page.locator('#punktetabelle-rows td').nth(2).textContent(), '2');
    await context.close();
  });

  it('gives Chromium\'s accessibility tree the desktop\'s names', async () => {
    const { context, page } = await openPage(suite, 'Zensomat');
    const cdp = await context.newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    // Soft hyphens, drawn only where a label breaks, are no part of what a reader says.
    const named = (role) => nodes.filter((node) => !node.ignored && node.role?.value === role)
      .map((node) => node.name?.value.replaceAll('\u00ad', ''));
    assert.deepEqual(named('spinbutton'), [MAXIMUM, POINTS]);
    assert.deepEqual(named('button'),
      ['Zensomat', 'Punktetabelle', 'Durchschnitt', 'Info', 'Berechnen',
        `${MAXIMUM} verringern`, `${MAXIMUM} erhöhen`, `${POINTS} verringern`, `${POINTS} erhöhen`]);
    assert.deepEqual(named('heading'), ['Zensomat', 'Notenberechner']);
    // The one live region of the site is its status line; results and table are not live.
    assert.deepEqual(named('status'), ['']);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('[aria-live]')].map((e) => e.id)), []);
    assert.deepEqual(named('navigation'), ['Seiten']);
    // The captions are drawn with their leading blank, as on the desktop.
    assert.deepEqual(await page.locator('#zensomat .caption').allTextContents(), [` ${MAXIMUM}`, ` ${POINTS}`]);
    await context.close();
  });

  it('shows the seven lines of the info text', async () => {
    const { context, page } = await openPage(suite, 'Info');
    const lines = await page.locator('#info-text p').allTextContents();
    assert.equal(lines.length, 7);
    assert.match(lines[0], /^Entwickelt von ./);
    assert.deepEqual([lines[1], lines[3], lines[6]], ['', '', '']);
    assert.match(lines[2], /^\(.+, .+, .+, .+\)$/);
    assert.equal(lines[4], 'Ihr wollt mehr coole Programme und Ähnliches, dann besucht doch mal meine Website:');
    assert.equal(await page.locator('#info-text a').count(), 0);
    await context.close();
  });
});

describe('What a screen reader is told', () => {
  it('announces each result once, in the desktop\'s words, the same result again too', async () => {
    const { context, page } = await openPage(suite);
    await typeInto(page, MAXIMUM, '50');
    await page.keyboard.press('Enter');
    assert.deepEqual(await announcements(page, 1), ['Note 1, Punkte 50  bis  48, Max. Fehler 2']);
    await page.getByRole('button', { name: 'Berechnen' }).click();
    // Emptied and filled again, so that the same text is heard once more.
    assert.deepEqual(await announcements(page, 2),
      ['Note 1, Punkte 50  bis  48, Max. Fehler 2', 'Note 1, Punkte 50  bis  48, Max. Fehler 2']);
    assert.equal(await page.locator('#punktetabelle-rows td').first().textContent(), '1');

    await page.getByRole('button', { name: 'Zensomat', exact: true }).click();
    await typeInto(page, POINTS, '38');
    await typeInto(page, MAXIMUM, '40');
    await page.locator('#zensomat-berechnen').click();
    // The shown line keeps "%"; the spoken one says the word, which a reader does not drop.
    assert.deepEqual((await announcements(page, 3)).slice(2), ['95 Prozent ist richtig. Note 2']);
    assert.equal(await text(page, '#zensomat-percent'), '95% ist richtig');

    await page.getByRole('button', { name: 'Durchschnitt', exact: true }).click();
    await page.getByRole('button', { name: 'Wie viele zweien gibt es erhöhen' }).click();
    await page.keyboard.press('Enter');
    assert.deepEqual((await announcements(page, 5)).slice(3), ['Der Durchschnitt ist 2', 'Der Durchschnitt ist 2']);
    await context.close();
  });

  it('announces nothing while a box is typed in, stepped at its bound, or the page switched', async () => {
    const { context, page } = await openPage(suite);
    await typeInto(page, MAXIMUM, '7');
    await page.getByRole('button', { name: `${MAXIMUM} verringern` }).click();
    await page.getByRole('button', { name: 'Durchschnitt', exact: true }).click();
    await page.getByRole('button', { name: 'Wie viele einsen gibt es verringern' }).click();
    for (const name of ['Info', 'Zensomat', 'Punktetabelle']) {
      await page.getByRole('button', { name, exact: true }).click();
    }
    // Stepping the typed 7 down to 6 computed the table once; nothing else said a word.
    assert.deepEqual(await announced(page), ['Note 1, Punkte 6  bis  5,76, Max. Fehler 0']);
    await context.close();
  });

  it('puts the focus on the new page\'s heading after a switch from the bar, by click, Enter or Space', async () => {
    const headings = {
      Zensomat: ['Notenberechner', 'zensomat-berechnen'],
      Punktetabelle: ['Punktetabelle', 'punktetabelle-grid'],
      Durchschnitt: ['Durchschnittberechner', 'durchschnitt-6'],
      Info: ['Info', ''],
    };
    const { context, page } = await openPage(suite);
    const bar = page.getByRole('navigation', { name: 'Seiten' });
    for (const how of ['click', 'Enter', 'Space']) {
      for (const [name, [heading, next]] of Object.entries(headings)) {
        const button = bar.getByRole('button', { name, exact: true });
        if (how === 'click') await button.click();
        else {
          await button.focus();
          await page.keyboard.press(how);
        }
        const trace = `${how} on ${name}`;
        assert.equal(await page.evaluate(() => document.activeElement.tagName), 'H2', trace);
        assert.equal(await focusedName(page), heading, trace);
        // The next Tab goes on in the new page; from the info text, which takes no focus, to the bar.
        await page.keyboard.press('Tab');
        if (next) assert.equal(await focusedId(page), next, trace);
        else assert.equal(await focusedName(page), 'Zensomat', trace);
      }
    }
    await bar.getByRole('button', { name: 'Info', exact: true }).click();
    assert.deepEqual(await readTexts(page.getByRole('heading', { level: 2 })), ['Info']);
    await context.close();
  });

  it('names each step button for its box, and a second press steps again', async () => {
    const { context, page } = await openPage(suite, 'Durchschnitt');
    for (const [grade, word] of [[1, 'einsen'], [6, 'sechsen']]) {
      const caption = `Wie viele ${word} gibt es`;
      const plus = page.getByRole('button', { name: `${caption} erhöhen`, exact: true });
      await plus.click();
      assert.equal(await focusedName(page), `${caption} erhöhen`);
      await page.keyboard.press('Enter');
      await page.keyboard.press('Space');
      await plus.click();
      assert.equal(await box(page, caption).inputValue(), '4', caption);
      assert.equal(await changes(page, `durchschnitt-${grade}`), 4, caption);
      await page.getByRole('button', { name: `${caption} verringern`, exact: true }).click();
      await page.keyboard.press('Enter');
      assert.equal(await box(page, caption).inputValue(), '2', caption);
      assert.equal(await focusedName(page), `${caption} verringern`);
    }
    await context.close();
  });

  it('steps the typed text when a step button is pressed while its box is being edited', async () => {
    const { context, page } = await openPage(suite);
    await typeInto(page, MAXIMUM, '49');
    await page.getByRole('button', { name: `${MAXIMUM} erhöhen` }).click();
    assert.equal(await focusedId(page), 'punktetabelle-maximum');
    assert.equal(await box(page, MAXIMUM).inputValue(), '50');
    assert.equal(await changes(page, 'punktetabelle-maximum'), 1);
    await context.close();
  });

  it('shows the table with its header apart from the six grade rows, an empty cell read as "leer"', async () => {
    const { context, page } = await openPage(suite);
    const grid = page.getByRole('region', { name: 'Punktetabelle' }).getByRole('table');
    const rowgroups = grid.getByRole('rowgroup');
    assert.equal(await rowgroups.count(), 2);
    assert.deepEqual(await rowgroups.first().getByRole('columnheader').allTextContents(), ['Note', 'Punkte', 'Max. Fehler']);
    assert.equal(await rowgroups.last().getByRole('row').count(), 6);
    const names = async () => {
      const cdp = await context.newCDPSession(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      await cdp.detach();
      return nodes.filter((node) => !node.ignored && node.role?.value === 'cell').map((node) => node.name?.value);
    };
    assert.deepEqual(await names(), ['1', 'leer', 'leer', '2', 'leer', 'leer', '3', 'leer', 'leer',
      '4', 'leer', 'leer', '5', 'leer', 'leer', '6', 'leer', 'leer']);
    await typeInto(page, MAXIMUM, '50');
    await page.keyboard.press('Enter');
    // Chromium's names fold the double blanks.
    assert.deepEqual((await names()).slice(9), ['4', '29 bis 22,5', '28', '5', '21,5 bis 8', '42', '6', '0', 'leer']);
    await context.close();
  });
});
