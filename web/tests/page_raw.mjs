#!/usr/bin/env node
// Works like `calc-cli --raw` with the page's engine: reads expressions, one
// a line, and prints each one's five lines (blocks separated by an empty
// line) as the page's worker gives them in Chromium. A third runtime for
// tools that take a calc-cli, such as verification/reference/compare_with_model.py.
//
//   web/tests/page_raw.mjs [--raw] < EXPRESSIONS
import { launch, openCalculator, evaluateInPage } from "./browser.mjs";

if (process.argv.slice(2).some((arg) => arg !== "--raw")) {
  console.error("usage: page_raw.mjs [--raw] < EXPRESSIONS");
  process.exit(2);
}
const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const lines = Buffer.concat(chunks).toString("utf8").split("\n");
if (lines[lines.length - 1] === "") lines.pop();
const texts = lines.map((line) => (line.endsWith("\r") ? line.slice(0, -1) : line));

const browser = await launch();
try {
  const page = await openCalculator(browser);
  const answers = await evaluateInPage(page, texts);
  process.stdout.write(answers.map((a) => a.lines.join("\n") + "\n").join("\n"));
  process.exitCode = answers.some((a) => a.error) ? 1 : 0;
} finally {
  await browser.close();
}
