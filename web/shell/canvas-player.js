// CanvasPlayer: plays the game's frame command buffer (src/platform/render/CanvasCommands.h)
// onto a CanvasRenderingContext2D. Pictures arrive once as recipes and are kept as
// offscreen canvases; tinted copies and particle dots are cached, each cache bounded.
// A damaged buffer stops its frame and is counted; play() never throws.

export const FORMAT = 1;

export const Op = Object.freeze({
  BeginFrame: 1,
  EndFrame: 2,
  Image: 3,
  FillRect: 4,
  Particles: 5,
  Path: 6,
  Text: 7,
  ClipRect: 8,
  ClipPath: 9,
  PopClip: 10,
  DefineImage: 16,
  EndImage: 17,
  PSave: 32,
  PRestore: 33,
  PTranslate: 34,
  PScale: 35,
  PRotate: 36,
  PMoveTo: 37,
  PLineTo: 38,
  PQuadTo: 39,
  PCubicTo: 40,
  PArc: 41,
  PClose: 42,
  PFill: 43,
  PStroke: 44,
});

export const Verb = Object.freeze({ MoveTo: 0, LineTo: 1, QuadTo: 2, Close: 3 });
export const PaintKind = Object.freeze({ Solid: 0, Linear: 1, Radial: 2 });

// Words of each fixed part, op word included where it is an op.
export const Words = Object.freeze({
  matrix: 6, beginFrame: 7, image: 16, fillRect: 9, dot: 7, pathHead: 18, textHead: 8, runHead: 12,
  clipRect: 5, clipPathHead: 8, defineImage: 6, paintHead: 8, stop: 5, maxStops: 4,
});

export const MAX_TINTED = 64;        // as the desktop renderer keeps
export const MAX_DOT_SPRITES = 256;
export const DOT_SPRITE_SIZE = 64;
export const DOT_FADE = 0.45;        // share of a dot's radius that fades out
export const MAX_PICTURE_SIDE = 4096;
export const FONT_FAMILY = '"DejaVu Sans"';

const kMaxColors = 1024;
const kMaxMeasured = 512;
const kTintLevels = 63;  // the desktop's 64 levels a channel
const kDotLevels = 31;

class Malformed extends Error {}

const to255 = (v) => (v > 0 ? (v < 1 ? Math.round(v * 255) : 255) : 0);
const clamp01 = (v) => (v > 0 ? (v < 1 ? v : 1) : 0);
const isCount = (v) => Number.isInteger(v) && v >= 0;

// The `count` words from `i` are all in the buffer.
function need(w, i, count) {
  if (i + count > w.length) throw new Malformed(`command ${w[i]} at word ${i} runs past the end`);
}

function defaultCreateCanvas(w, h) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

// Map insertion order as recency: a hit moves to the back, the front is the oldest.
function touch(map, key) {
  const v = map.get(key);
  if (v !== undefined) {
    map.delete(key);
    map.set(key, v);
  }
  return v;
}

export class CanvasPlayer {
  constructor(ctx, createCanvas = defaultCreateCanvas) {
    this.ctx = ctx;
    this.createCanvas = createCanvas;
    this.decoder = new TextDecoder();
    this.pictures = new Map();  // id -> { canvas, w, h }
    this.tinted = new Map();    // id * 2^18 + tint key -> canvas
    this.dots = new Map();      // colour key -> canvas
    this.colors = new Map();    // packed rgba -> css text
    this.measured = new Map();  // font + text -> width
    this.counts = {
      frames: 0, errors: 0, lastError: '', picturesDefined: 0, tintedBuilt: 0, dotSpritesBuilt: 0,
      missingImages: 0, glyphRuns: 0, words: 0, textBytes: 0,
    };
    this.depth = 0;     // clips (saves) open on the frame's context
    this.font = null;   // the font last set, null when a restore may have changed it
    this.inFrame = false;
    this.picture = null;  // the context a definition draws into
  }

