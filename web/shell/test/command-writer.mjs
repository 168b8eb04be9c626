// Builds command buffers word by word as src/platform/render/CanvasCommands.h lays them
// out, for playing through the canvas player without the game's module.
import { FORMAT, Op, PaintKind, Verb } from '../canvas-player.js';

const kVerbs = { M: [Verb.MoveTo, 2], L: [Verb.LineTo, 2], Q: [Verb.QuadTo, 4], Z: [Verb.Close, 0] };

export const identity = [1, 0, 0, 1, 0, 0];

export function solid(r, g, b, a = 1) {
  return [PaintKind.Solid, 0, 0, 0, 0, 0, 0, 1, 0, r, g, b, a];
}

// stops: [[offset, r, g, b, a], ...]
export function linear(x0, y0, x1, y1, stops) {
  return [PaintKind.Linear, x0, y0, 0, x1, y1, 0, stops.length, ...stops.flat()];
}

export function radial(x0, y0, r0, x1, y1, r1, stops) {
  return [PaintKind.Radial, x0, y0, r0, x1, y1, r1, stops.length, ...stops.flat()];
}

export class CommandWriter {
  constructor() {
    this.w = [FORMAT];
    this.bytes = [];
    this.encoder = new TextEncoder();
  }

  put(...words) {
    this.w.push(...words);
    return this;
  }

  // verbs: [['M', x, y], ['L', x, y], ['Q', cx, cy, x, y], ['Z']]
  verbs(list) {
    this.w.push(list.length);
    for (const [v, ...points] of list) {
      const [code, count] = kVerbs[v];
      if (points.length !== count) throw new Error(`verb ${v} takes ${count} numbers`);
      this.w.push(code, ...points);
    }
    return this;
  }

  beginFrame(width, height, rgba = [0, 0, 0, 1]) { return this.put(Op.BeginFrame, width, height, ...rgba); }
  endFrame() { return this.put(Op.EndFrame); }
  image(id, m, source, rgba = [1, 1, 1, 1]) { return this.put(Op.Image, id, ...m, ...source, ...rgba); }
  fillRect(rect, rgba) { return this.put(Op.FillRect, ...rect, ...rgba); }
  // dots: [[x, y, radius, r, g, b, a], ...]
  particles(dots) { return this.put(Op.Particles, dots.length, ...dots.flat()); }
  path({ evenOdd = false, fill = [1, 1, 1, 1], line = [0, 0, 0, 1], width = 0, m = identity, verbs }) {
    return this.put(Op.Path, evenOdd ? 1 : 0, ...fill, ...line, width, ...m).verbs(verbs);
  }
  // runs: [{ text, x, baseline, size, bold, rgba, width, glyphs: [x...] }]
  text(m, runs) {
    this.put(Op.Text, ...m, runs.length);
    for (const run of runs) {
      const utf8 = this.encoder.encode(run.text);
      const offset = this.bytes.length;
      this.bytes.push(...utf8);
      const glyphs = run.glyphs ?? [];
      this.put(offset, utf8.length, run.x, run.baseline, run.size, run.bold ? 1 : 0, ...(run.rgba ?? [0, 0, 0, 1]),
        run.width, glyphs.length, ...glyphs);
    }
    return this;
  }
  clipRect(rect) { return this.put(Op.ClipRect, ...rect); }
  clipPath(m, verbs) { return this.put(Op.ClipPath, ...m).verbs(verbs); }
  popClip() { return this.put(Op.PopClip); }

  define(id, width, height, sx, sy, draw) {
    this.put(Op.DefineImage, id, width, height, sx, sy);
    draw(this);
    return this.put(Op.EndImage);
  }
  pSave() { return this.put(Op.PSave); }
  pRestore() { return this.put(Op.PRestore); }
  pTranslate(x, y) { return this.put(Op.PTranslate, x, y); }
  pMoveTo(x, y) { return this.put(Op.PMoveTo, x, y); }
  pLineTo(x, y) { return this.put(Op.PLineTo, x, y); }
  pQuadTo(cx, cy, x, y) { return this.put(Op.PQuadTo, cx, cy, x, y); }
  pArc(cx, cy, r, a0, a1) { return this.put(Op.PArc, cx, cy, r, a0, a1); }
  pClose() { return this.put(Op.PClose); }
  pFill(keep, paint) { return this.put(Op.PFill, keep ? 1 : 0, ...paint); }
  pStroke(keep, width, paint) { return this.put(Op.PStroke, keep ? 1 : 0, width, ...paint); }

  // A square picture of one colour, `side` pixels at scale 1.
  square(id, side, rgba) {
    return this.define(id, side, side, 1, 1, (p) => {
      p.pMoveTo(0, 0).pLineTo(side, 0).pLineTo(side, side).pLineTo(0, side).pClose();
      p.pFill(false, solid(...rgba));
    });
  }

  finish() {
    return { words: new Float32Array(this.w), bytes: new Uint8Array(this.bytes) };
  }
}
