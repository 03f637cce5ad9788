// The page's evaluations, in a worker of their own so that typing never
// waits for them. The first message brings the compiled module; every
// later one a text, answered with its five lines (or, for a plot, with the
// integrand's values).
"use strict";

// The module's system imports: it writes nowhere and reads no clock, so
// each answers "not supported" (and leaving stops the worker).
// The page's own import tells the page that this worker's evaluation met
// an integral the others can share.
let currentId = 0;

function systemImports(module) {
  const imports = {};
  for (const { module: space, name } of WebAssembly.Module.imports(module)) {
    imports[space] ??= {};
    imports[space][name] = name === "proc_exit" ? () => { throw new Error("exit"); } : () => 52;
  }
  imports.page = { share_reached: () => self.postMessage({ id: currentId, reached: true }) };
  return imports;
}

function engineOf(instance) {
  const calc = instance.exports;
  calc._initialize();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // calc_input may grow the module's memory, which detaches the buffer
  // read before it: the buffer is taken after the call.
  const write = (text) => {
    const bytes = encoder.encode(text);
    const at = calc.calc_input(bytes.length);
    new Uint8Array(calc.memory.buffer, at, bytes.length).set(bytes);
  };
  const valueAt = (x) => {
    const value = calc.calc_value_at(x);
    return calc.calc_value_error() ? null : value;
  };
  // This worker as part `part` of `parts`, with the integrals shared
  // before given: per integral, its parts in order.
  const share = (parts, part, given) => {
    calc.calc_share_start(parts, part);
    for (const integral of given)
      integral.forEach(({ firstItem, values, firstFailed }, k) => {
        const at = calc.calc_share_give(k === 0 ? 1 : 0, firstItem, values.length, firstFailed);
        new Float64Array(calc.memory.buffer, at, values.length).set(values);
      });
  };
  // This worker's part of the integral its evaluation stopped at, or null.
  const taken = () => {
    if (!calc.calc_share_split()) return null;
    const values = new Float64Array(calc.memory.buffer, calc.calc_share_values(),
      calc.calc_share_count());
    return { firstItem: calc.calc_share_first_item(), values: values.slice(),
      firstFailed: calc.calc_share_first_failed() };
  };
  return {
    share,
    taken,
    // The text's value with x at each point (null where it fails).
    values(text, points) {
      write(text);
      return points.map(valueAt);
    },
    lines(text) {
      write(text);
      const error = calc.calc_evaluate();
      const out = new Uint8Array(calc.memory.buffer, calc.calc_output(), calc.calc_output_length());
      const lines = decoder.decode(out).split("\n");
      lines.pop();
      return { error, lines };
    },
  };
}

// A text that is as a whole one call of Integral or Derived: the routine's
// name and its arguments' texts; null for any other text.
function routineCall(text) {
  const call = /^(integral|derived)\((.*)\)$/is.exec(text.replaceAll(" ", ""));
  if (!call) return null;
  const name = call[1].toLowerCase();
  const list = call[2];
  const args = [];
  let depth = 0;
  let start = 0;
  for (let i = 0; i < list.length; ++i) {
    if (list[i] === "(") ++depth;
    else if (list[i] === ")" && --depth < 0) return null;
    else if (list[i] === "," && depth === 0) {
      args.push(list.slice(start, i));
      start = i + 1;
    }
  }
  args.push(list.slice(start));
  return depth === 0 && args.length === (name === "integral" ? 3 : 2) ? { name, args } : null;
}

const plotPoints = 161;

function spread(from, to) {
  return Array.from({ length: plotPoints }, (_, i) => from + ((to - from) * i) / (plotPoints - 1));
}

// What the page draws for a routine's call: f over [a, b], or f near x0
// with the slope the whole text gives.
function plotOf(calc, call, text) {
  if (call.name === "integral") {
    const [a, b] = call.args.map((arg) => calc.values(arg, [0])[0]);
    if (a === null || b === null || a === b) return null;
    const xs = spread(Math.min(a, b), Math.max(a, b));
    return { kind: "integral", a, b, xs, ys: calc.values(call.args[2], xs) };
  }
  const [x0] = calc.values(call.args[0], [0]);
  const [slope] = calc.values(text, [0]);
  if (x0 === null || slope === null) return null;
  const half = Math.abs(x0) > 2 ? Math.abs(x0) / 2 : 1;
  const xs = spread(x0 - half, x0 + half);
  const [y0] = calc.values(call.args[1], [x0]);
  return { kind: "derived", x0, y0, slope, xs, ys: calc.values(call.args[1], xs) };
}

let engine = null;

self.onmessage = (event) => {
  const request = event.data;
  if (request.module) {
    engine = WebAssembly.instantiate(request.module, systemImports(request.module)).then(engineOf);
    return;
  }
  engine.then((calc) => {
    currentId = request.id;
    calc.share(request.parts ?? 1, request.part ?? 0, request.given ?? []);
    const answer = calc.lines(request.text);
    const part = calc.taken();
    calc.share(1, 0, []);
    if (part) return self.postMessage({ id: request.id, part });
    const call = answer.error ? null : routineCall(request.text);
    self.postMessage({ id: request.id, ...answer, plotting: call !== null });
    if (call) self.postMessage({ id: request.id, plot: plotOf(calc, call, request.text) });
  });
};
