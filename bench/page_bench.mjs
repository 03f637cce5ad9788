// The page's speed in Debian's Chromium beside the native calc-cli: the
// time from a key to the five lines (typed one key at a time, median of
// each text's keys), and the nested integral in the page's worker against
// calc-cli --raw, best of five each. Needs the page (scripts/web), the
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

function nativeSeconds(text) {
  const started = process.hrtime.bigint();
  spawnSync(calcCli, ["--raw", text]);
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
  const inPage = [];
  for (let i = 0; i < 5; ++i) {
    const started = Date.now();
    await evaluateInPage(page, [nested]);
    inPage.push((Date.now() - started) / 1000);
  }
  const native = Array.from({ length: 5 }, () => nativeSeconds(nested));
  const [p, n] = [Math.min(...inPage), Math.min(...native)];
  console.log(`${nested}: page ${p.toFixed(3)} s, native calc-cli ${n.toFixed(3)} s, ` +
              `ratio ${(p / n).toFixed(2)} (target at most 1.5)`);
} finally {
  await browser.close();
}
