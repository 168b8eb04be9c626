// The game's UI as HTML a screen reader and the keyboard can use. The canvas shows
// pictures only; after each frame the game says whether its focus tree changed (UIFocus),
// and only then are these buttons rebuilt from it: one transparent button over each
// element a finger could press, in reading order, inside a modal dialog while one is
// open. The game draws the focus ring itself; Tab, Enter and Space go to the game, and a
// screen reader's press arrives as a press at the element, as a finger's would.
// The HUD's numbers are said through a polite live region, at most every few seconds.
const kStatusEveryMs = 4000;
const kKeys = { back: 0, next: 1, previous: 2, activate: 3 };

export class AccessibleMirror {
  constructor(canvas, calls) {
    this.canvas = canvas;
    // version(), tree(), focus(id, ring), press(id), key(n), status(), and playing(): false
    // while the game is frozen (another tab plays), when the keys are the page's own.
    this.calls = calls;
    this.version = -1;
    this.tree = null;
    this.buttons = new Map();  // id -> button
    this.root = document.createElement('div');
    this.root.id = 'a11y-layer';
    this.status = document.createElement('div');
    this.status.id = 'a11y-status';
    this.status.setAttribute('aria-live', 'polite');
    this.status.setAttribute('role', 'status');
    this.spoken = '';
    this.statusAt = -Infinity;
    this.moving = false;  // the page itself moves the browser's focus
    document.body.append(this.root, this.status);
    this.root.addEventListener('focusin', (e) => {
      const id = Number(e.target.dataset.id);
      if (!this.moving && id) this.calls.focus(id, false);
    });
    this.root.addEventListener('click', (e) => {
      const id = Number(e.target.dataset && e.target.dataset.id);
      if (id) this.calls.press(id);
    });
    window.addEventListener('keydown', (e) => this.onKey(e));
  }

  // The browser's focus is the game's to move while it is on the game (a mirror button,
  // the canvas or nowhere), never while another control of the page has it.
  ownsFocus() {
    const a = document.activeElement;
    return !a || a === document.body || a === this.canvas || this.root.contains(a);
  }

  onKey(e) {
    if (!this.calls.playing() || !this.ownsFocus() || e.altKey || e.ctrlKey || e.metaKey) return;
    let key = null;
    if (e.key === 'Tab') key = e.shiftKey ? kKeys.previous : kKeys.next;
    else if (e.key === 'Enter' || e.key === ' ') key = e.repeat ? -1 : kKeys.activate;
    if (key === null) return;
    e.preventDefault();  // not the browser's own focus walk, nor a native click besides the game's press
    if (key >= 0) this.calls.key(key);
  }

  // After every frame: cheap unless the tree changed.
  update(now) {
    const version = this.calls.version();
    if (version !== this.version) {
      this.version = version;
      this.tree = this.calls.tree();
      this.rebuild();
    }
    if (now - this.statusAt >= kStatusEveryMs) {
      this.statusAt = now;
      const line = this.calls.status();
      if (line && line !== this.spoken) {
        this.spoken = line;
        this.status.textContent = line;
      }
    }
  }

  // The canvas's pixels to the page's CSS pixels.
  place(button, [x, y, w, h], box) {
    const kx = box.width / this.canvas.width, ky = box.height / this.canvas.height;
    button.style.left = `${box.left + x * kx}px`;
    button.style.top = `${box.top + y * ky}px`;
    button.style.width = `${w * kx}px`;
    button.style.height = `${h * ky}px`;
  }

  rebuild() {
    const tree = this.tree;
    if (!tree || !tree.nodes) return;
    const box = this.canvas.getBoundingClientRect();
    let holder = this.root;
    const dialogId = tree.dialog ? String(tree.dialog) : '';
    let dialog = this.root.querySelector('[role="dialog"]');
    if (dialog && dialog.dataset.id !== dialogId) {
      dialog.remove();
      dialog = null;
    }
    if (dialogId) {
      if (!dialog) {
        dialog = document.createElement('div');
        dialog.setAttribute('role', 'dialog');
        dialog.setAttribute('aria-modal', 'true');
        dialog.dataset.id = dialogId;
        this.root.append(dialog);
      }
      dialog.setAttribute('aria-label', tree.dialogName || '');
      holder = dialog;
    }
    const wanted = new Set(tree.nodes.map((n) => n.id));
    for (const [id, button] of this.buttons)
      if (!wanted.has(id) || button.parentNode !== holder) {
        button.remove();
        this.buttons.delete(id);
      }
    let before = holder.firstChild;
    for (const node of tree.nodes) {
      let button = this.buttons.get(node.id);
      if (!button) {
        button = document.createElement('button');
        button.type = 'button';
        button.dataset.id = String(node.id);
        this.buttons.set(node.id, button);
      }
      if (button.textContent !== node.name) button.textContent = node.name;
      // Still reached by Tab and read, price and all; a press does nothing, as on screen.
      if (node.disabled) button.setAttribute('aria-disabled', 'true');
      else button.removeAttribute('aria-disabled');
      this.place(button, node.rect, box);
      // In reading order, the button already in its place staying put (and keeping focus).
      if (button !== before) holder.insertBefore(button, before);
      before = button.nextSibling;
    }
    // The leftover buttons of other ids were removed above; only the dialog itself follows.
    const focused = this.buttons.get(tree.focused);
    if (focused && document.activeElement !== focused && this.ownsFocus()) {
      this.moving = true;
      focused.focus({ preventScroll: true });
      this.moving = false;
    }
  }

  // The page moved (a resize, a turn): the buttons follow the canvas.
  relayout() {
    if (this.tree) this.rebuild();
  }
}
