// Where the page keeps the save. IndexedDB first: each save is one transaction committed
// at once with strict durability, so a browser killed a moment after a save still has it
// (the browser's localStorage may sit on a write for many seconds before it reaches the
// disk). localStorage is the fallback, written only while IndexedDB is missing or refuses:
// a page that writes localStorage every few seconds also keeps Chromium from ever looking
// for a new service worker, so the site would never update. Both carry a save counter,
// and the page starts from whichever is newer.
//
// Everything is read once before the game starts; the game then reads and writes this
// object's copy without waiting, and each write goes on to both stores. Backups live in
// IndexedDB only: localStorage is too small to hold them beside the save.
const kDbName = 'overheat';
const kDbVersion = 1;
const kSaveKey = 'prefs';
export const kLocalKey = 'overheat.prefs';
const kLocalSeq = 'overheat.prefs.seq';
const kLocalAside = 'overheat.prefs.unreadable';
// Not a backup: the id of the last backup that read before the save was last set aside,
// replaced or found gone, which the game's pruning always keeps.
const kReplacedAfter = '~replaced-after';

const why = (e) => String(e && e.name ? `${e.name}: ${e.message}` : e);

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDb() {
  return new Promise((resolve, reject) => {
    const r = indexedDB.open(kDbName, kDbVersion);
    r.onupgradeneeded = () => {
      const db = r.result;
      for (const store of ['save', 'backups', 'aside'])
        if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
    };
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
    r.onblocked = () => reject(new Error('IndexedDB is blocked by another tab'));
  });
}

export class SaveStorage {
  constructor() {
    this.db = null;
    this.doc = null;      // the save as last read or written
    this.seq = 0;         // how many saves it has been through
    this.idbProblem = ''; // why IndexedDB did not take the last write, or cannot be used
    this.writable = true; // false once another tab plays
    this.backups = new Map();  // id -> {id, time, kind, doc}
    this.replacedAfter = '';
    this.pending = [];
    this.source = 'none';
  }

  static async open() {
    const s = new SaveStorage();
    try {
      s.db = await openDb();
    } catch (e) {
      s.idbProblem = `IndexedDB cannot be used (${why(e)})`;
      console.warn('overheat:', s.idbProblem + '; the save is kept in localStorage only');
    }
    let stored = null;
    if (s.db) {
      try {
        const tx = s.db.transaction(['save', 'backups'], 'readonly');
        stored = await request(tx.objectStore('save').get(kSaveKey));
        for (const b of await request(tx.objectStore('backups').getAll())) {
          if (b && b.id === kReplacedAfter) s.replacedAfter = b.mark;
          else s.backups.set(b.id, b);
        }
      } catch (e) {
        s.idbProblem = `IndexedDB could not be read (${why(e)})`;
        console.warn('overheat:', s.idbProblem);
      }
    }
    let local = null;
    let localSeq = 0;
    try {
      local = localStorage.getItem(kLocalKey);
      localSeq = Number(localStorage.getItem(kLocalSeq)) || 0;
    } catch (e) {
      s.localProblem = `localStorage could not be read (${why(e)})`;
    }
    if (stored && typeof stored.doc === 'string' && (local === null || stored.seq >= localSeq)) {
      s.doc = stored.doc;
      s.seq = stored.seq;
      s.source = 'indexeddb';
    } else if (local !== null) {
      s.doc = local;
      s.seq = localSeq;
      s.source = 'localstorage';
    }
    return s;
  }

  // Whatever is still on its way to IndexedDB.
  async flush() {
    while (this.pending.length) await Promise.allSettled(this.pending.splice(0));
  }

  // One write to IndexedDB; `done(problem)` when it settles ('' when it was committed).
  put(store, key, value, done) {
    if (!this.db) return false;
    try {
      const tx = this.db.transaction([store], 'readwrite', { durability: 'strict' });
      if (value === undefined) tx.objectStore(store).delete(key);
      else tx.objectStore(store).put(value, key);
      // Committed now, not when this task ends: a page hidden and killed a moment later
      // still gets its last save.
      if (tx.commit) tx.commit();
      this.pending.push(new Promise((resolve) => {
        tx.oncomplete = () => { done(''); resolve(); };
        tx.onabort = tx.onerror = () => { done(why(tx.error)); resolve(); };
      }));
      return true;
    } catch (e) {
      done(why(e));
      return false;
    }
  }

  // '' when the save is kept; otherwise why neither store took it.
  write(doc) {
    if (!this.writable) return 'another tab plays the game now';
    this.seq += 1;
    this.doc = doc;
    const seq = this.seq;
    // IndexedDB answers later; a refusal there is told by the next write, which then also
    // goes to localStorage. It is logged once a streak of refusals (each autosave would
    // otherwise say it again every few seconds), and again after a write got through.
    this.put('save', kSaveKey, { doc, seq }, (problem) => {
      const was = this.idbProblem;
      this.idbProblem = problem ? `IndexedDB refused it (${problem})` : '';
      if (this.idbProblem && this.idbProblem !== was) console.warn('overheat: the save did not reach IndexedDB:', problem);
    });
    if (this.db && !this.idbProblem) return '';
    try {
      localStorage.setItem(kLocalKey, doc);
      localStorage.setItem(kLocalSeq, String(seq));
      return '';
    } catch (e) {
      return `localStorage refused it (${why(e)}) and ` + (this.idbProblem || 'there is no IndexedDB');
    }
  }

  keepAside(doc) {
    if (!this.writable) return 'another tab plays the game now';
    let problem = '';
    try {
      localStorage.setItem(kLocalAside, doc);
    } catch (e) {
      problem = `localStorage refused it (${why(e)})`;
    }
    const kept = this.put('aside', String(Date.now()), doc, () => {});
    return kept || !problem ? '' : problem;
  }

  listBackups() {
    return [...this.backups.values()].map(({ id, time, kind }) => ({ id, time, kind }));
  }
  backupDoc(id) {
    const b = this.backups.get(id);
    return b ? b.doc : null;
  }
  // A copy of the save as last written, under `id`; '' when it is on its way.
  addBackup(id, time, kind) {
    if (!this.writable) return 'another tab plays the game now';
    if (this.doc === null) return 'there is no save to back up';
    if (!this.db) return this.idbProblem || 'there is no IndexedDB to keep backups in';
    const b = { id, time, kind, doc: this.doc };
    this.backups.set(id, b);
    this.put('backups', id, b, (p) => {
      if (p) {
        this.backups.delete(id);
        console.warn('overheat: a backup did not reach IndexedDB:', p);
      }
    });
    return '';
  }
  markReplaced(id) {
    if (!this.writable) return;
    this.replacedAfter = id;
    this.put('backups', kReplacedAfter, { id: kReplacedAfter, mark: id }, () => {});
  }
  removeBackup(id) {
    if (!this.writable) return;
    this.backups.delete(id);
    this.put('backups', id, undefined, () => {});
  }
}
