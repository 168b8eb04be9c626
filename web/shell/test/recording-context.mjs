// A stand-in for CanvasRenderingContext2D that writes down every call and property set,
// and throws where a real canvas throws, plus the canvases it is created on.

const kMethods = new Set([
  'save', 'restore', 'setTransform', 'translate', 'scale', 'rotate', 'beginPath', 'closePath', 'moveTo',
  'lineTo', 'quadraticCurveTo', 'bezierCurveTo', 'rect', 'clip', 'fill', 'stroke', 'fillRect', 'clearRect',
  'drawImage', 'fillText',
]);

function gradient(kind, args) {
  return {
    kind,
    args,
    stops: [],
    addColorStop(offset, color) {
      if (!(offset >= 0 && offset <= 1)) throw new RangeError('IndexSizeError: offset outside 0..1');
      this.stops.push([offset, color]);
    },
  };
}

// `log` collects { ctx, call, args } and { ctx, set, value }; `measure(text, font)` gives
// measureText's width.
export function recordingContext(name, log, measure = (text) => text.length * 10) {
  const state = { depth: 0 };
  const extra = {
    arc(...args) {
      if (args[2] < 0) throw new RangeError('IndexSizeError: negative radius');
      log.push({ ctx: name, call: 'arc', args });
    },
    drawImage(...args) {
      if (!args[0] || typeof args[0].getContext !== 'function') throw new TypeError('not an image source');
      log.push({ ctx: name, call: 'drawImage', args });
    },
    createLinearGradient(...args) {
      if (!args.every(Number.isFinite)) throw new TypeError('non-finite gradient');
      return gradient('linear', args);
    },
    createRadialGradient(...args) {
      if (!args.every(Number.isFinite)) throw new TypeError('non-finite gradient');
      if (args[2] < 0 || args[5] < 0) throw new RangeError('IndexSizeError: negative radius');
      return gradient('radial', args);
    },
    measureText(text) {
      return { width: measure(text, state.font) };
    },
  };
  return new Proxy(state, {
    get(target, prop) {
      if (prop === 'name') return name;
      if (prop in extra) return extra[prop];
      if (kMethods.has(prop)) {
        return (...args) => {
          if (prop === 'save') target.depth += 1;
          if (prop === 'restore') target.depth -= 1;
          log.push({ ctx: name, call: prop, args });
        };
      }
      return target[prop];
    },
    set(target, prop, value) {
      target[prop] = value;
      log.push({ ctx: name, set: prop, value });
      return true;
    },
  });
}

// A page: the frame's context plus every offscreen canvas the player asks for.
export function recordingPage(measure) {
  const log = [];
  const canvases = [];
  const ctx = recordingContext('frame', log, measure);
  const createCanvas = (width, height) => {
    const canvasName = `canvas${canvases.length}`;
    const context = recordingContext(canvasName, log, measure);
    const canvas = { name: canvasName, width, height, getContext: () => context };
    canvases.push(canvas);
    return canvas;
  };
  return {
    log,
    canvases,
    ctx,
    createCanvas,
    calls: (ctxName = 'frame') => log.filter((e) => e.ctx === ctxName && e.call),
    sets: (ctxName, prop) => log.filter((e) => e.ctx === ctxName && e.set === prop).map((e) => e.value),
    clear: () => { log.length = 0; },
  };
}
