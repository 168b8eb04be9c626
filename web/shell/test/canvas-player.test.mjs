// The canvas player against a recording context: every command lands as the calls a
// canvas needs, pictures are drawn once and kept, tinted copies and particle dots come
// from bounded caches, texts keep the layout's positions, and a damaged buffer is counted
// and never throws. The opcodes and word sizes are checked against the C++ header.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import {
  CanvasPlayer, DOT_FADE, FORMAT, MAX_DOT_SPRITES, MAX_TINTED, Op, PaintKind, Verb, Words,
} from '../canvas-player.js';
import { CommandWriter, identity, linear, solid } from './command-writer.mjs';
import { recordingPage } from './recording-context.mjs';

const header = readFileSync(
  fileURLToPath(new URL('../../../src/platform/render/CanvasCommands.h', import.meta.url)), 'utf8');

function enumValues(name) {
  const body = header.match(new RegExp(`enum class ${name}[^{]*\\{([^}]*)\\}`))[1];
  return Object.fromEntries([...body.matchAll(/(\w+)\s*=\s*(\d+)/g)].map((m) => [m[1], Number(m[2])]));
}

function setup(measure) {
  const page = recordingPage(measure);
  const player = new CanvasPlayer(page.ctx, page.createCanvas);
  return { page, player };
}

function play(player, writer) {
  const { words, bytes } = writer.finish();
  player.play(words, bytes);
}

const names = (calls) => calls.map((c) => c.call);

test('opcodes, verbs, paints and word counts agree with CanvasCommands.h', () => {
  assert.deepEqual({ ...Op }, enumValues('CanvasOp'));
  assert.deepEqual({ ...Verb }, enumValues('CanvasVerb'));
  assert.deepEqual({ ...PaintKind }, enumValues('CanvasPaintKind'));
  assert.equal(FORMAT, Number(header.match(/kCanvasFormat = ([\d.]+)/)[1]));
  assert.equal(DOT_FADE, Number(header.match(/kDotFade = ([\d.]+)f/)[1]));
  const lowerFirst = (s) => s[0].toLowerCase() + s.slice(1);
  const sizes = Object.fromEntries(
    [...header.matchAll(/inline constexpr int k(\w+) = (\d+);/g)].map((m) => [lowerFirst(m[1]), Number(m[2])]));
  assert.deepEqual({ ...Words }, sizes);
});

test('a frame plays each command onto the context in order', () => {
  const { page, player } = setup();
  const m = [2, 0, 0, 2, 10, 20];
  const w = new CommandWriter()
    .square(3, 16, [1, 0, 0, 1])
    .beginFrame(720, 1280, [0.5, 0.5, 0.5, 1])
    .image(3, m, [4, 0, 8, 16])
    .fillRect([5, 6, 7, 8], [0, 1, 0, 0.5])
    .path({
      evenOdd: true, fill: [1, 1, 0, 1], width: 3, m, verbs: [['M', 0, 0], ['L', 9, 0], ['Q', 9, 9, 0, 9], ['Z']],
    })
    .text(identity, [
      { text: 'Огонь', x: 12, baseline: 40, size: 24, bold: true, width: 50, glyphs: [12, 22, 32, 42, 52] },
    ])
    .clipRect([0, 0, 100, 50])
    .clipPath(m, [['M', 0, 0], ['L', 5, 0], ['L', 0, 5], ['Z']])
    .popClip()
    .popClip()
    .endFrame();
  play(player, w);
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  assert.equal(player.stats().frames, 1);

  const calls = page.calls();
  assert.deepEqual(names(calls), [
    'setTransform', 'fillRect',                                   // the clear
    'setTransform', 'drawImage',                                  // the picture
    'setTransform', 'fillRect',                                   // the rectangle
    'setTransform', 'beginPath', 'moveTo', 'lineTo', 'quadraticCurveTo', 'closePath', 'fill', 'stroke',
    'setTransform', 'fillText',
    'save', 'setTransform', 'beginPath', 'rect', 'clip',
    'save', 'setTransform', 'beginPath', 'moveTo', 'lineTo', 'lineTo', 'closePath', 'clip',
    'restore', 'restore',
  ]);
  const image = calls.find((c) => c.call === 'drawImage');
  assert.equal(image.args[0], page.canvases[0]);
  assert.deepEqual(image.args.slice(1), [4, 0, 8, 16, 4, 0, 8, 16]);
  assert.deepEqual(calls[2].args, m);
  assert.deepEqual(calls.find((c) => c.call === 'fill').args, ['evenodd']);
  assert.deepEqual(calls.find((c) => c.call === 'quadraticCurveTo').args, [9, 9, 0, 9]);
  assert.deepEqual(calls.find((c) => c.call === 'fillText').args, ['Огонь', 12, 40]);
  assert.deepEqual(page.sets('frame', 'font'), ['bold 24px "DejaVu Sans"']);
  assert.deepEqual(page.sets('frame', 'fontKerning'), ['none']);
  assert.deepEqual(page.sets('frame', 'textBaseline'), ['alphabetic']);
  assert.deepEqual(page.sets('frame', 'lineWidth'), [3]);
  assert.ok(page.sets('frame', 'lineJoin').every((v) => v === 'round'));
  assert.ok(page.sets('frame', 'lineCap').every((v) => v === 'round'));
  assert.deepEqual(page.sets('frame', 'fillStyle'), ['rgba(128,128,128,1)', 'rgba(0,255,0,0.5019607843137255)',
    'rgba(255,255,0,1)', 'rgba(0,0,0,1)']);
  assert.equal(page.ctx.depth, 0);
});

