// The page around the game: loads the module, the fonts, the text table and the save,
// sizes the canvas, turns the browser's pointer events into the game's, plays its sound
// through WebAudio, saves when the page is hidden, and runs the frame loop on animation
// frames.
// `window.overheat` carries what the browser tests read; nothing there changes the game.
import { AccessibleMirror } from './a11y-mirror.js';
import { CanvasPlayer } from './canvas-player.js';
import { SaveStorage } from './save-storage.js';
import { TabLock } from './tab-lock.js';

// What `make web` stamped into the page: the build's version and, for each of the site's
// files, its name with its content's hash ("overheat.wasm" -> "overheat.1a2b3c4d5e6f7a8b.wasm"),
// so a cache can never hand this page another build's module, fonts or texts.
const site = readSite();
const asset = (name) => (site.files && site.files[name]) || name;

function readSite() {
  try {
    return JSON.parse(document.getElementById('overheat-site').textContent);
  } catch (_) {
    return { version: '', files: {} };
  }
}

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('game');
const statusBox = document.getElementById('status');
const safeProbe = document.getElementById('safe-area');
const elsewhereBox = document.getElementById('elsewhere');
const playHere = document.getElementById('play-here');
const tabLock = new TabLock();
const context = canvas.getContext('2d', { alpha: false });

// The backing store follows the screen's density, up to twice the CSS pixels: past that
// a phone draws far more pixels than anyone sees.
const kMaxPixelRatio = 2;
const kAudioLead = 0.12;   // seconds of sound scheduled ahead of the audio clock
const kAudioChunk = 1024;  // stereo frames a buffer
// The sounds are made from the start in tasks of about this many milliseconds, so neither
// the first tap nor any frame waits long behind them.
const kSoundSliceMs = 8;
// The game's pictures are painted into kept canvases before the first frame in tasks of
// about this many milliseconds; the first frame would otherwise paint them all at once.
const kPictureSliceMs = 12;

const hooks = {
  ready: null,
  game: 0,
  site,
  version: null,  // the module's own, once it is loaded
  firstFrameMs: null,
  pixelRatio: 1,
  errors: [],
  dumpText() { return hooks.module ? hooks.module.UTF8ToString(hooks.module._overheat_dump(hooks.game)) : ''; },
  dump() { return hooks.dumpText().split('\n').filter(Boolean).map((l) => JSON.parse(l)); },
  // One script command (tap NAME, tap-at X Y, key back, set-money X, dump, expect NAME TEXT);
  // a tap is delivered at the next animation frame.
  command(line) {
    const m = hooks.module;
    const code = withString(m, line, (p) => m._overheat_command(hooks.game, p));
    return {
      code,
      out: m.UTF8ToString(m._overheat_command_out(hooks.game)),
      err: m.UTF8ToString(m._overheat_command_err(hooks.game)),
    };
  },
  // A whole script; `wait S` waits S seconds of real time, `hold NAME S` keeps a press on
  // the named element for S seconds of real time, and every command gets a frame.
  async run(script) {
    let out = '';
    for (const line of script.split('\n')) {
      const words = line.trim().split(/\s+/);
      if (!words[0] || words[0].startsWith('#')) continue;
      if (words[0] === 'wait') {
        await sleep(Number(words[1]) * 1000);
        continue;
      }
      if (words[0] === 'hold' && words.length === 3) {
        const target = hooks.dump().find((o) => o.name === words[1]);
        if (!target) return { code: 2, out, err: `no active object named "${words[1]}"` };
        const x = target.rect[0] + target.rect[2] / 2, y = target.rect[1] + target.rect[3] / 2;
        hooks.module._overheat_pointer(hooks.game, 0, 1, x, y);
        await sleep(Number(words[2]) * 1000);
        hooks.module._overheat_pointer(hooks.game, 2, 1, x, y);
        await nextFrame();
        continue;
      }
      const r = hooks.command(line);
      out += r.out;
      if (r.code !== 0) return { code: r.code, out, err: r.err };
      await nextFrame();
    }
    return { code: 0, out, err: '' };
  },
  analytics() {
    const m = hooks.module;
    return m ? m.UTF8ToString(m._overheat_analytics(hooks.game)).split('\n').filter(Boolean) : [];
  },
  frames() { return hooks.module ? hooks.module._overheat_frames(hooks.game) : 0; },
  storage: null,     // the save storage (save-storage.js)
  persisted: null,   // whether the browser promised to keep the site's storage
  serviceWorker: null,  // the registration of the worker that keeps the site offline
  // Nothing is saved by a tab that does not play: another tab owns the save.
  save() { if (hooks.game && !hooks.elsewhere && !hooks.replaced) hooks.module._overheat_save(hooks.game); },
  elsewhere: false,  // another tab plays the game; this one is frozen and writes nothing
  replaced: false,   // the player put another save in place of this game's; the page starts afresh
  audioState() { return audio.context ? audio.context.state : 'locked'; },
  soundsMadeMs: null,  // when every sound was made, from navigation
  audioChunks: 0,  // sound buffers handed to WebAudio so far
  audioPeak: 0,    // the loudest sample among them
};
window.overheat = hooks;

