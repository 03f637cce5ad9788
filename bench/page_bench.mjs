// The page's speed in Debian's Chromium beside the native calc-cli: the
// time from a key to the five lines (typed one key at a time, median of
// each text's keys), and the nested integral in the page (one worker, and
// shared among its workers) against calc-cli --raw on one thread and on
// all, best of five each. Needs the page (scripts/web), the
// native build and the page's test client (scripts/test installs both).
//
//   node bench/page_bench.mjs [CALC-CLI]
import { spawnSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { evaluateInPage, launch, openCalculator, settledLines } from "../web/tests/browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const calcCli = process.argv[2] ?? path.join(root, "build/native/cli/calc-cli");
const nested = "Integral(0,1,Integral(0,x,Sin(x)))";
const typed = ["2pow10 + Sin(Pi/6)", "Integral(0, Pi, Sin(x)*x)"];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeSeconds(text, threads) {
  const env = threads ? { ...process.env, CALC_THREADS: String(threads) } : process.env;
  const started = process.hrtime.bigint();
  spawnSync(calcCli, ["--raw", text], { env });
  return Number(process.hrtime.bigint() - started) / 1e9;
}

// Every key's time from its event to the lines being set, in ms.
async function keyToLines(page, text) {
  await page.evaluate(() => {
    window.keyTimes = [];
    const shown = window.showLines;
    let keyAt = 0;
    document.addEventListener("keydown", (e) => (keyAt = e.timeStamp), true);
    window.showLines = (lines, computing) => {
      shown(lines, computing);
      if (!computing) keyTimes.push(performance.now() - keyAt);
    };
  });
  await page.focus("#input");
  for (const key of text) {
    await page.keyboard.type(key);
    await settledLines(page);
  }
  return page.evaluate(() => keyTimes);
}

const browser = await launch();
try {
  const page = await openCalculator(browser);
  for (const text of typed) {
    await page.evaluate(() => { input.value = ""; });
    const times = await keyToLines(page, text);
    console.log(`key to five lines, ${JSON.stringify(text)}: median ${median(times).toFixed(2)} ms, ` +
                `slowest ${Math.max(...times).toFixed(2)} ms over ${times.length} keys`);
  }
  // The page's own evaluator with `workers` workers, from the call to the lines.
  const pageSeconds = (workers) => page.evaluate(([text, workers]) => new Promise((resolve) => {
    const shared = new Evaluator(evaluator.module, workers);
    const times = [];
    const next = () => {
      if (times.length === 5) return resolve({ best: Math.min(...times), parts: shared.parts });
      const started = performance.now();
      shared.evaluate(text, () => {
        times.push((performance.now() - started) / 1000);
        setTimeout(next, 0);
      }, () => {});
    };
    shared.evaluate("1", () => setTimeout(next, 50), () => {});
  }), [nested, workers]);
  const alone = await pageSeconds(1);
  const shared = await pageSeconds(undefined);
  const one = Math.min(...Array.from({ length: 5 }, () => nativeSeconds(nested, 1)));
  const all = Math.min(...Array.from({ length: 5 }, () => nativeSeconds(nested)));
  console.log(`${nested}: native calc-cli ${one.toFixed(3)} s on 1 thread, ${all.toFixed(3)} s on all`);
  for (const [name, p] of [["1 worker", alone], [`${shared.parts} workers`, shared]])
    console.log(`  page, ${name}: ${p.best.toFixed(3)} s, ${(p.best / one).toFixed(2)} times native on 1 thread ` +
                `(target at most 1.5), ${(p.best / all).toFixed(2)} times native on all`);
} finally {
  await browser.close();
}
