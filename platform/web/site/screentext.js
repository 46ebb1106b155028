// The screen as text for assistive technology, beside the canvas: every
// row as the program sends it (its cells through code page 437), the entry
// line that the cursor is on, and a polite live region that each row the
// program printed joins once, at the wait for a key that follows.

// The live region keeps this many rows; older ones leave it (a removal is
// not announced).
const KEPT_TOLD_ROWS = 200;

export class ScreenText {
  // `rows`: the element that holds one element a row; `entry`: the entry
  // line's; `told`: the live region.
  constructor({ rows, entry, told }) {
    this.rows = rows;
    this.entry = entry;
    this.told = told;
    this.entryRow = 0;
  }

  // The element of row `row` (from 1), made as rows arrive.
  rowElement(row) {
    while (this.rows.children.length < row) {
      this.rows.append(document.createElement('p'));
    }
    return this.rows.children[row - 1];
  }

  showRow(row, text) {
    const element = this.rowElement(row);
    if (element.textContent !== text) element.textContent = text;
    if (row === this.entryRow) this.showEntry();
  }

  // The row the cursor shows on, 0 when it does not show.
  setEntryRow(row) {
    if (row === this.entryRow) return;
    this.entryRow = row;
    this.showEntry();
  }

  showEntry() {
    const text = this.entryRow > 0 ? this.rowElement(this.entryRow).textContent : '';
    if (this.entry.textContent !== text) this.entry.textContent = text;
  }

  // One row printed since the last wait for a key.
  tell(text) {
    const line = document.createElement('p');
    line.textContent = text;
    this.told.append(line);
    while (this.told.children.length > KEPT_TOLD_ROWS) this.told.firstElementChild.remove();
  }

  // A new run: nothing told yet, no entry.
  clear() {
    this.told.replaceChildren();
    this.setEntryRow(0);
  }
}