// Listened for from the first moment: the worker's messages that come before the page has
// finished loading wait for a listener only until then.
let newBuildWaiting = false;
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.addEventListener('message', (e) => {
    if (!e.data || e.data.overheat !== 'new-build') return;
    newBuildWaiting = true;
    if (hooks.game) offerReload();
  });
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }
function nextFrame() { return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); }

function withString(m, text, use) {
  const size = m.lengthBytesUTF8(text) + 1;
  const p = m._malloc(size);
  try {
    m.stringToUTF8(text, p, size);
    return use(p);
  } finally {
    m._free(p);
  }
}

function showStatus(text) {
  statusBox.textContent = text;
  statusBox.hidden = !text;
}

function language() {
  const asked = (params.get('lang') || navigator.language || 'en').toLowerCase();
  return asked.startsWith('ru') ? 'ru' : 'en';
}

// The phone's own display wishes, which the game's switches start from until the player
// sets them: 1 reduced motion, 2 more contrast.
function displayWishes() {
  const wants = (query) => window.matchMedia && window.matchMedia(query).matches;
  return (wants('(prefers-reduced-motion: reduce)') ? 1 : 0) | (wants('(prefers-contrast: more)') ? 2 : 0);
}

// Device pixels of the canvas, and the safe area in the same pixels.
function measure() {
  const ratio = Math.min(window.devicePixelRatio || 1, kMaxPixelRatio);
  const box = canvas.getBoundingClientRect();
  const width = Math.max(1, Math.round(box.width * ratio));
  const height = Math.max(1, Math.round(box.height * ratio));
  const s = getComputedStyle(safeProbe);
  const inset = (v) => (parseFloat(v) || 0) * ratio;
  return {
    ratio, width, height, box,
    top: inset(s.paddingTop), bottom: inset(s.paddingBottom),
    left: Math.max(0, inset(s.paddingLeft) - box.left * ratio),
    right: Math.max(0, inset(s.paddingRight) - (window.innerWidth - box.right) * ratio),
  };
}

// ---- loading ----
// The bar counts the bytes of the module's wasm, the fonts and the text table as they
// arrive, against their sizes in the site's list; it stays until the first frame.
const loadingBar = document.getElementById('loading');
const kCounted = ['overheat.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf', 'Tovam_translate.txt'];
const loading = {
  received: 0,
  total: kCounted.reduce((sum, name) => sum + ((site.sizes && site.sizes[name]) || 0), 0),
};
hooks.loading = loading;

function showLoaded() {
  if (!loading.total) return;
  loadingBar.value = Math.min(100, Math.round(100 * loading.received / loading.total));
}

// A response whose body counts towards the bar as it is read.
async function fetchCounted(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  if (!response.body || !loading.total) return response;
  const reader = response.body.getReader();
  const counted = new ReadableStream({
    async pull(controller) {
      const { done, value } = await reader.read();
      if (done) {
        controller.close();
        return;
      }
      loading.received += value.length;
      showLoaded();
      controller.enqueue(value);
    },
    cancel(reason) { return reader.cancel(reason); },
  });
  return new Response(counted, { status: response.status, headers: response.headers });
}

async function fetchBytes(url) {
  return new Uint8Array(await (await fetchCounted(url)).arrayBuffer());
}

