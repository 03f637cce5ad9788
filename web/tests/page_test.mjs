// The page in Chromium, typed at with real keys and read back: the window's
// keys, copying, history, help, the plot, a long evaluation abandoned by
// typing, a phone's width, and the same bits as calc-cli --raw.
//
//   node web/tests/page_test.mjs --list | CASE
// --list names each case, with "serial" after the measurements that must
// not share the machine with other tests. CALC_CLI names the native
// calc-cli the results are compared with.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { evaluateInPage, launch, openCalculator, pagePath, readLines, settledLines } from "./browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const calcCli = process.env.CALC_CLI ?? path.join(root, "build/native/cli/calc-cli");
const computing = "computing…";

// calc-cli --raw on every text: its five lines for each.
function cliLines(texts) {
  const run = spawnSync(calcCli, ["--raw"], { input: texts.map((t) => t + "\n").join(""), maxBuffer: 1 << 30 });
  if (run.error || run.status > 1) throw new Error(`${calcCli} --raw: ${run.error ?? run.stderr}`);
  const out = run.stdout.toString("utf8");
  return out.split("\n\n").map((block) => block.replace(/\n$/, "").split("\n"));
}

async function typeInto(page, text) {
  await page.focus("#input");
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Delete");
  await page.keyboard.type(text);
  return settledLines(page);
}

const focusedId = (page) => page.evaluate(() => document.activeElement.id);

// Each exact double as a text the engine reads exactly, the way the shared
// hard-case checker writes them: (a*2^26+b)*2pow(k).
function exactText(d) {
  if (d === 0) return "0";
  const bits = new DataView(new Float64Array([Math.abs(d)]).buffer).getBigUint64(0, true);
  const exponent = Number(bits >> 52n);
  let mantissa = bits & ((1n << 52n) - 1n);
  let k = exponent === 0 ? -1074 : exponent - 1075;
  if (exponent !== 0) mantissa |= 1n << 52n;
  while ((mantissa & 1n) === 0n) mantissa >>= 1n, ++k;
  const a = mantissa >> 26n, b = mantissa & ((1n << 26n) - 1n);
  const body0 = a ? `(${a}*67108864+${b})` : `${b}`;
  const pow2 = (j) => (j >= 0 ? `2pow${j}` : `2pow(0-${-j})`);
  const body = k === 0 ? body0 : k < -1000 ? `${body0}*${pow2(-600)}*${pow2(k + 600)}` : `${body0}*${pow2(k)}`;
  return d < 0 ? `(0-${body})` : `(${body})`;
}

const hardForms = { sin: "Sin", cos: "Cos", tan: "Tg", atan: "ArcTg", log: "Ln", log10: "Lg" };

// Every public hard case as an expression (tests/elementary/<family>/hard-cases),
// by function name.
function hardCaseTexts() {
  const families = path.join(root, "tests/elementary");
  const files = [];
  for (const family of readdirSync(families)) {
    const dir = path.join(families, family, "hard-cases");
    if (!existsSync(dir)) continue;
    for (const file of readdirSync(dir).filter((f) => f.endsWith(".bin"))) files.push(path.join(dir, file));
  }
  files.sort((a, b) => (path.basename(a) < path.basename(b) ? -1 : 1));
  const texts = [];
  for (const file of files) {
    const fn = path.basename(file).slice(0, -4);
    const bytes = readFileSync(file);
    const words = new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8);
    const width = fn === "pow" ? 3 : 2;
    for (let i = 0; i + width <= words.length; i += width) {
      texts.push(fn === "pow" ? `${exactText(words[i])}pow${exactText(words[i + 1])}`
                              : `${hardForms[fn]}(${exactText(words[i])})`);
    }
  }
  return texts;
}

// The random expressions of the model comparison (verification/reference/compare_with_model.py).
function modelCorpus(count, seed) {
  const script = `import sys; sys.path.insert(0, ${JSON.stringify(path.join(root, "verification/reference"))}); ` +
    `import compare_with_model as c, json; print(json.dumps(c.corpus(${count}, ${seed})))`;
  return JSON.parse(execFileSync("python3", ["-c", script]).toString("utf8"));
}

