// CanvasCommands: the layout of the command buffer a browser frame is handed over in. The
// recorder (CanvasCommandRenderer) writes it, the page's player (web/shell/canvas-player.js)
// reads it; both follow this file, so any change here is a change on both sides.
//
// The buffer is a stream of 32-bit float words. Opcodes, ids, counts and flags are small
// integers, which a float holds exactly (all below 2^24). Text is UTF-8 in a separate byte
// buffer; a text run names its bytes by offset and length.
//
//   header       kCanvasFormat
//   then any number of picture definitions, then one frame (or none: a buffer of
//   definitions alone hands pictures over ahead of play):
//   BeginFrame   width height  clearR clearG clearB clearA
//   ...drawing ops...
//   EndFrame
//
// Colours are straight (not premultiplied) rgba in 0..1. A matrix "m" is six words
// xx yx xy yy x0 y0 as canvas setTransform(a, b, c, d, e, f) takes them.
//
// Drawing ops, in screen pixels after their matrix:
//   Image        id  m  sx sy sw sh  r g b a
//                m maps the picture's raster pixels to the screen; (sx, sy, sw, sh) is the
//                source rectangle in raster pixels, drawn onto itself. The rgb tint
//                multiplies the colours (white: untinted), a multiplies the alpha.
//   FillRect     x y w h  r g b a
//   Particles    count, then count dots of  x y radius r g b a  (soft dots: solid middle,
//                the outer kDotFade of the radius fading out)
//   Path         evenOdd  fillR fillG fillB fillA  lineR lineG lineB lineA  lineWidth  m
//                verbCount verbs...   (fillA 0: no fill; lineWidth 0: no outline; round
//                joins and caps; the line width is in the path's local units)
//   Text         m runCount runs...
//                run: byteOffset byteLength x baseline size face r g b a width glyphCount,
//                then glyphCount glyph x positions (one per code point, in block units).
//                face 0 regular, 1 bold; alpha already includes the block's opacity.
//   ClipRect     x y w h                  (intersects the clip; each clip has a PopClip)
//   ClipPath     m verbCount verbs...     (non-zero rule)
//   PopClip
//
// A path verb is a verb word then its points: MoveTo x y | LineTo x y | QuadTo cx cy x y |
// Close.
//
// A picture definition draws a recipe once into a kept offscreen canvas:
//   DefineImage  id pixelWidth pixelHeight scaleX scaleY
//   painter ops, in the recipe's units (scaled by scaleX, scaleY onto the pixels)
//   EndImage
// Painter ops: PSave | PRestore | PTranslate x y | PScale sx sy | PRotate radians |
//   PMoveTo x y | PLineTo x y | PQuadTo cx cy x y | PCubicTo c1x c1y c2x c2y x y |
//   PArc cx cy r a0 a1 (clockwise on screen) | PClose |
//   PFill keep paint | PStroke keep width paint   (keep 0: the path is then cleared)
// paint: kind x0 y0 r0 x1 y1 r1 stopCount, then stopCount stops of  offset r g b a
//   (kind 0 solid: the first stop's colour; 1 linear (x0,y0)-(x1,y1); 2 radial from the
//   circle (x0,y0,r0) to (x1,y1,r1)). A later definition of an id replaces the earlier one.
#pragma once

#include <cstdint>

// Raised whenever the layout changes, so a stale page refuses a newer module's frames.
inline constexpr float kCanvasFormat = 1;

enum class CanvasOp : std::uint8_t {
  BeginFrame = 1,
  EndFrame = 2,
  Image = 3,
  FillRect = 4,
  Particles = 5,
  Path = 6,
  Text = 7,
  ClipRect = 8,
  ClipPath = 9,
  PopClip = 10,

  DefineImage = 16,
  EndImage = 17,

  PSave = 32,
  PRestore = 33,
  PTranslate = 34,
  PScale = 35,
  PRotate = 36,
  PMoveTo = 37,
  PLineTo = 38,
  PQuadTo = 39,
  PCubicTo = 40,
  PArc = 41,
  PClose = 42,
  PFill = 43,
  PStroke = 44,
};

enum class CanvasVerb : std::uint8_t { MoveTo = 0, LineTo = 1, QuadTo = 2, Close = 3 };

enum class CanvasPaintKind : std::uint8_t { Solid = 0, Linear = 1, Radial = 2 };

// Words of each fixed part, op word included where it is an op.
namespace canvas_words {
inline constexpr int kMatrix = 6;
inline constexpr int kBeginFrame = 7;
inline constexpr int kImage = 16;
inline constexpr int kFillRect = 9;
inline constexpr int kDot = 7;
inline constexpr int kPathHead = 18;  // op .. verbCount
inline constexpr int kTextHead = 8;   // op m runCount
inline constexpr int kRunHead = 12;   // byteOffset .. glyphCount
inline constexpr int kClipRect = 5;
inline constexpr int kClipPathHead = 8;
inline constexpr int kDefineImage = 6;
inline constexpr int kPaintHead = 8;  // kind .. stopCount
inline constexpr int kStop = 5;
inline constexpr int kMaxStops = 4;
}  // namespace canvas_words

// Share of a particle dot's radius over which it fades to nothing.
inline constexpr float kDotFade = 0.45f;
