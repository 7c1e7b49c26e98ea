// The rules and the number box from the wasm module, the same code the desktop runs. Texts cross
// the module's UTF-16 exchange buffer; nothing here computes a rule of its own.

let exports;

function units() {
  // A fresh view each time: the module's memory may have grown since the last call.
  return new Uint16Array(exports.memory.buffer, exports.zw_buffer(), exports.zw_buffer_units());
}

function put(text) {
  const buffer = units();
  const length = Math.min(text.length, buffer.length);
  for (let i = 0; i < length; ++i) buffer[i] = text.charCodeAt(i);
  return length;
}

function take(length) {
  const buffer = units().subarray(0, length);
  let text = '';
  // In slices, so that a long text does not overflow the argument list.
  for (let i = 0; i < buffer.length; i += 4096) {
    text += String.fromCharCode(...buffer.subarray(i, i + 4096));
  }
  return text;
}

function takeLines(length) {
  return take(length).split('\n');
}

// The browser language's separators, as Intl.NumberFormat writes 12345.6. A language Intl does not
// take (WebKit under the C locale says "C") gives the separators of Intl's own default.
export function separatorsOf(locale) {
  let format;
  try {
    format = new Intl.NumberFormat(locale, { useGrouping: true });
  } catch {
    format = new Intl.NumberFormat(undefined, { useGrouping: true });
  }
  const parts = format.formatToParts(12345.6);
  const decimal = parts.find((part) => part.type === 'decimal')?.value ?? '.';
  const group = parts.find((part) => part.type === 'group')?.value ?? ',';
  return { decimal, group };
}

// The rules as this first visit fetched them, for the offline copy's worker, which takes them only
// if their content is the release's: WebKit's worker does not find them in the HTTP cache and would
// fetch them a second time. Done once the copy is stored, or could not be.
export let rulesHandedOver = Promise.resolve();

async function instantiate(url) {
  // A host that serves the module with another type still gets it compiled.
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  if (globalThis.caches && navigator.serviceWorker && !navigator.serviceWorker.controller) {
    const copy = response.clone();
    rulesHandedOver = caches.open('zensomat-handed')
      .then((cache) => cache.put(new URL(url).href, copy)).catch(() => {});
  }
  if (WebAssembly.instantiateStreaming &&
      response.headers.get('Content-Type')?.startsWith('application/wasm')) {
    return (await WebAssembly.instantiateStreaming(response, {})).instance;
  }
  return (await WebAssembly.instantiate(await response.arrayBuffer(), {})).instance;
}

// Loads the module and fixes the separators, once, before anything is read or shown.
export async function loadRules(url, locale) {
  const instance = await instantiate(url);
  exports = instance.exports;
  exports._initialize();
  const { decimal, group } = separatorsOf(locale);
  exports.zw_init(decimal.charCodeAt(0), group.charCodeAt(0));
  return { decimal, group };
}

// [percent line, grade line]
export function calculateGrade(points, maximum) {
  return takeLines(exports.zw_grade(points, maximum));
}

// { rangeTexts: six texts, allowanceTexts: five texts }
export function calculatePointsTable(maximum) {
  const texts = takeLines(exports.zw_points_table(maximum));
  return { rangeTexts: texts.slice(0, 6), allowanceTexts: texts.slice(6, 11) };
}

export function gradeText(row) {
  return take(exports.zw_grade_text(row));
}

// What a grid column of whole numbers shows for a stored text.
export function integerColumnText(stored) {
  return take(exports.zw_column_text(put(stored)));
}

// What a reader is told of a cell that shows `shown`: "leer" for an empty one.
export function cellReading(shown) {
  return take(exports.zw_cell_reading(put(shown)));
}

// A row as read from [header, shown text] of each column, in the order seen.
export function rowReading(columns) {
  return take(exports.zw_row_reading(put(columns.flat().join('\n'))));
}

export function calculateAverage(ones, twos, threes, fours, fives, sixes) {
  return take(exports.zw_average(ones, twos, threes, fours, fives, sixes));
}

// The number box's rules: value, text, typing filter, commit, Escape, steps, notification.
export class NumberBoxModel {
  constructor({ max, float }) {
    this.handle = exports.zw_box_new();
    exports.zw_box_set_max(this.handle, max);
    exports.zw_box_set_float(this.handle, float ? 1 : 0);
  }
  get value() { return exports.zw_box_value(this.handle); }
  get min() { return exports.zw_box_min(this.handle); }
  get max() { return exports.zw_box_max(this.handle); }
  get text() { return take(exports.zw_box_text(this.handle)); }
  filter(typed) {
    const size = units().length;
    if (typed.length <= size) return take(exports.zw_box_filter(this.handle, put(typed)));
    // The exchange buffer holds one box's longest text. A longer paste crosses it in slices, each
    // filtered by the model, until the model's length is reached: so what is kept of a megabyte of
    // letters with digits at its end is what the desktop keeps, not nothing.
    let kept = '';
    for (let i = 0; i < typed.length && kept.length < size - 1; i += size) {
      kept += take(exports.zw_box_filter(this.handle, put(typed.slice(i, i + size))));
    }
    return take(exports.zw_box_filter(this.handle, put(kept)));
  }
  edit(typed) { exports.zw_box_edit(this.handle, put(typed)); }
  // Each returns whether the box sends its change notification.
  commit() { return exports.zw_box_commit(this.handle) !== 0; }
  step(direction) { return exports.zw_box_step(this.handle, direction) !== 0; }
  cancelEdit() { exports.zw_box_cancel(this.handle); }
}