// The module's wasm compiled while it streams in, counted on the way.
function instantiateWasm(imports, receive) {
  fetchCounted(asset('overheat.wasm'))
    .then((response) => WebAssembly.instantiateStreaming(response, imports))
    .then((result) => receive(result.instance, result.module))
    .catch((e) => {
      hooks.errors.push(String(e && e.stack || e));
      showStatus('Overheat cannot start: ' + (e && e.message || e));
    });
  return {};
}

// The same files the game measures its labels with are the page's web fonts.
async function loadFonts() {
  const files = [['fonts/DejaVuSans.ttf', '400'], ['fonts/DejaVuSans-Bold.ttf', '700']];
  const bytes = await Promise.all(files.map(([name]) => fetchBytes(asset(name))));
  await Promise.all(files.map(async ([, weight], i) => {
    const face = new FontFace('DejaVu Sans', bytes[i], { weight, style: 'normal' });
    document.fonts.add(await face.load());
  }));
  return bytes;
}

// ---- sound ----
const audio = { context: null, next: 0 };

// A step of the sounds at a time (the short sounds, then a bar of the music), until the
// slice's time is up; the next slice comes after whatever else the page has to do.
function makeSounds() {
  if (!hooks.game) return;
  const start = performance.now();
  while (!hooks.module._overheat_synthesize(hooks.game)) {
    if (performance.now() - start >= kSoundSliceMs) {
      setTimeout(makeSounds, 0);
      return;
    }
  }
  hooks.soundsMadeMs = performance.now();
}

function unlockAudio() {
  if (audio.context || !hooks.game) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audio.context = new Context();
  } catch (e) {
    console.warn('overheat: no sound:', e.message);
    return;
  }
  audio.context.resume();
  hooks.module._overheat_audio_start(hooks.game, audio.context.sampleRate);
}

function pumpAudio() {
  const a = audio.context;
  if (!a || a.state !== 'running') return;
  const m = hooks.module;
  if (audio.next < a.currentTime + 0.01) audio.next = a.currentTime + 0.02;
  while (audio.next < a.currentTime + kAudioLead) {
    const p = m._overheat_audio(hooks.game, kAudioChunk);
    if (!p) return;
    const samples = m.HEAPF32.subarray(p >> 2, (p >> 2) + 2 * kAudioChunk);
    const buffer = a.createBuffer(2, kAudioChunk, a.sampleRate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    let peak = hooks.audioPeak;
    for (let i = 0; i < kAudioChunk; ++i) {
      left[i] = samples[2 * i];
      right[i] = samples[2 * i + 1];
      peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    }
    hooks.audioPeak = peak;
    const source = a.createBufferSource();
    source.buffer = buffer;
    source.connect(a.destination);
    source.start(audio.next);
    audio.next += kAudioChunk / a.sampleRate;
    ++hooks.audioChunks;
  }
}

// ---- pointers ----
// The mouse is pointer 0, fingers 1 to 10 in the order they touch, as on the desktop.
const held = new Map();  // browser pointer id -> game pointer id

function gamePoint(e) {
  const box = canvas.getBoundingClientRect();
  return [(e.clientX - box.left) * (canvas.width / box.width), (e.clientY - box.top) * (canvas.height / box.height)];
}

function pointerSlot(e) {
  if (e.pointerType === 'mouse') return 0;
  const used = new Set(held.values());
  for (let id = 1; id <= 10; ++id) if (!used.has(id)) return id;
  return -1;
}

function sendPointer(phase, id, e) {
  const [x, y] = gamePoint(e);
  hooks.module._overheat_pointer(hooks.game, phase, id, x, y);
}

function installPointers() {
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    unlockAudio();
    if (held.has(e.pointerId)) return;
    const id = pointerSlot(e);
    if (id < 0) return;
    held.set(e.pointerId, id);
    try { canvas.setPointerCapture(e.pointerId); } catch (_) { /* a synthetic pointer */ }
    sendPointer(0, id, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    const id = held.get(e.pointerId);
    if (id !== undefined) sendPointer(1, id, e);
  });
  const release = (e) => {
    const id = held.get(e.pointerId);
    if (id === undefined) return;
    held.delete(e.pointerId);
    sendPointer(2, id, e);
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  // No scrolling, pinching or double-tap zoom over the game itself (its CSS touch-action
  // says so too); the page around it may still be zoomed by a player who needs to.
  const block = (e) => { if (e.cancelable) e.preventDefault(); };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'dblclick'])
    canvas.addEventListener(type, block, { passive: false });
  canvas.addEventListener('contextmenu', block);
  window.addEventListener('keydown', unlockAudio);
  // Escape (and a keyboard's browser-back key) is the game's back key: it closes what is on top.
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key === 'BrowserBack' || e.key === 'GoBack') {
      e.preventDefault();
      hooks.module._overheat_key(hooks.game, 0);
    }
  });
  // A phone's back gesture goes through the browser's history: while a panel is open the
  // page keeps one entry of its own (armBack), so the gesture closes the panel instead of
  // leaving the game; with nothing open there is no such entry and back leaves as usual.
  window.addEventListener('popstate', () => {
    if (unarming) {  // the page's own step back over an entry no longer needed
      unarming = false;
      return;
    }
    if (!backArmed) return;
    backArmed = false;
    if (hooks.module._overheat_back_closes(hooks.game)) hooks.module._overheat_key(hooks.game, 0);
  });
}