const cases = {
  // A measurement against the 100 ms the page promises; it measures about
  // 50 ms here. The best of five loads, so that a machine busy with other
  // work for one load does not decide it.
  async firstResultWithin100ms(browser) {
    const times = [];
    for (let load = 0; load < 5; ++load) {
      const page = await openCalculator(browser);
      times.push(await page.evaluate(() => performance.getEntriesByName("calc-first-result")[0].startTime));
      assert.deepEqual(await readLines(page), cliLines([""])[0]);
      await page.context().close();
    }
    assert.ok(Math.min(...times) < 100, `first result after ${times.join(", ")} ms`);
  },

  async servedByAStaticServer(browser) {
    const html = readFileSync(pagePath);
    const server = http.createServer((_, response) => {
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      response.end(html);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    try {
      const page = await (await browser.newContext()).newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/calc.html`);
      await page.keyboard.type("0x1F*2");
      assert.deepEqual(await settledLines(page), cliLines(["0x1F*2"])[0]);
    } finally {
      server.close();
    }
  },

  async typingShowsTheWindowsTexts(browser) {
    const page = await openCalculator(browser);
    const texts = ["2pow10 + Sin(Pi/6)", "Dark Matter", "bLUE pLANET", " Dark Matter", "1/0", "(1",
                   "2147483648", "Sqrt(0-1)", "Log(1,2,3)", "abc", "ы", ""];
    const expected = cliLines(texts);
    for (const [i, text] of texts.entries())
      assert.deepEqual(await typeInto(page, text), expected[i], text);
    assert.deepEqual(page.errors, []);
  },

  async tabAndArrowsCycleTheLines(browser) {
    const page = await openCalculator(browser);
    const order = ["input", "dec", "hex", "oct", "bin", "exp", "input"];
    for (const id of order.slice(1)) {
      await page.keyboard.press("Tab");
      assert.equal(await focusedId(page), id);
    }
    for (const id of [...order].reverse().slice(1)) {
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focusedId(page), id);
    }
    await page.keyboard.press("ArrowUp");
    assert.equal(await focusedId(page), "exp");
    await page.keyboard.press("ArrowDown");
    assert.equal(await focusedId(page), "input");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    assert.equal(await focusedId(page), "hex");
    assert.equal(await page.inputValue("#input"), "", "no key of the cycle is typed");
  },

  async enterCopiesTheFocusedLineSelected(browser) {
    const page = await openCalculator(browser);
    await typeInto(page, "1/4");
    await page.keyboard.press("Enter");
    assert.equal(await page.inputValue("#input"), "0.25");
    assert.deepEqual(await page.evaluate(() => [input.selectionStart, input.selectionEnd]), [0, 4]);
    assert.deepEqual(await settledLines(page), cliLines(["0.25"])[0]);
    await typeInto(page, "255");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    assert.equal(await focusedId(page), "input");
    assert.equal(await page.inputValue("#input"), "FF");
    assert.deepEqual(await settledLines(page), cliLines(["FF"])[0]);
  },

  async escapeGoesBackToTheInputSelected(browser) {
    const page = await openCalculator(browser);
    await typeInto(page, "12+3");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Escape");
    assert.equal(await focusedId(page), "input");
    assert.deepEqual(await page.evaluate(() => [input.selectionStart, input.selectionEnd]), [0, 4]);
  },

  async f1OpensTheHelpAndEscClosesIt(browser) {
    const page = await openCalculator(browser);
    await page.keyboard.press("Tab");
    await page.keyboard.press("F1");
    assert.ok(await page.evaluate(() => help.open));
    const text = await page.textContent("#help");
    for (const part of ["Integral и Derived", "Ошибка деления на ноль", "PgUp", "Esc"])
      assert.ok(text.includes(part), part);
    await page.keyboard.press("Tab"); // stays inside the help
    assert.ok(await page.evaluate(() => help.contains(document.activeElement)));
    await page.keyboard.press("Escape");
    assert.ok(!(await page.evaluate(() => help.open)));
    assert.equal(await focusedId(page), "dec");
  },

  async clickOrSpaceCopiesALine(browser) {
    const page = await openCalculator(browser);
    const lines = await typeInto(page, "255");
    await page.click("#hex");
    await page.waitForFunction(() => toast.classList.contains("shown"));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), lines[1]);
    assert.match(await page.textContent("#toast"), /Copied Hex: FF/);
    await page.keyboard.press("Tab"); // from Hex to Oct
    await page.keyboard.press("Space");
    await page.waitForFunction(() => toast.textContent.includes("Oct"));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), lines[2]);
    assert.equal(await page.textContent("#announce"), `Copied Oct: ${lines[2]}`);
  },

  async historyIsKeptAndBrowsed(browser) {
    const page = await openCalculator(browser);
    for (const text of ["1+1", "2+2"]) {
      await typeInto(page, text);
      await page.keyboard.press("Enter");
    }
    await typeInto(page, "draft");
    const expect = async (key, text) => {
      await page.keyboard.press(key);
      assert.equal(await page.inputValue("#input"), text, key);
    };
    await expect("PageUp", "2+2");
    assert.deepEqual(await settledLines(page), cliLines(["2+2"])[0]);
    await expect("PageUp", "1+1");
    await expect("PageUp", "1+1");
    await expect("PageDown", "2+2");
    await expect("Alt+ArrowDown", "draft");
    await expect("Alt+ArrowUp", "2+2");
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("calc-first-result").length > 0);
    await expect("PageUp", "2+2");
    assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem("calc-web:history"))),
                     ["1+1", "2+2"]);
  },

  // The nested integral takes most of a second; typing over it must not
  // wait: no task on the page's thread takes 50 ms, and the new text's lines
  // come within a generous 250 ms (a plain text's take a few ms).
  async longEvaluationIsAbandonedByTyping(browser) {
    const page = await openCalculator(browser);
    await page.evaluate(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((e) => e.duration)))
        .observe({ type: "longtask" });
    });
    await page.focus("#input");
    await page.keyboard.type("Integral(0,1,Integral(0,x,Sin(x)))");
    await page.waitForFunction(() => document.getElementById("dec").value === "computing…");
    assert.deepEqual(await readLines(page), Array(5).fill(computing));
    const started = Date.now();
    await page.keyboard.press("Control+A");
    await page.keyboard.type("2");
    await page.waitForFunction(() => document.getElementById("dec").value === "2");
    const took = Date.now() - started;
    assert.ok(took < 250, `the new text's lines after ${took} ms`);
    assert.deepEqual(await settledLines(page), cliLines(["2"])[0]);
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(() => longTasks), []);
  },

  async phoneWidthReadsWell(browser) {
    const page = await openCalculator(browser, { width: 1024, height: 768 });
    await typeInto(page, "0-1");
    await page.setViewportSize({ width: 360, height: 740 });
    const layout = await page.evaluate(() => ({
      scrollWidth: document.scrollingElement.scrollWidth,
      fields: [...document.querySelectorAll(".row input, .row label")].map((e) => {
        const r = e.getBoundingClientRect();
        return { id: e.id || e.textContent, left: r.left, right: r.right, font: parseFloat(getComputedStyle(e).fontSize),
                 fits: e.tagName !== "INPUT" || e.scrollWidth <= e.clientWidth };
      }),
    }));
    assert.ok(layout.scrollWidth <= 360, `page ${layout.scrollWidth} px wide`);
    for (const f of layout.fields) {
      assert.ok(f.left >= 0 && f.right <= 360, `${f.id} at ${f.left}..${f.right}`);
      assert.ok(f.font >= 12, `${f.id} in ${f.font} px`);
      assert.ok(f.fits, `${f.id} cut`);
    }
  },

  async screenReadersHearTheResult(browser) {
    const page = await openCalculator(browser);
    await typeInto(page, "6*7");
    await page.waitForFunction(() => document.getElementById("announce").textContent === "Dec 42");
    assert.equal(await page.getAttribute("#announce", "aria-live"), "polite");
    const names = await page.evaluate(() => results.map((f) => f.labels[0].textContent));
    assert.deepEqual(names, ["Dec", "Hex", "Oct", "Bin", "Exp"]);
    assert.equal(await page.evaluate(() => input.labels[0].textContent), "Выражение");
  },

  async plotOfIntegralAndDerived(browser) {
    const page = await openCalculator(browser);
    const redPixels = () => page.evaluate(() => {
      const c = document.getElementById("plot-canvas");
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) n += data[i] > 200 && data[i + 1] < 90 ? 1 : 0;
      return n;
    });
    await typeInto(page, "Integral(0, Pi, Sin(x))");
    await page.waitForFunction(() => !plotFigure.hidden);
    assert.match(await page.textContent("#plot-caption"), /over \[0, 3\.14159\], its area shaded/);
    assert.ok(await redPixels() > 100);
    await typeInto(page, "Derived(1, x*x)");
    await page.waitForFunction(() => plotCaption.textContent.includes("x0 = 1,"));
    assert.match(await page.textContent("#plot-caption"), /slope 2/);
    await typeInto(page, "Integral(0, Pi, Sin(x)) + 1");
    await page.waitForFunction(() => plotFigure.hidden);
  },

  // The same bits as calc-cli --raw, byte for byte: the model comparison's
  // random expressions, the shared table of calc-cli's tests and every
  // public hard case, through the page's worker.
  async sameBitsAsCalcCli(browser) {
    const table = readFileSync(path.join(root, "tests/data/cli_inputs.txt"), "utf8").split("\n").slice(0, -1);
    const texts = [...modelCorpus(3000, 1), ...table, ...hardCaseTexts()];
    const page = await openCalculator(browser);
    const started = Date.now();
    const got = (await evaluateInPage(page, texts)).map((a) => a.lines.join("\n")).join("\n\n");
    const seconds = (Date.now() - started) / 1000;
    const want = cliLines(texts).map((lines) => lines.join("\n")).join("\n\n");
    if (got !== want) {
      const g = got.split("\n\n"), w = want.split("\n\n");
      const i = g.findIndex((block, k) => block !== w[k]);
      assert.fail(`${texts[i]}\n  page:     ${g[i]}\n  calc-cli: ${w[i]}`);
    }
    console.log(`${texts.length} texts, the same bytes as calc-cli --raw (${seconds.toFixed(1)} s in the page)`);
  },

  // A text too long for the module's memory as it stands: copying it in
  // grows that memory, and the worker still answers (a copy made through
  // the buffer taken before the growth threw, and the page waited forever),
  // with calc-cli's lines. Texts only somewhat longer than before met it
  // where the module's static data had grown.
  async textsThatGrowTheModulesMemory(browser) {
    const texts = [1000, 100000, 1000000].map((terms) => Array(terms).fill("1").join("+"));
    const page = await openCalculator(browser);
    let timer;
    const stuck = new Promise((resolve) => (timer = setTimeout(() => resolve(null), 60000)));
    const answers = await Promise.race([evaluateInPage(page, texts), stuck]);
    clearTimeout(timer);
    assert.ok(answers, "no answer within a minute");
    assert.deepEqual(answers.map((a) => a.lines), cliLines(texts));
  },

  // Costly integrals shared among several workers give the bytes of one
  // worker and of calc-cli --raw, and a change of text abandons them all.
  async sharedWorkersGiveSameBits(browser) {
    const costly = ["Sin(x+1)", ...Array.from({ length: 38 }, (_, k) => `Cos(x+${k + 2})`)].join("*");
    const texts = [
      "Integral(0,1,Integral(0,x,Sin(x)))",
      "Integral(1,0,Integral(0,x,Sin(x)*Cos(x)))+Integral(0,2,Integral(x,0,Ln(x+1)))",
      "Derived(0.5,Integral(0,x,Integral(0,x,Sin(x))))",
      `Integral(0,1,${costly})`,
      `Integral(0,1,Ln(0.5-x)*${costly})`,
      `Integral(0,1,Derived(x,Sum(x,2)*${costly}))`,
      "Integral(0,1,Integral(0,x,Ln(0.7-x)))",
      "2+3*Sin(1)",
    ];
    const page = await openCalculator(browser);
    const run = (workers) => page.evaluate(([texts, workers]) => new Promise((resolve) => {
      const shared = new Evaluator(evaluator.module, workers);
      const out = [];
      const next = () => {
        if (out.length === texts.length) return resolve(out);
        shared.evaluate(texts[out.length], ({ lines }) => {
          out.push(lines.join("\n"));
          setTimeout(next, 0);
        }, () => {});
      };
      // A first text starts the helpers; one abandoned by the next.
      shared.evaluate("1", () => {
        shared.evaluate(texts[0], () => {}, () => {});
        setTimeout(next, 20);
      }, () => {});
    }), [texts, workers]);
    const want = cliLines(texts).map((lines) => lines.join("\n"));
    const alone = await run(1);
    const shared = await run(4);
    texts.forEach((text, i) => {
      assert.equal(alone[i], want[i], `${text}: one worker`);
      assert.equal(shared[i], want[i], `${text}: four workers`);
    });
  },
};

const serial = new Set(["firstResultWithin100ms", "longEvaluationIsAbandonedByTyping"]);

const name = process.argv[2];
if (name === "--list") {
  console.log(Object.keys(cases).map((c) => (serial.has(c) ? `${c} serial` : c)).join("\n"));
} else if (!cases[name]) {
  console.error(`usage: page_test.mjs --list | CASE (one of ${Object.keys(cases).join(", ")})`);
  process.exit(2);
} else {
  const browser = await launch();
  try {
    await cases[name](browser);
    console.log(`${name}: passed`);
  } finally {
    await browser.close();
  }
}