test('a picture is drawn once into a kept canvas from its recipe', () => {
  const { page, player } = setup();
  const gradient = linear(0, 0, 50, 0, [[0, 1, 0, 0, 1], [0.5, 0, 1, 0, 1], [1, 0, 0, 1, 1]]);
  play(player, new CommandWriter()
    .define(7, 75, 45, 1.5, 1.5, (p) => {
      p.pSave().pTranslate(5, 5).pMoveTo(15, 10).pArc(10, 10, 5, 0, 6.5).pClose();
      p.pFill(true, gradient).pStroke(false, 2, solid(0, 0, 0));
      p.pArc(0, 0, -1, 0, 1);  // a canvas would throw: left out
      p.pMoveTo(0, 0).pLineTo(9, 9).pFill(false, solid(1, 1, 1)).pRestore();
    })
    .beginFrame(100, 100).image(7, identity, [0, 0, 75, 45]).endFrame());
  for (let frame = 0; frame < 3; frame += 1) {
    play(player, new CommandWriter().beginFrame(100, 100).image(7, identity, [0, 0, 75, 45]).endFrame());
  }
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  assert.equal(page.canvases.length, 1);
  assert.deepEqual([page.canvases[0].width, page.canvases[0].height], [75, 45]);
  assert.equal(page.calls().filter((c) => c.call === 'drawImage').length, 4);
  assert.ok(page.calls().filter((c) => c.call === 'drawImage').every((c) => c.args[0] === page.canvases[0]));

  const pic = page.calls('canvas0');
  assert.deepEqual(names(pic), ['setTransform', 'beginPath', 'save', 'translate', 'moveTo', 'arc', 'closePath',
    'fill', 'stroke', 'beginPath', 'moveTo', 'lineTo', 'fill', 'beginPath', 'restore']);
  assert.deepEqual(pic[0].args, [1.5, 0, 0, 1.5, 0, 0]);
  assert.deepEqual(pic.find((c) => c.call === 'arc').args, [10, 10, 5, 0, Math.fround(6.5), false]);
  const fill = page.sets('canvas0', 'fillStyle')[0];
  assert.equal(fill.kind, 'linear');
  assert.deepEqual(fill.stops, [[0, 'rgba(255,0,0,1)'], [0.5, 'rgba(0,255,0,1)'], [1, 'rgba(0,0,255,1)']]);
  assert.deepEqual(page.sets('canvas0', 'lineWidth'), [2]);
  assert.equal(player.stats().pictures, 1);
});