// ---- the screen reader's and the keyboard's way in ----
let mirror = null;

function installMirror(module) {
  const game = () => hooks.game;
  mirror = new AccessibleMirror(canvas, {
    version: () => module._overheat_a11y_version(game()),
    tree: () => JSON.parse(module.UTF8ToString(module._overheat_a11y(game()))),
    focus: (id, ring) => module._overheat_focus(game(), id, ring ? 1 : 0),
    press: (id) => { unlockAudio(); module._overheat_press(game(), id); },
    key: (key) => module._overheat_key(game(), key),
    status: () => module.UTF8ToString(module._overheat_status(game())),
    playing: () => !hooks.elsewhere && !hooks.replaced,
  });
  hooks.mirror = mirror;
}

// A panel closed some other way (its cross, Escape, a tap beside it) takes its entry with
// it, so the next back gesture is never spent on nothing.
let backArmed = false;
let unarming = false;
function armBack() {
  if (unarming) return;
  const closes = hooks.module._overheat_back_closes(hooks.game);
  if (!backArmed && closes) {
    history.pushState({ overheatBack: true }, '');
    backArmed = true;
  } else if (backArmed && !closes) {
    backArmed = false;
    unarming = true;
    history.back();
  }
}

// ---- the loop ----
let last = 0;
let size = { width: 0, height: 0, top: 0, bottom: 0, left: 0, right: 0 };
// Measuring the page costs a style pass: done only in the frame after something moved it.
let layoutChanged = false;

function fit() {
  const s = measure();
  hooks.pixelRatio = s.ratio;
  if (s.width === size.width && s.height === size.height && s.top === size.top && s.bottom === size.bottom &&
      s.left === size.left && s.right === size.right) return;
  size = s;
  canvas.width = s.width;
  canvas.height = s.height;
  hooks.module._overheat_resize(hooks.game, s.width, s.height, s.top, s.bottom, s.left, s.right);
}

function tick(now) {
  // Frozen: no frame, so no autosave and no time passing.
  if (hooks.elsewhere || hooks.replaced) return;
  const seconds = last ? Math.min((now - last) / 1000, 0.25) : 0;
  last = now;
  try {
    if (layoutChanged) {
      layoutChanged = false;
      fit();
      if (mirror) mirror.relayout();
    }
    hooks.module._overheat_frame(hooks.game, seconds);
    pumpAudio();
    armBack();
    if (mirror) mirror.update(now);
  } catch (e) {
    hooks.errors.push(String(e && e.stack || e));
    console.error('overheat: the game stopped:', e);
    showStatus('The game stopped: ' + (e && e.message || e));
    return;
  }
  if (hooks.firstFrameMs === null) {
    hooks.firstFrameMs = performance.now();
    loadingBar.hidden = true;
  }
  requestAnimationFrame(tick);
}

function installLayoutWatch() {
  const changed = () => { layoutChanged = true; };
  window.addEventListener('resize', changed);
  window.addEventListener('orientationchange', changed);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', changed);
  if (typeof ResizeObserver !== 'undefined') new ResizeObserver(changed).observe(canvas);
}

