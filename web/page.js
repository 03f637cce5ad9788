// The page's behaviour: the window's keys over the input line and the five
// result lines, evaluation in a worker, copying, history, help and the
// plot of an integrand.
"use strict";

const fields = ["input", "dec", "hex", "oct", "bin", "exp"].map((id) => document.getElementById(id));
const [input, ...results] = fields;
const lineNames = ["Dec", "Hex", "Oct", "Bin", "Exp"];
const help = document.getElementById("help");
const toast = document.getElementById("toast");
const announcer = document.getElementById("announce");

// As in the terminal view: a text still being computed after this long says so.
const computingDelayMs = 5;
const computingText = "computing…";
const announceDelayMs = 700;
const historyKey = "calc-web:history";
const historyLimit = 1000;

async function compiledModule() {
  const base64 = document.getElementById("module-gzip-base64").textContent.trim();
  const packed = await fetch("data:application/gzip;base64," + base64);
  const stream = packed.body.pipeThrough(new DecompressionStream("gzip"));
  return WebAssembly.compile(await new Response(stream).arrayBuffer());
}

const workerUrl = URL.createObjectURL(
  new Blob([document.getElementById("worker-source").textContent], { type: "text/javascript" }));

// A worker with its own instance of the module, ready for texts.
function startEngineWorker(module) {
  const worker = new Worker(workerUrl);
  worker.postMessage({ module });
  return worker;
}

// One text at a time: a new text while the last is still being evaluated
// abandons it (its worker is stopped and a spare one takes over), so a long
// Integral never holds up the next key.
class Evaluator {
  constructor(module) {
    this.module = module;
    this.worker = startEngineWorker(module);
    this.spare = null; // started after the first answer, so as not to slow it
    this.busy = false;
    this.lastId = 0;
  }

  // answer(lines) comes first; plotted(plot) follows for a routine's call.
  evaluate(text, answer, plotted) {
    if (this.busy) {
      this.worker.terminate();
      this.worker = this.spare ?? startEngineWorker(this.module);
      this.spare = startEngineWorker(this.module);
    }
    const id = ++this.lastId;
    this.busy = true;
    this.worker.onmessage = (event) => {
      const message = event.data;
      if (message.id !== id) return;
      this.busy = message.plotting === true;
      this.spare ??= startEngineWorker(this.module);
      if (message.lines) answer(message);
      else plotted(message.plot);
    };
    this.worker.postMessage({ id, text });
  }
}

let evaluator = null;
let computingTimer = 0;
let announceTimer = 0;

function showLines(lines, computing) {
  results.forEach((field, i) => {
    field.value = lines[i];
    field.parentElement.classList.toggle("computing", computing);
  });
}

function announce(text) {
  announcer.textContent = "";
  announcer.textContent = text;
}

// Before the module is ready there is nothing to run; its first evaluation
// takes the text as it then stands.
function recalculate() {
  if (!evaluator) return;
  const text = input.value;
  clearTimeout(computingTimer);
  computingTimer = setTimeout(() => showLines(results.map(() => computingText), true), computingDelayMs);
  evaluator.evaluate(text, ({ error, lines, plotting }) => {
    clearTimeout(computingTimer);
    showLines(lines, false);
    if (!performance.getEntriesByName("calc-first-result").length) performance.mark("calc-first-result");
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => announce(error ? lines[0] : `Dec ${lines[0]}`), announceDelayMs);
    if (!plotting) showPlot(null);
  }, showPlot);
}

// History: the texts entered with Enter, newest last, kept in the browser.
const history = {
  entries: readHistory(),
  position: -1, // while browsing, the index shown; -1 when not browsing
  draft: "",

  add(text) {
    this.position = -1;
    if (text.trim() === "" || this.entries[this.entries.length - 1] === text) return;
    this.entries.push(text);
    this.entries.splice(0, this.entries.length - historyLimit);
    try {
      localStorage.setItem(historyKey, JSON.stringify(this.entries));
    } catch {
      // Storage off or full: the history lasts as long as the page.
    }
  },

  // Older (step -1) or newer (+1); the text to show, or null at either end.
  step(direction) {
    if (this.position === -1) {
      if (direction > 0 || this.entries.length === 0) return null;
      this.draft = input.value;
      this.position = this.entries.length - 1;
      return this.entries[this.position];
    }
    const next = this.position + direction;
    if (next < 0) return null;
    if (next >= this.entries.length) {
      this.position = -1;
      return this.draft;
    }
    this.position = next;
    return this.entries[next];
  },
};

function readHistory() {
  try {
    const stored = JSON.parse(localStorage.getItem(historyKey) ?? "[]");
    return Array.isArray(stored) ? stored.filter((t) => typeof t === "string") : [];
  } catch {
    return [];
  }
}

function setInput(text) {
  input.value = text;
  input.focus();
  input.select();
  recalculate();
}

function showToast(text) {
  toast.textContent = text;
  toast.classList.add("shown");
  clearTimeout(showToast.timer);
  showToast.timer = setTimeout(() => toast.classList.remove("shown"), 1600);
  announce(text);
}

async function copyLine(field) {
  const name = lineNames[results.indexOf(field)];
  try {
    await navigator.clipboard.writeText(field.value);
  } catch {
    field.select();
    if (!document.execCommand("copy")) {
      showToast(`${name}: could not copy; select the text and press Ctrl+C`);
      return;
    }
  }
  showToast(`Copied ${name}: ${field.value}`);
}

function openHelp() {
  if (help.open) return;
  help.returnFocus = document.activeElement;
  help.showModal();
  help.querySelector(".help-text").focus();
}

help.addEventListener("close", () => (help.returnFocus ?? input).focus());

// The window's keys, and the page's own where the window has none.
function onKey(event) {
  if (event.key === "F1") {
    event.preventDefault();
    openHelp();
    return;
  }
  const at = fields.indexOf(document.activeElement);
  if (help.open || at < 0 || event.ctrlKey || event.metaKey) return;
  const step = (by) => {
    event.preventDefault();
    fields[(at + by + fields.length) % fields.length].focus();
  };
  const plain = !event.altKey;
  switch (event.key) {
    case "Tab": return step(event.shiftKey ? -1 : 1);
    case "ArrowDown": return plain ? step(1) : browseHistory(event, 1);
    case "ArrowUp": return plain ? step(-1) : browseHistory(event, -1);
    case "PageDown": return browseHistory(event, 1);
    case "PageUp": return browseHistory(event, -1);
    case "Enter": {
      event.preventDefault();
      history.add(input.value);
      return setInput((at === 0 ? results[0] : fields[at]).value);
    }
    case "Escape": {
      event.preventDefault();
      input.focus();
      input.select();
      return;
    }
    case " ":
      if (at > 0) {
        event.preventDefault();
        copyLine(fields[at]);
      }
      return;
  }
}

function browseHistory(event, direction) {
  if (document.activeElement !== input) return;
  event.preventDefault();
  const text = history.step(direction);
  if (text !== null) setInput(text);
}

document.addEventListener("keydown", onKey);
input.addEventListener("input", () => {
  history.position = -1;
  recalculate();
});
for (const field of results) field.addEventListener("click", () => copyLine(field));

compiledModule().then((module) => {
  evaluator = new Evaluator(module);
  recalculate();
});
input.focus();
