// A number box: a text field between a minus and a plus button, run by the model's rules. It
// commits on Enter, on the field's change and on leaving it; Escape drops the edit; the arrow keys,
// the buttons and the wheel (while the box has the focus) step. `onChange` is the box's change
// notification, sent exactly when the model says so; the field also raises a "numberbox-change"
// event then, for whoever listens to the page.
import { NumberBoxModel } from './rules.js';
import table from './pages.js';

export class NumberBox {
  constructor(host, { captionId, max, float, onChange }) {
    this.model = new NumberBoxModel({ max, float });
    this.onChange = onChange ?? (() => {});
    const id = host.dataset.box;

    // Named for their box, as there are two boxes on a page: "Maximale Punktzahl in Test erhöhen".
    const name = document.getElementById(captionId).textContent.trim();
    const word = (w) => w.toLocaleLowerCase('de');
    this.minus = stepButton(`${name} ${word(table.words.decrease)}`, '\u2212', id);
    this.plus = stepButton(`${name} ${word(table.words.increase)}`, '+', id);
    this.input = document.createElement('input');
    Object.assign(this.input, { type: 'text', id, autocomplete: 'off', spellcheck: false });
    this.input.setAttribute('inputmode', float ? 'decimal' : 'numeric');
    this.input.setAttribute('role', 'spinbutton');
    this.input.setAttribute('aria-labelledby', captionId);
    this.input.setAttribute('autocapitalize', 'off');
    this.input.setAttribute('enterkeyhint', 'done');
    host.append(this.minus, this.input, this.plus);
    this.render();

    this.input.addEventListener('input', () => this.typed());
    this.input.addEventListener('keydown', (event) => this.key(event));
    this.input.addEventListener('change', () => this.commit());
    this.input.addEventListener('blur', () => this.commit());
    this.input.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    for (const [button, direction] of [[this.minus, -1], [this.plus, 1]]) {
      // A press while the box has the focus keeps it there, so that the typed text is stepped, not
      // committed first. Otherwise the button takes the focus, and another box being edited
      // commits before this one steps; the focus stays on the button, so a second press (Enter or
      // Space from a screen reader, too) steps again.
      button.addEventListener('mousedown', (event) => {
        if (document.activeElement === this.input) event.preventDefault();
      });
      button.addEventListener('click', () => {
        // Where a click gives a button no focus (WebKit), it is given here, for the same commit.
        if (document.activeElement !== this.input) button.focus();
        this.step(direction);
      });
    }
  }

  get value() { return this.model.value; }

  render() {
    this.input.value = this.model.text;
    this.input.setAttribute('aria-valuenow', String(this.model.value));
    this.input.setAttribute('aria-valuetext', this.model.text);
    this.input.setAttribute('aria-valuemin', String(this.model.min));
    this.input.setAttribute('aria-valuemax', String(this.model.max));
  }

  typed() {
    const raw = this.input.value;
    const kept = this.model.filter(raw);
    if (kept !== raw) {
      // The caret stays after the last character kept from before it.
      const caret = this.model.filter(raw.slice(0, this.input.selectionStart ?? raw.length)).length;
      this.input.value = kept;
      this.input.setSelectionRange(caret, caret);
    }
    this.model.edit(kept);
  }

  key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    switch (event.key) {
      case 'Enter':
        this.commit();
        break;
      case 'Escape':
        this.model.cancelEdit();
        this.render();
        break;
      case 'ArrowUp':
        event.preventDefault();
        this.step(1);
        break;
      case 'ArrowDown':
        event.preventDefault();
        this.step(-1);
        break;
      default:
        return;
    }
  }

  wheel(event) {
    if (document.activeElement !== this.input || event.deltaY === 0) return;
    event.preventDefault();
    this.step(event.deltaY < 0 ? 1 : -1);
  }

  commit() {
    const notify = this.model.commit();
    this.settled(notify);
  }

  step(direction) {
    const notify = this.model.step(direction);
    this.settled(notify);
  }

  settled(notify) {
    const caretAtEnd = document.activeElement === this.input;
    this.render();
    if (caretAtEnd) this.input.setSelectionRange(this.input.value.length, this.input.value.length);
    if (!notify) return;
    this.input.dispatchEvent(new CustomEvent('numberbox-change', { bubbles: true }));
    this.onChange(this);
  }
}

function stepButton(name, sign, controls) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'step';
  button.tabIndex = -1;
  button.setAttribute('aria-label', name);
  button.setAttribute('aria-controls', controls);
  const glyph = document.createElement('span');
  glyph.setAttribute('aria-hidden', 'true');
  glyph.textContent = sign;
  button.append(glyph);
  return button;
}
