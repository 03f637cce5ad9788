// Debian's Chromium for the page's tests, driven by playwright-core from the
// build's node_modules (CALC_NODE_MODULES, by default build/web/node's), with
// a fresh profile every run; the page is CALC_PAGE, by default the build's.
import { createRequire } from "node:module";
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const modules = process.env.CALC_NODE_MODULES ?? path.join(root, "build/web/node/node_modules");

export const pagePath = process.env.CALC_PAGE ?? path.join(root, "build/web/web/calc.html");

// CALC_CHROMIUM, or chromium (or chromium-browser) on PATH.
export function chromiumPath() {
  if (process.env.CALC_CHROMIUM) return process.env.CALC_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH; install Debian's chromium or set CALC_CHROMIUM");
}

// Headless and with nothing that reaches out to the network; as root the
// sandbox cannot start, so it is left off there only.
export async function launch() {
  const { chromium } = createRequire(path.join(modules, "package.json"))("playwright-core");
  // Without /dev/shm of a useful size (a chroot) Chromium uses /tmp instead.
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"];
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args,
  });
}

// A new page (in a context of its own: empty storage) with the calculator
// opened from disk, its first result shown. Script errors are kept in
// page.errors.
export async function openCalculator(browser, viewport = { width: 800, height: 700 }) {
  const context = await browser.newContext({ viewport });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error));
  await page.goto("file://" + path.resolve(pagePath));
  await page.waitForFunction(() => performance.getEntriesByName("calc-first-result").length > 0);
  return page;
}

// The five result lines as they stand.
export function readLines(page) {
  return page.$$eval("#dec, #hex, #oct, #bin, #exp", (fields) => fields.map((f) => f.value));
}

// Waits until the lines are those of `text` typed so far: no "computing…",
// and the worker has answered the latest text.
export async function settledLines(page) {
  await page.waitForFunction(() => evaluator && !evaluator.busy &&
    !document.querySelector(".row.computing"));
  return readLines(page);
}

// Every text through a worker the page starts as it starts its own, with
// the page's compiled module: [{ error, lines }] in order. In chunks, so
// that no message between the test and the page grows too large.
export async function evaluateInPage(page, texts, chunkSize = 20000) {
  const answers = [];
  for (let start = 0; start < texts.length; start += chunkSize) {
    const chunk = texts.slice(start, start + chunkSize);
    answers.push(...await page.evaluate((chunk) => new Promise((resolve) => {
      const worker = startEngineWorker(evaluator.module);
      const out = new Array(chunk.length);
      let left = chunk.length;
      worker.onmessage = ({ data }) => {
        if (!data.lines) return; // a plot's samples follow a routine's lines
        out[data.id] = { error: data.error, lines: data.lines };
        if (--left === 0) {
          worker.terminate();
          resolve(out);
        }
      };
      if (left === 0) resolve(out);
      chunk.forEach((text, id) => worker.postMessage({ id, text }));
    }), chunk));
  }
  return answers;
}
