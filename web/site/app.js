// The pages and the bar that switches them, made from the program's page table (pages.js): each
// page's boxes with their limits and types, its button, the start page, and when each page
// computes, as on the desktop. Only what a page does when it computes is written here. The build
// has written every page as it starts, the start page shown: the bar works at once, and the boxes
// and buttons once the rules have come.
import {
  calculateAverage, calculateGrade, calculatePointsTable, cellReading, integerColumnText,
  loadRules, rowReading, rulesHandedOver,
} from './rules.js';
import { NumberBox } from './numberbox.js';
import table from './pages.js';
import { watchReleases } from './release.js';

const $ = (id) => document.getElementById(id);

// Each result is told to screen readers once, in the desktop's words, through one status region:
// the results themselves are not live, so a reader hears neither each cell of a table nor two
// lines in varying order. The same result again is news too, but Orca drops a text equal to the
// one it was given last: a repeat carries a trailing no-break space, which no one hears, every
// other time. It is written into the emptied region a moment later, so that the whole text is new
// to a reader and not the one character.
let lastAnnounced = '';
let repeatMarked = false;
let pendingAnnouncement = 0;
function announce(text) {
  const status = $('status');
  clearTimeout(pendingAnnouncement);
  repeatMarked = text === lastAnnounced && !repeatMarked;
  lastAnnounced = text;
  const content = repeatMarked ? `${text}\u00a0` : text;
  if (status.textContent === '' || !content.startsWith(status.textContent)) {
    status.textContent = content;
    return;
  }
  status.textContent = '';
  pendingAnnouncement = setTimeout(() => { status.textContent = content; }, 150);
}

function numberBox(row, onChange) {
  return new NumberBox(document.querySelector(`[data-box="${row.id}"]`), {
    max: row.max, float: row.float, onChange,
  });
}

// The boxes left, or given Enter, before the rules came: they commit when the rules are there.
const leftEarly = new Set();
const noteLeft = (event) => {
  const box = event.target.closest?.('.numberbox input');
  if (box && (event.type === 'focusout' || event.key === 'Enter')) leftEarly.add(box.id);
};
document.addEventListener('focusout', noteLeft);
document.addEventListener('keydown', noteLeft);

// A push button takes the focus when pressed, so that a box being edited commits first.
function pushButton(button, onClick) {
  button.addEventListener('pointerdown', () => button.focus());
  button.addEventListener('click', onClick);
}

// A cell keeps the text written into it; it shows what a column of whole numbers shows for it.
// An empty cell is read as "leer", as on the desktop, where a reader would say only its header.
function write(cell, stored) {
  cell.dataset.text = stored;
  const shown = integerColumnText(stored);
  cell.textContent = shown;
  const reading = cellReading(shown);
  if (reading === shown) cell.removeAttribute('aria-label');
  else cell.setAttribute('aria-label', reading);
}

// What each page does: `start` once, before its boxes exist; `compute` with its boxes by id.
const hooks = {
  zensomat: {
    compute(boxes) {
      const [percentLine, gradeLine] = calculateGrade(boxes['zensomat-points'].value,
        boxes['zensomat-maximum'].value);
      $('zensomat-percent').textContent = percentLine;
      $('zensomat-grade').textContent = gradeLine;
      // Readers send live text without its punctuation, and "95%" would be heard as "95".
      announce(`${percentLine.replaceAll('%', ' Prozent')}. ${gradeLine}`);
    },
  },
  punktetabelle: {
    // The build wrote the cells as the page starts, the grades in the first column.
    start() {
      return [...$('punktetabelle-rows').rows].map((tr) => {
        const [note, punkte, fehler] = tr.cells;
        return { note, punkte, fehler };
      });
    },
    compute(boxes, cells) {
      const computed = calculatePointsTable(boxes['punktetabelle-maximum'].value);
      for (let row = 0; row < 5; ++row) {
        write(cells[row].fehler, computed.allowanceTexts[row]);
        write(cells[row].punkte, computed.rangeTexts[row]);
      }
      write(cells[5].punkte, computed.rangeTexts[5]);
      // The first row says what the table is for: "Note 1, Punkte 50  bis  48, Max. Fehler 2".
      const headers = table.pages.find((page) => page.id === 'punktetabelle').columns;
      const first = [cells[0].note, cells[0].punkte, cells[0].fehler].map((cell) => cell.textContent);
      announce(rowReading(headers.map((header, column) => [header, first[column]])));
    },
  },
  durchschnitt: {
    compute(boxes) {
      const counts = [1, 2, 3, 4, 5, 6].map((grade) => boxes[`durchschnitt-${grade}`].value);
      const answer = calculateAverage(...counts);
      $('durchschnitt-answer').textContent = answer;
      announce(answer);
    },
  },
};

function buildPage(page) {
  const hook = hooks[page.id] ?? {};
  const state = hook.start?.();
  const boxes = {};
  const compute = () => hook.compute(boxes, state);
  const onChange = ['change', 'buttonOrChange'].includes(page.computes) ? compute : undefined;
  for (const row of page.boxes) boxes[row.id] = numberBox(row, onChange);
  if (page.button) pushButton($(`${page.id}-berechnen`), compute);
  for (const row of page.boxes) if (leftEarly.has(row.id)) boxes[row.id].leftEarly();
}

function pageBar() {
  const buttons = [...document.querySelectorAll('.bar button')];
  const show = (name) => {
    for (const page of document.querySelectorAll('.page')) page.hidden = page.id !== name;
    for (const button of buttons) {
      if (button.dataset.page === name) button.setAttribute('aria-current', 'page');
      else button.removeAttribute('aria-current');
    }
  };
  // A switch from the bar puts the focus on the new page's heading: a reader names the page, and
  // the next Tab goes on in it.
  for (const button of buttons) {
    button.addEventListener('click', () => {
      // A caret left in the page that goes would move into the new heading before the focus does,
      // and Orca, having followed the caret there, would not name the heading when it gets the
      // focus.
      document.getSelection()?.removeAllRanges();
      show(button.dataset.page);
      $(`${button.dataset.page}-heading`).focus();
    });
  }
}

// The rules did not arrive whole: the page says so and offers what helps, a new load, and nothing
// that would not work.
function failure() {
  for (const page of document.querySelectorAll('.page')) page.hidden = true;
  document.querySelector('.bar').hidden = true;
  $('failure').hidden = false;
  $('failure-reload').addEventListener('click', () => window.location.reload());
}

async function start() {
  pageBar();
  try {
    await loadRules(new URL('zensomat.wasm', import.meta.url), navigator.languages?.[0] ?? navigator.language);
  } catch {
    failure();
    return;
  }
  document.removeEventListener('focusout', noteLeft);
  document.removeEventListener('keydown', noteLeft);
  for (const page of table.pages) buildPage(page);
  document.documentElement.dataset.ready = 'true';
  rulesHandedOver.then(watchReleases);
}

start();
