// The four pages and the bar that switches them. Each page computes exactly when its desktop page
// does: the grade on "Berechnen", the points table on its box's change notification and on
// "Berechnen", the average on every change notification of its six boxes.
import {
  calculateAverage, calculateGrade, calculatePointsTable, gradeText, integerColumnText, loadRules,
} from './rules.js';
import { NumberBox } from './numberbox.js';

const $ = (id) => document.getElementById(id);

function box(name, onChange) {
  const host = document.querySelector(`[data-box="${name}"]`);
  return new NumberBox(host, {
    captionId: `${name}-caption`,
    max: Number(host.dataset.max),
    float: host.dataset.type === 'float',
    onChange,
  });
}

// A push button takes the focus when pressed, so that a box being edited commits first.
function pushButton(button, onClick) {
  button.addEventListener('pointerdown', () => button.focus());
  button.addEventListener('click', onClick);
}

function gradePage() {
  const maximum = box('zensomat-maximum');
  const points = box('zensomat-points');
  pushButton($('zensomat-berechnen'), () => {
    const [percentLine, gradeLine] = calculateGrade(points.value, maximum.value);
    $('zensomat-percent').textContent = percentLine;
    $('zensomat-grade').textContent = gradeLine;
  });
}

function pointsTablePage() {
  const rows = $('punktetabelle-rows');
  const cells = [];
  for (let row = 0; row < 6; ++row) {
    const tr = document.createElement('tr');
    const note = document.createElement('td');
    const punkte = document.createElement('td');
    const fehler = document.createElement('td');
    tr.append(note, punkte, fehler);
    rows.append(tr);
    cells.push({ note, punkte, fehler });
  }
  // A cell keeps the text written into it; it shows what a column of whole numbers shows for it.
  const write = (cell, stored) => {
    cell.dataset.text = stored;
    cell.textContent = integerColumnText(stored);
  };
  for (let row = 0; row < 6; ++row) write(cells[row].note, gradeText(row));

  const compute = () => {
    const table = calculatePointsTable(maximum.value);
    for (let row = 0; row < 5; ++row) {
      write(cells[row].fehler, table.allowanceTexts[row]);
      write(cells[row].punkte, table.rangeTexts[row]);
    }
    write(cells[5].punkte, table.rangeTexts[5]);
  };
  const maximum = box('punktetabelle-maximum', compute);
  pushButton($('punktetabelle-berechnen'), compute);
}

function averagePage() {
  const counts = [];
  const compute = () => {
    $('durchschnitt-answer').textContent = calculateAverage(...counts.map((count) => count.value));
  };
  for (let grade = 1; grade <= 6; ++grade) counts.push(box(`durchschnitt-${grade}`, compute));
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
  for (const button of buttons) button.addEventListener('click', () => show(button.dataset.page));
  show('punktetabelle');
  document.querySelector('.bar').hidden = false;
}

// The rules did not arrive whole: the page says so and offers what helps, a new load.
function failure() {
  $('failure').hidden = false;
  $('failure-reload').addEventListener('click', () => window.location.reload());
}

async function start() {
  try {
    await loadRules(new URL('zensomat.wasm', import.meta.url), navigator.languages?.[0] ?? navigator.language);
  } catch {
    failure();
    return;
  }
  pointsTablePage();
  gradePage();
  averagePage();
  pageBar();
  document.documentElement.dataset.ready = 'true';
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register(new URL('sw.js', import.meta.url), { scope: './' }).catch(() => {});
  }
}

start();
