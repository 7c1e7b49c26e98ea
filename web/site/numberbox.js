// A number box: a text field between a minus and a plus button, run by the model's rules. The
// build writes its markup with the text the box starts with (web/SiteTexts.cmake), so that it is
// there before the rules are; this gives it the rules. It commits on Enter, on the field's change
// and on leaving it; Escape drops the edit; the arrow keys, the buttons and the wheel (while the
// box has the focus) step. `onChange` is the box's change notification, sent exactly when the
// model says so; the field also raises a "numberbox-change" event then, for whoever listens to the
// page.
import { NumberBoxModel } from './rules.js';

export class NumberBox {
  constructor(host, { max, float, onChange }) {
    this.model = new NumberBoxModel({ max, float });
    this.onChange = onChange ?? (() => {});
    [this.minus, this.plus] = host.querySelectorAll('button.step');
    this.input = host.querySelector('input');
    // What was typed before the rules came is the user's: it is taken over as typed.
    if (this.input.value !== this.model.text) this.typed();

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

  // The box was left (or Enter pressed in it) before the rules came, when it could not commit: it
  // commits now, unless the focus is back in it.
  leftEarly() {
    if (document.activeElement !== this.input) this.commit();
  }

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