function installLifecycle() {
  // Phones kill background tabs without a word: the game is saved whenever it is hidden.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      hooks.save();
      if (audio.context) audio.context.suspend();
    } else {
      last = 0;  // the time away is the game's offline time, not one long frame
      if (audio.context) audio.context.resume();
    }
  });
  window.addEventListener('pagehide', () => hooks.save());
}

// Asks the browser not to evict the save under storage pressure; it may say no (a site
// not installed, not visited often), and the save is kept all the same.
function askToPersist() {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persist().then((granted) => {
    hooks.persisted = granted;
    if (!granted) console.log('overheat: the browser keeps the save as best-effort storage');
  }).catch(() => { hooks.persisted = false; });
}

function translate(text) {
  const m = hooks.module;
  return withString(m, text, (p) => m.UTF8ToString(m._overheat_translate(hooks.game, p)));
}

// This tab stops playing: the game freezes under a note with a button that takes it back.
function showElsewhere() {
  hooks.elsewhere = true;
  hooks.storage.writable = false;
  document.getElementById('elsewhere-text').textContent = translate('Игра идёт в другой вкладке');
  playHere.textContent = translate('Играть здесь');
  playHere.disabled = false;
  elsewhereBox.hidden = false;
  if (mirror) mirror.root.hidden = true;  // the frozen game's buttons press nothing
  if (audio.context) audio.context.suspend();
}

let takingOver = false;
async function playHereInstead(e) {
  if (e) e.preventDefault();
  if (takingOver) return;
  takingOver = true;
  playHere.disabled = true;
  await tabLock.takeOver();
  // The save as the other tab left it is read afresh by a new start of the page.
  location.reload();
}

function installTabLock(mine) {
  playHere.addEventListener('pointerup', playHereInstead);
  playHere.addEventListener('click', playHereInstead);
  // Another tab takes over: save first (unless the lock was taken from a frozen tab), then
  // write nothing more.
  tabLock.onGiveUp = async (cooperative) => {
    if (cooperative && !hooks.elsewhere) {
      hooks.save();
      await hooks.storage.flush();
    }
    showElsewhere();
  };
  if (!mine) {
    // One still frame of the game behind the note, which writes nothing: no time passes in it.
    hooks.module._overheat_frame(hooks.game, 0);
    showElsewhere();
  }
}

// Once the game runs, the service worker keeps this build for a visit with no network;
// the worker itself brings in a new build (sw.js). A page it already controls leaves the
// registration alone: a second registration call can wait a long time behind an update
// the browser tried while offline.
function installServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const registering = navigator.serviceWorker.controller ? navigator.serviceWorker.getRegistration()
                                                         : navigator.serviceWorker.register('sw.js');
  registering.then(
    (registration) => { hooks.serviceWorker = registration || null; },
    (e) => console.warn('overheat: the game cannot be kept for offline play:', e && e.message || e));
}

// A newer build is kept for the next start: a notice at the top offers it now. The game is
// saved before the reload, as when the page is hidden.
function offerReload() {
  const notice = document.getElementById('new-version');
  if (!notice.hidden || hooks.elsewhere || hooks.replaced) return;
  notice.textContent = translate('Новая версия готова — нажмите, чтобы обновить');
  notice.hidden = false;
  hooks.newVersion = true;
  notice.addEventListener('click', async () => {
    hooks.save();
    if (hooks.storage) await hooks.storage.flush();
    location.reload();
  }, { once: true });
}

// ---- the save's ways in and out (the settings panel) ----
const kMaxSaveFileBytes = 1 << 20;  // a save code is a few kilobytes

function download(name, text) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The text of a file the player picks; '' when none is picked or it cannot be a save code.
function pickFile() {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) resolve('');
      else if (file.size > kMaxSaveFileBytes) resolve(' ');  // read as a damaged code
      else file.text().then(resolve, () => resolve(' '));
    });
    input.addEventListener('cancel', () => resolve(''));
    input.click();
  });
}

