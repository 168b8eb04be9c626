// The page's fonts are cut down to the characters the game can show: every character of
// the text table the page serves has a glyph in both faces the page serves, and the faces
// stay far smaller than the whole fonts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { siteDir } from './support.mjs';

// The glyph a code point maps to in a TrueType file's Unicode character map (format 4 or
// 12), 0 when it has none.
function glyphLookup(bytes) {
  const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tables = v.getUint16(4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i) {
    const at = 12 + 16 * i;
    if (String.fromCharCode(...bytes.subarray(at, at + 4)) === 'cmap') cmap = v.getUint32(at + 8);
  }
  assert.ok(cmap >= 0, 'the font has a character map');
  let best = null;
  for (let i = 0, n = v.getUint16(cmap + 2); i < n; ++i) {
    const platform = v.getUint16(cmap + 4 + 8 * i), encoding = v.getUint16(cmap + 6 + 8 * i);
    const at = cmap + v.getUint32(cmap + 8 + 8 * i);
    const format = v.getUint16(at);
    if (platform === 3 && (encoding === 1 || encoding === 10) && (format === 4 || format === 12))
      if (!best || format === 12) best = { at, format };
  }
  assert.ok(best, 'the font maps Unicode');
  const { at, format } = best;
  if (format === 12) {
    const groups = v.getUint32(at + 12);
    return (cp) => {
      for (let g = 0; g < groups; ++g) {
        const s = at + 16 + 12 * g, start = v.getUint32(s), end = v.getUint32(s + 4);
        if (cp >= start && cp <= end) return v.getUint32(s + 8) + (cp - start);
      }
      return 0;
    };
  }
  const segments = v.getUint16(at + 6) / 2;
  const ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
  return (cp) => {
    for (let s = 0; s < segments; ++s) {
      if (cp > v.getUint16(ends + 2 * s)) continue;
      const start = v.getUint16(starts + 2 * s);
      if (cp < start) return 0;
      const offset = v.getUint16(offsets + 2 * s), delta = v.getInt16(deltas + 2 * s);
      if (offset === 0) return (cp + delta) & 0xFFFF;
      const g = v.getUint16(offsets + 2 * s + offset + 2 * (cp - start));
      return g === 0 ? 0 : (g + delta) & 0xFFFF;
    }
    return 0;
  };
}

// The site names its files after their content; site.json maps the plain names to them.
const served = (name) => join(siteDir, JSON.parse(readFileSync(join(siteDir, 'site.json'), 'utf8')).files[name]);

test('every character of the text table has a glyph in both served faces', () => {
  const table = readFileSync(served('Tovam_translate.txt'), 'utf8');
  const characters = [...new Set([...table])].filter((c) => !'\r\n\t'.includes(c));
  assert.ok(characters.length > 100, 'the table has its Russian and English letters');
  for (const face of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']) {
    const bytes = readFileSync(served(`fonts/${face}`));
    assert.ok(bytes.length < 64 * 1024, `${face} is cut down (${bytes.length} bytes)`);
    const glyph = glyphLookup(bytes);
    const missing = characters.filter((c) => glyph(c.codePointAt(0)) === 0);
    assert.deepEqual(missing, [], `${face} lacks these characters of the text table`);
    // And the symbols the game's own texts and numbers use.
    assert.deepEqual([...'°·×é—…−∞0123456789'].filter((c) => glyph(c.codePointAt(0)) === 0), []);
  }
});