test('tinted copies multiply then keep the alpha, are reused, and stay bounded', () => {
  const { page, player } = setup();
  play(player, new CommandWriter().square(1, 8, [1, 1, 1, 1]).square(2, 8, [1, 1, 1, 1])
    .beginFrame(10, 10).image(1, identity, [0, 0, 8, 8], [0.5, 0.25, 1, 0.5]).endFrame());
  const copy = page.canvases[2];
  assert.ok(copy, 'a tinted copy was made');
  assert.deepEqual(names(page.calls(copy.name)), ['drawImage', 'fillRect', 'drawImage']);
  assert.deepEqual(page.sets(copy.name, 'globalCompositeOperation'), ['multiply', 'destination-in', 'source-over']);
  // The tint as the desktop quantises it, 64 levels a channel.
  const level = (v) => Math.round((Math.round(v * 63) / 63) * 255);
  assert.equal(page.sets(copy.name, 'fillStyle')[0], `rgba(${level(0.5)},${level(0.25)},255,1)`);
  const drawn = page.calls().find((c) => c.call === 'drawImage');
  assert.equal(drawn.args[0], copy);
  assert.deepEqual(page.sets('frame', 'globalAlpha').slice(-2), [0.5, 1]);

  // The same tint (within a 64th) again: no new copy.
  play(player, new CommandWriter().beginFrame(10, 10).image(1, identity, [0, 0, 8, 8], [0.501, 0.25, 1, 1]).endFrame());
  assert.equal(page.canvases.length, 3);

  // A fading tint over both pictures: never more copies than the bound.
  for (let k = 0; k < 200; k += 1) {
    play(player, new CommandWriter().beginFrame(10, 10)
      .image(1 + (k % 2), identity, [0, 0, 8, 8], [k / 200, 0, 0, 1]).endFrame());
    assert.ok(player.stats().tinted <= MAX_TINTED);
  }
  assert.equal(player.stats().tinted, MAX_TINTED);
  assert.equal(player.stats().errors, 0, player.stats().lastError);

  // A picture defined again drops its old copies.
  const before = player.stats().tinted;
  play(player, new CommandWriter().square(1, 8, [0, 0, 0, 1]).beginFrame(10, 10).endFrame());
  assert.ok(player.stats().tinted < before);
});

test('particles are soft-dot sprites of their colour, cached and bounded', () => {
  const { page, player } = setup();
  const dots = [];
  for (let k = 0; k < 30; k += 1) dots.push([k, 2 * k, 4, 1, 0, 0, 0.5], [k, k, 2, 0, 0, 1, 1]);
  dots.push([5, 5, 0, 1, 1, 1, 1]);  // no radius: nothing
  play(player, new CommandWriter().beginFrame(100, 100).particles(dots).endFrame());
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  assert.equal(player.stats().dotSpritesBuilt, 2);
  const draws = page.calls().filter((c) => c.call === 'drawImage');
  assert.equal(draws.length, 60);
  assert.deepEqual(draws[2].args.slice(1), [1 - 4, 2 - 4, 8, 8]);
  assert.notEqual(draws[0].args[0], draws[1].args[0]);
  assert.equal(draws[0].args[0], draws[2].args[0]);
  assert.equal(page.sets('frame', 'globalAlpha').at(-1), 1);
  // Solid to 55% of the radius, clear at the rim.
  const sprite = page.sets(draws[0].args[0].name, 'fillStyle')[0];
  assert.equal(sprite.kind, 'radial');
  const [, , r0, , , r1] = sprite.args;
  assert.ok(Math.abs(r0 / r1 - (1 - DOT_FADE)) < 1e-9);
  assert.deepEqual(sprite.stops.map(([offset, color]) => [offset, color.endsWith(',1)'), color.endsWith(',0)')]),
    [[0, true, false], [1, false, true]]);

  // Every colour there is: the cache keeps to its bound.
  const many = [];
  for (let k = 0; k < 2000; k += 1) many.push([1, 1, 1, (k % 32) / 31, ((k >> 5) % 32) / 31, (k >> 10) / 31, 1]);
  play(player, new CommandWriter().beginFrame(100, 100).particles(many).endFrame());
  assert.equal(player.stats().dotSprites, MAX_DOT_SPRITES);
});