  // `words` and `bytes` may be views on the module's memory: nothing of them is kept.
  play(words, bytes) {
    this.counts.words = words ? words.length : 0;
    this.counts.textBytes = bytes ? bytes.length : 0;
    try {
      if (!words || typeof words.length !== 'number') throw new Malformed('no command buffer');
      this.run(words, bytes || new Uint8Array(0));
    } catch (e) {
      this.counts.errors += 1;
      this.counts.lastError = e instanceof Malformed ? e.message : `canvas refused a command: ${e && e.message}`;
    } finally {
      this.picture = null;
      this.inFrame = false;
      this.unwind();
    }
  }

  stats() {
    return {
      ...this.counts,
      pictures: this.pictures.size,
      tinted: this.tinted.size,
      dotSprites: this.dots.size,
    };
  }

  unwind() {
    try {
      while (this.depth > 0) {
        this.depth -= 1;
        this.ctx.restore();
      }
    } catch (e) {
      this.depth = 0;
    }
    this.font = null;
  }

  run(w, bytes) {
    const n = w.length;
    if (n < 1 || w[0] !== FORMAT) throw new Malformed(`not a frame of canvas format ${FORMAT}`);
    let i = 1;
    let framed = false;
    let defined = 0;
    while (i < n) {
      const op = w[i];
      if (op >= Op.PSave && op <= Op.PStroke) {
        if (!this.picture) throw new Malformed(`picture command ${op} outside a definition at word ${i}`);
        i = this.painterOp(w, i);
        continue;
      }
      if (this.picture && op !== Op.EndImage) throw new Malformed(`command ${op} inside a definition at word ${i}`);
      const drawing = op >= Op.Image && op <= Op.PopClip;
      if (drawing && !this.inFrame) throw new Malformed(`command ${op} outside a frame at word ${i}`);
      switch (op) {
        case Op.DefineImage:
          need(w, i, Words.defineImage);
          this.define(w[i + 1], w[i + 2], w[i + 3], w[i + 4], w[i + 5]);
          i += Words.defineImage;
          break;
        case Op.EndImage:
          if (!this.picture) throw new Malformed(`EndImage without a definition at word ${i}`);
          this.picture = null;
          defined += 1;
          i += 1;
          break;
        case Op.BeginFrame:
          need(w, i, Words.beginFrame);
          framed = true;
          this.beginFrame(w, i);
          i += Words.beginFrame;
          break;
        case Op.EndFrame:
          if (!this.inFrame) throw new Malformed(`EndFrame outside a frame at word ${i}`);
          this.counts.frames += 1;
          return;
        case Op.Image:
          need(w, i, Words.image);
          this.image(w, i);
          i += Words.image;
          break;
        case Op.FillRect:
          need(w, i, Words.fillRect);
          this.fillRect(w, i);
          i += Words.fillRect;
          break;
        case Op.Particles: {
          need(w, i, 2);
          const count = w[i + 1];
          if (!isCount(count)) throw new Malformed(`bad particle count at word ${i}`);
          need(w, i, 2 + count * Words.dot);
          this.particles(w, i + 2, count);
          i += 2 + count * Words.dot;
          break;
        }
        case Op.Path:
          need(w, i, Words.pathHead);
          i = this.drawPath(w, i);
          break;
        case Op.Text:
          need(w, i, Words.textHead);
          i = this.text(w, i, bytes);
          break;
        case Op.ClipRect:
          need(w, i, Words.clipRect);
          this.save();
          this.ctx.setTransform(1, 0, 0, 1, 0, 0);
          this.ctx.beginPath();
          this.ctx.rect(w[i + 1], w[i + 2], w[i + 3], w[i + 4]);
          this.ctx.clip();
          i += Words.clipRect;
          break;
        case Op.ClipPath: {
          need(w, i, Words.clipPathHead);
          this.save();
          const ctx = this.ctx;
          ctx.setTransform(w[i + 1], w[i + 2], w[i + 3], w[i + 4], w[i + 5], w[i + 6]);
          ctx.beginPath();
          i = this.path(ctx, w, i + Words.clipPathHead, w[i + 7]);
          ctx.clip('nonzero');
          break;
        }
        case Op.PopClip:
          if (this.depth === 0) throw new Malformed(`PopClip without a clip at word ${i}`);
          this.depth -= 1;
          this.ctx.restore();
          this.font = null;
          i += 1;
          break;
        default:
          throw new Malformed(`unknown command ${op} at word ${i}`);
      }
    }
    // Definitions alone hand pictures over ahead of play.
    if (!framed && defined > 0 && !this.picture) return;
    throw new Malformed(this.inFrame ? 'the frame ends before EndFrame' : 'no frame in the buffer');
  }