// Answers the game's requests (PageHost); each answer comes back outside the game's frame.
function installHost(module) {
  const reply = (id, ok, text) => setTimeout(() => {
    if (hooks.replaced) return;
    withString(module, text || '', (p) => module._overheat_host_reply(hooks.game, id, ok ? 1 : 0, p));
  }, 0);
  const warn = (what) => (e) => console.warn(`overheat: ${what}:`, e && e.message || e);
  module.overheatHost = {
    request(id, what, a, b) {
      if (what === 0) {
        navigator.clipboard.writeText(a).then(() => reply(id, true),
          (e) => { warn('the save code could not be copied')(e); reply(id, false); });
      } else if (what === 1) {
        navigator.clipboard.readText().then((text) => reply(id, true, text),
          (e) => { warn('the clipboard could not be read')(e); reply(id, false); });
      } else if (what === 2) {
        try {
          download(a, b);
          reply(id, true);
        } catch (e) {
          warn('the save could not be offered as a file')(e);
          reply(id, false);
        }
      } else if (what === 3) {
        pickFile().then((text) => reply(id, text !== '', text));
      }
    },
    // Another save is in place: nothing more of this game runs or saves; the page starts on it.
    restart() {
      hooks.replaced = true;
      hooks.storage.flush().then(() => location.reload());
    },
  };
}

async function start() {
  askToPersist();
  const [module, fonts, table, storage] = await Promise.all([
    createOverheat({
      locateFile: (name, folder) => folder + asset(name),
      instantiateWasm,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
    }),
    loadFonts(),
    fetchBytes(asset('Tovam_translate.txt')),
    SaveStorage.open(),
  ]);
  hooks.module = module;
  // Content-named files make a mix impossible; a site copied together by hand still could.
  hooks.version = module.UTF8ToString(module._overheat_version());
  if (site.version && hooks.version !== site.version)
    throw new Error(`the page is ${site.version} but the game module is ${hooks.version}: reload the page`);
  hooks.storage = storage;
  module.overheatStorage = storage;
  installHost(module);
  // A tab opened beside one that plays starts frozen and writes nothing, not even at start.
  const mine = await tabLock.take();
  if (!mine) storage.writable = false;
  module.FS.mkdirTree('/fonts');
  module.FS.mkdirTree('/assets');
  module.FS.writeFile('/fonts/DejaVuSans.ttf', fonts[0]);
  module.FS.writeFile('/fonts/DejaVuSans-Bold.ttf', fonts[1]);
  module.FS.writeFile('/assets/Tovam_translate.txt', table);

  const player = new CanvasPlayer(context, (w, h) => {
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  });
  hooks.player = player;
  module.overheatPresent = (words, bytes) => player.play(words, bytes);

  const s = measure();
  size = s;
  canvas.width = s.width;
  canvas.height = s.height;
  hooks.pixelRatio = s.ratio;
  const seed = Number(params.get('seed')) || (Date.now() % 2147483647) + 1;
  // The decimal separator follows the browser's own language, whatever ?lang= chose.
  hooks.game = withString(module, language(), (p) => withString(module, navigator.language || '', (n) =>
    module._overheat_start(s.width, s.height, s.top, s.bottom, s.left, s.right, p, n, seed,
                           params.get('dev') === '1' ? 1 : 0, displayWishes())));
  if (!hooks.game) throw new Error(module.UTF8ToString(module._overheat_start_error()));
  document.documentElement.lang = language();
  installPointers();
  installMirror(module);
  installLayoutWatch();
  installLifecycle();
  installTabLock(mine);
  installServiceWorker();
  if (newBuildWaiting) offerReload();
  showStatus('');
  await definePictures();
  requestAnimationFrame(tick);
  setTimeout(makeSounds, 0);
}

// Each slice in a task of its own, the first too: the game's start has just had one.
async function definePictures() {
  for (;;) {
    await new Promise((r) => setTimeout(r, 0));
    const start = performance.now();
    while (performance.now() - start < kPictureSliceMs)
      if (hooks.module._overheat_define_picture(hooks.game)) return;
  }
}

hooks.ready = start().catch((e) => {
  hooks.errors.push(String(e && e.stack || e));
  loadingBar.hidden = true;
  console.error('overheat: cannot start:', e);
  showStatus('Overheat cannot start: ' + (e && e.message || e));
  throw e;
});