test('a run the page measures differently is drawn glyph by glyph where the layout put it', () => {
  // The page's font gives 11 pixels a glyph; the layout said 10.
  const { page, player } = setup((text) => [...text].length * 11);
  const glyphs = [3, 15, 26, 33, 47];
  play(player, new CommandWriter().beginFrame(100, 100)
    .text(identity, [
      { text: 'Да да', x: 3, baseline: 30, size: 20, width: 50, glyphs },
      { text: 'ok', x: 0, baseline: 60, size: 20, width: 22, glyphs: [0, 10] },  // measured 22: fits
    ])
    .endFrame());
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  const texts = page.calls().filter((c) => c.call === 'fillText').map((c) => c.args);
  assert.deepEqual(texts, [['Д', 3, 30], ['а', 15, 30], ['д', 33, 30], ['а', 47, 30], ['ok', 0, 60]]);
  assert.equal(player.stats().glyphRuns, 1);
  assert.deepEqual(page.sets('frame', 'font'), ['20px "DejaVu Sans"']);
});

test('a picture the page never received is skipped and counted', () => {
  const { page, player } = setup();
  play(player, new CommandWriter().beginFrame(10, 10)
    .image(9, identity, [0, 0, 1, 1]).fillRect([0, 0, 1, 1], [1, 1, 1, 1]).endFrame());
  assert.equal(player.stats().errors, 0);
  assert.equal(player.stats().missingImages, 1);
  assert.equal(page.calls().filter((c) => c.call === 'drawImage').length, 0);
  assert.equal(page.calls().filter((c) => c.call === 'fillRect').length, 2);
});

// A seeded source of garbage, so a failure can be replayed.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The good frame's two picture definitions, the first or both.
function goodDefinitions(count = 2) {
  const w = new CommandWriter().square(1, 8, [1, 0, 0, 1]);
  if (count < 2) return w;
  return w.define(2, 8, 8, 1, 1, (p) => p.pMoveTo(4, 4).pArc(4, 4, 3, 0, 7)
    .pFill(false, linear(0, 0, 8, 8, [[0, 1, 0, 0, 1], [1, 0, 0, 1, 0]])));
}

function goodFrame() {
  return goodDefinitions()
    .beginFrame(50, 50, [0, 0, 0, 1])
    .clipRect([0, 0, 40, 40])
    .image(1, identity, [0, 0, 8, 8], [0.3, 0.6, 0.9, 0.7])
    .particles([[5, 5, 3, 1, 1, 0, 1], [9, 9, 2, 0, 1, 1, 0.5]])
    .clipPath(identity, [['M', 0, 0], ['L', 30, 0], ['L', 0, 30], ['Z']])
    .path({ fill: [1, 0, 1, 1], width: 2, verbs: [['M', 1, 1], ['Q', 5, 9, 9, 1], ['Z']] })
    .text(identity, [
      { text: 'Жар 100%', x: 2, baseline: 20, size: 12, width: 80, glyphs: [2, 12, 22, 32, 42, 52, 62, 72] },
    ])
    .popClip()
    .popClip()
    .endFrame()
    .finish();
}

test('pictures handed over alone, ahead of play, are drawn by the frames after', () => {
  const { page, player } = setup();
  const definitions = goodDefinitions().finish();
  player.play(definitions.words, definitions.bytes);
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  assert.equal(player.stats().frames, 0);
  assert.equal(player.stats().pictures, 2);
  play(player, new CommandWriter().beginFrame(20, 20).image(2, identity, [0, 0, 8, 8]).endFrame());
  assert.equal(player.stats().errors, 0, player.stats().lastError);
  assert.equal(page.calls().filter((c) => c.call === 'drawImage').length, 1);
  // A buffer with nothing in it at all is still a damaged one.
  player.play(new Float32Array([FORMAT]), new Uint8Array(0));
  assert.equal(player.stats().errors, 1);
});