  save() {
    this.ctx.save();
    this.depth += 1;
  }

  beginFrame(w, i) {
    const ctx = this.ctx;
    this.unwind();
    this.inFrame = true;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.imageSmoothingEnabled = true;
    // Glyphs go where our layout put them: no kerning the layout did not do.
    ctx.fontKerning = 'none';
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    const width = w[i + 1], height = w[i + 2], a = w[i + 6];
    if (!(a >= 1)) ctx.clearRect(0, 0, width, height);
    if (a > 0) {
      ctx.fillStyle = this.css(w[i + 3], w[i + 4], w[i + 5], a);
      ctx.fillRect(0, 0, width, height);
    }
  }

  css(r, g, b, a) {
    const R = to255(r), G = to255(g), B = to255(b), A = to255(a);
    const key = ((R << 24) >>> 0) + (G << 16) + (B << 8) + A;
    let s = this.colors.get(key);
    if (s === undefined) {
      if (this.colors.size >= kMaxColors) this.colors.clear();
      s = `rgba(${R},${G},${B},${A / 255})`;
      this.colors.set(key, s);
    }
    return s;
  }

  // ---- pictures ----

  define(id, width, height, sx, sy) {
    if (!isCount(id)) throw new Malformed(`bad picture id ${id}`);
    if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1 ||
        width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
      throw new Malformed(`bad picture size ${width} x ${height}`);
    }
    const canvas = this.createCanvas(width, height);
    const pctx = canvas && canvas.getContext('2d');
    if (!pctx) throw new Malformed('no canvas for a picture');
    for (const key of [...this.tinted.keys()]) if (Math.floor(key / 262144) === id) this.tinted.delete(key);
    this.pictures.set(id, { canvas, w: width, h: height });
    pctx.setTransform(sx, 0, 0, sy, 0, 0);
    pctx.lineJoin = 'round';
    pctx.lineCap = 'round';
    pctx.beginPath();
    this.picture = pctx;
    this.counts.picturesDefined += 1;
  }

  painterOp(w, i) {
    const p = this.picture;
    switch (w[i]) {
      case Op.PSave: p.save(); return i + 1;
      case Op.PRestore: p.restore(); return i + 1;
      case Op.PTranslate: need(w, i, 3); p.translate(w[i + 1], w[i + 2]); return i + 3;
      case Op.PScale: need(w, i, 3); p.scale(w[i + 1], w[i + 2]); return i + 3;
      case Op.PRotate: need(w, i, 2); p.rotate(w[i + 1]); return i + 2;
      case Op.PMoveTo: need(w, i, 3); p.moveTo(w[i + 1], w[i + 2]); return i + 3;
      case Op.PLineTo: need(w, i, 3); p.lineTo(w[i + 1], w[i + 2]); return i + 3;
      case Op.PQuadTo: need(w, i, 5); p.quadraticCurveTo(w[i + 1], w[i + 2], w[i + 3], w[i + 4]); return i + 5;
      case Op.PCubicTo:
        need(w, i, 7);
        p.bezierCurveTo(w[i + 1], w[i + 2], w[i + 3], w[i + 4], w[i + 5], w[i + 6]);
        return i + 7;
      case Op.PArc:
        need(w, i, 6);
        if (w[i + 3] >= 0) p.arc(w[i + 1], w[i + 2], w[i + 3], w[i + 4], w[i + 5], false);
        return i + 6;
      case Op.PClose: p.closePath(); return i + 1;
      case Op.PFill: {
        need(w, i, 2);
        const keep = w[i + 1] !== 0;
        const [style, next] = this.paint(p, w, i + 2);
        p.fillStyle = style;
        p.fill();
        if (!keep) p.beginPath();
        return next;
      }
      case Op.PStroke: {
        need(w, i, 3);
        const keep = w[i + 1] !== 0, width = w[i + 2];
        const [style, next] = this.paint(p, w, i + 3);
        // A canvas keeps its old width when given 0; the desktop draws nothing.
        if (width > 0) {
          p.strokeStyle = style;
          p.lineWidth = width;
          p.stroke();
        }
        if (!keep) p.beginPath();
        return next;
      }
      default:
        throw new Malformed(`unknown picture command ${w[i]} at word ${i}`);
    }
  }

  // A fill or stroke style from word `i`; gives it and the word after the paint.
  paint(p, w, i) {
    if (i + Words.paintHead > w.length) throw new Malformed(`paint at word ${i} runs past the end`);
    const kind = w[i], stops = w[i + 7];
    if (!isCount(stops) || stops < 1 || stops > Words.maxStops) throw new Malformed(`bad stop count at word ${i}`);
    const next = i + Words.paintHead + stops * Words.stop;
    if (next > w.length) throw new Malformed(`paint at word ${i} runs past the end`);
    const first = this.css(w[i + 9], w[i + 10], w[i + 11], w[i + 12]);
    if (kind === PaintKind.Solid) return [first, next];
    const x0 = w[i + 1], y0 = w[i + 2], r0 = w[i + 3], x1 = w[i + 4], y1 = w[i + 5], r1 = w[i + 6];
    // A canvas throws on a non-finite gradient; such a paint falls back to its first colour.
    const finite = [x0, y0, r0, x1, y1, r1].every(Number.isFinite);
    let gradient = null;
    if (kind === PaintKind.Linear) {
      if (finite) gradient = p.createLinearGradient(x0, y0, x1, y1);
    } else if (kind === PaintKind.Radial) {
      if (finite && r0 >= 0 && r1 >= 0) gradient = p.createRadialGradient(x0, y0, r0, x1, y1, r1);
    } else {
      throw new Malformed(`unknown paint ${kind} at word ${i}`);
    }
    if (!gradient) return [first, next];
    for (let k = 0; k < stops; k += 1) {
      const s = i + Words.paintHead + k * Words.stop;
      gradient.addColorStop(clamp01(w[s]), this.css(w[s + 1], w[s + 2], w[s + 3], w[s + 4]));
    }
    return [gradient, next];
  }

  // ---- drawing ----

  image(w, i) {
    const id = w[i + 1];
    const pic = this.pictures.get(id);
    if (!pic) {
      this.counts.missingImages += 1;
      return;
    }
    const r = w[i + 12], g = w[i + 13], b = w[i + 14], a = w[i + 15];
    const source = r >= 0.999 && g >= 0.999 && b >= 0.999 ? pic.canvas : this.tintedCopy(id, pic, r, g, b);
    const ctx = this.ctx;
    ctx.setTransform(w[i + 2], w[i + 3], w[i + 4], w[i + 5], w[i + 6], w[i + 7]);
    const sx = w[i + 8], sy = w[i + 9], sw = w[i + 10], sh = w[i + 11];
    if (a < 0.999) ctx.globalAlpha = clamp01(a);
    ctx.drawImage(source, sx, sy, sw, sh, sx, sy, sw, sh);
    if (a < 0.999) ctx.globalAlpha = 1;
  }

  // The picture with its colours multiplied by the tint, keeping the picture's alpha.
  tintedCopy(id, pic, r, g, b) {
    const q = (v) => Math.round(clamp01(v) * kTintLevels);
    const qr = q(r), qg = q(g), qb = q(b);
    const key = id * 262144 + ((qr << 12) | (qg << 6) | qb);
    const hit = touch(this.tinted, key);
    if (hit) return hit;
    if (this.tinted.size >= MAX_TINTED) this.tinted.delete(this.tinted.keys().next().value);
    const canvas = this.createCanvas(pic.w, pic.h);
    const t = canvas.getContext('2d');
    t.drawImage(pic.canvas, 0, 0);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = this.css(qr / kTintLevels, qg / kTintLevels, qb / kTintLevels, 1);
    t.fillRect(0, 0, pic.w, pic.h);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(pic.canvas, 0, 0);
    t.globalCompositeOperation = 'source-over';
    this.tinted.set(key, canvas);
    this.counts.tintedBuilt += 1;
    return canvas;
  }

  fillRect(w, i) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = this.css(w[i + 5], w[i + 6], w[i + 7], w[i + 8]);
    ctx.fillRect(w[i + 1], w[i + 2], w[i + 3], w[i + 4]);
  }

  particles(w, at, count) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    for (let k = 0, j = at; k < count; k += 1, j += Words.dot) {
      const r = w[j + 2];
      if (!(r > 0)) continue;
      ctx.globalAlpha = clamp01(w[j + 6]);
      ctx.drawImage(this.dotSprite(w[j + 3], w[j + 4], w[j + 5]), w[j] - r, w[j + 1] - r, 2 * r, 2 * r);
    }
    ctx.globalAlpha = 1;
  }

  // A soft dot of one colour: solid out to 55% of the radius, fading to nothing at the rim.
  dotSprite(r, g, b) {
    const q = (v) => Math.round(clamp01(v) * kDotLevels);
    const key = (q(r) << 10) | (q(g) << 5) | q(b);
    const hit = touch(this.dots, key);
    if (hit) return hit;
    if (this.dots.size >= MAX_DOT_SPRITES) this.dots.delete(this.dots.keys().next().value);
    const size = DOT_SPRITE_SIZE, half = size / 2;
    const canvas = this.createCanvas(size, size);
    const d = canvas.getContext('2d');
    const cr = (key >> 10) / kDotLevels, cg = ((key >> 5) & 31) / kDotLevels, cb = (key & 31) / kDotLevels;
    const gradient = d.createRadialGradient(half, half, half * (1 - DOT_FADE), half, half, half);
    gradient.addColorStop(0, this.css(cr, cg, cb, 1));
    gradient.addColorStop(1, this.css(cr, cg, cb, 0));
    d.fillStyle = gradient;
    d.fillRect(0, 0, size, size);
    this.dots.set(key, canvas);
    this.counts.dotSpritesBuilt += 1;
    return canvas;
  }

  drawPath(w, i) {
    const ctx = this.ctx;
    const evenOdd = w[i + 1] !== 0;
    const fillA = w[i + 5], lineA = w[i + 9], width = w[i + 10];
    ctx.setTransform(w[i + 11], w[i + 12], w[i + 13], w[i + 14], w[i + 15], w[i + 16]);
    ctx.beginPath();
    const next = this.path(ctx, w, i + Words.pathHead, w[i + 17]);
    if (fillA > 0) {
      ctx.fillStyle = this.css(w[i + 2], w[i + 3], w[i + 4], fillA);
      ctx.fill(evenOdd ? 'evenodd' : 'nonzero');
    }
    if (width > 0 && lineA > 0) {
      ctx.strokeStyle = this.css(w[i + 6], w[i + 7], w[i + 8], lineA);
      ctx.lineWidth = width;
      ctx.lineJoin = 'round';
      ctx.lineCap = 'round';
      ctx.stroke();
    }
    return next;
  }

  // Adds `count` verbs from word `i` to the context's path; gives the word after them.
  path(ctx, w, i, count) {
    if (!isCount(count)) throw new Malformed(`bad verb count before word ${i}`);
    const n = w.length;
    for (let k = 0; k < count; k += 1) {
      if (i >= n) throw new Malformed(`path runs past the end at word ${i}`);
      switch (w[i]) {
        case Verb.MoveTo:
          if (i + 3 > n) throw new Malformed(`path runs past the end at word ${i}`);
          ctx.moveTo(w[i + 1], w[i + 2]);
          i += 3;
          break;
        case Verb.LineTo:
          if (i + 3 > n) throw new Malformed(`path runs past the end at word ${i}`);
          ctx.lineTo(w[i + 1], w[i + 2]);
          i += 3;
          break;
        case Verb.QuadTo:
          if (i + 5 > n) throw new Malformed(`path runs past the end at word ${i}`);
          ctx.quadraticCurveTo(w[i + 1], w[i + 2], w[i + 3], w[i + 4]);
          i += 5;
          break;
        case Verb.Close:
          ctx.closePath();
          i += 1;
          break;
        default:
          throw new Malformed(`unknown path verb ${w[i]} at word ${i}`);
      }
    }
    return i;
  }

  text(w, i, bytes) {
    const ctx = this.ctx;
    ctx.setTransform(w[i + 1], w[i + 2], w[i + 3], w[i + 4], w[i + 5], w[i + 6]);
    const runs = w[i + 7];
    if (!isCount(runs)) throw new Malformed(`bad run count at word ${i}`);
    i += Words.textHead;
    for (let k = 0; k < runs; k += 1) {
      need(w, i, Words.runHead);
      const offset = w[i], length = w[i + 1], x = w[i + 2], baseline = w[i + 3], size = w[i + 4];
      const glyphs = w[i + 11];
      if (!isCount(offset) || !isCount(length) || offset + length > bytes.length) {
        throw new Malformed(`text run at word ${i} names bytes past the end`);
      }
      if (!isCount(glyphs)) throw new Malformed(`bad glyph count at word ${i}`);
      need(w, i, Words.runHead + glyphs);
      const text = this.decoder.decode(bytes.subarray(offset, offset + length));
      const font = `${w[i + 5] === 1 ? 'bold ' : ''}${size}px ${FONT_FAMILY}`;
      if (font !== this.font) {
        ctx.font = font;
        this.font = font;
      }
      ctx.fillStyle = this.css(w[i + 6], w[i + 7], w[i + 8], w[i + 9]);
      if (this.fits(text, font, w[i + 10], size)) {
        ctx.fillText(text, x, baseline);
      } else {
        // The page's font disagrees with our layout: every glyph where the layout put it.
        let g = 0;
        for (const ch of text) {
          if (g >= glyphs) break;
          if (ch !== ' ') ctx.fillText(ch, w[i + Words.runHead + g], baseline);
          g += 1;
        }
        this.counts.glyphRuns += 1;
      }
      i += Words.runHead + glyphs;
    }
    return i;
  }

  // Whether the run drawn whole ends where our layout ends it, within 2% of an em.
  fits(text, font, width, size) {
    const key = `${font}\n${text}`;
    let measured = this.measured.get(key);
    if (measured === undefined) {
      if (this.measured.size >= kMaxMeasured) this.measured.clear();
      measured = this.ctx.measureText(text).width;
      this.measured.set(key, measured);
    }
    return Math.abs(measured - width) <= 0.02 * size;
  }
}

// For pages that load this file without importing it.
if (typeof globalThis !== 'undefined' && !globalThis.CanvasPlayer) globalThis.CanvasPlayer = CanvasPlayer;