test('a damaged buffer stops its frame, is counted, and never throws', () => {
  const good = goodFrame();
  const w = (...words) => new Float32Array(words);
  const damaged = [
    ['nothing', null, null],
    ['empty', w(), good.bytes],
    ['another format', w(FORMAT + 1, Op.BeginFrame, 1, 1, 0, 0, 0, 1, Op.EndFrame), good.bytes],
    ['unknown command', w(FORMAT, Op.BeginFrame, 1, 1, 0, 0, 0, 1, 99, Op.EndFrame), good.bytes],
    ['a count past the end', w(FORMAT, Op.BeginFrame, 1, 1, 0, 0, 0, 1, Op.Particles, 1e6, 1, 2, 3), good.bytes],
    ['a fractional count', w(FORMAT, Op.BeginFrame, 1, 1, 0, 0, 0, 1, Op.Particles, 0.5, Op.EndFrame), good.bytes],
    ['a clip never pushed', w(FORMAT, Op.BeginFrame, 1, 1, 0, 0, 0, 1, Op.PopClip, Op.EndFrame), good.bytes],
    ['drawing before the frame', w(FORMAT, Op.FillRect, 0, 0, 1, 1, 1, 1, 1, 1), good.bytes],
    ['a picture command outside a picture', w(FORMAT, Op.PClose), good.bytes],
    ['a picture of no size', w(FORMAT, Op.DefineImage, 1, 0, 5, 1, 1, Op.EndImage), good.bytes],
    ['text past its bytes', good.words, good.bytes.subarray(0, 3)],
    ['no end', w(FORMAT, Op.BeginFrame, 1, 1, 0, 0, 0, 1, Op.ClipRect, 0, 0, 1, 1), good.bytes],
  ];
  const { page, player } = setup();
  let errors = 0;
  const after = () => {
    assert.equal(page.ctx.depth, 0, 'every save restored');
    // A good frame still plays after a bad one.
    const frames = player.stats().frames;
    player.play(good.words, good.bytes);
    assert.equal(player.stats().frames, frames + 1, player.stats().lastError);
  };
  for (const [name, words, bytes] of damaged) {
    assert.doesNotThrow(() => player.play(words, bytes), name);
    errors += 1;
    assert.equal(player.stats().errors, errors, name);
    assert.notEqual(player.stats().lastError, '', name);
    after();
  }

  // Every cut of a good frame, except those that leave whole definitions alone: such a
  // buffer hands pictures over ahead of play.
  const definitionsOnly = new Set([1, 2].map((n) => goodDefinitions(n).finish().words.length));
  for (let cut = 0; cut < good.words.length; cut += 1) {
    assert.doesNotThrow(() => player.play(good.words.subarray(0, cut), good.bytes));
    if (!definitionsOnly.has(cut)) errors += 1;
    assert.equal(player.stats().errors, errors, `cut at ${cut}`);
    after();
  }

  // Good frames with words replaced by garbage.
  const next = random(20240611);
  for (let k = 0; k < 400; k += 1) {
    const words = good.words.slice();
    for (let n = 1 + Math.floor(next() * 4); n > 0; n -= 1) {
      const at = Math.floor(next() * words.length);
      const pick = next();
      words[at] = pick < 0.3 ? Math.floor(next() * 64) : pick < 0.6 ? -1 - next() * 1e6 : pick < 0.8 ? NaN : 1e30;
    }
    assert.doesNotThrow(() => player.play(words, good.bytes), `garbage ${k}`);
    assert.equal(page.ctx.depth, 0, `garbage ${k}`);
  }
  assert.ok(player.stats().errors > errors, 'garbage was noticed');
});

test('a canvas that throws mid-frame costs that frame only', () => {
  const { page, player } = setup();
  const good = goodFrame();
  const ctx = new Proxy(page.ctx, {
    get(target, prop) {
      if (prop === 'fillText') return () => { throw new Error('font not loaded'); };
      return target[prop];
    },
  });
  const fragile = new CanvasPlayer(ctx, page.createCanvas);
  assert.doesNotThrow(() => fragile.play(good.words, good.bytes));
  assert.equal(fragile.stats().errors, 1);
  assert.match(fragile.stats().lastError, /font not loaded/);
  assert.equal(page.ctx.depth, 0);
  player.play(good.words, good.bytes);
  assert.equal(player.stats().errors, 0, player.stats().lastError);
});
