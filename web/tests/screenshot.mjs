// Pictures of the page for the README: typed at with real keys in
// Debian's Chromium, at a desktop's width and at a phone's.
//
//   node web/tests/screenshot.mjs OUTPUT.png PHONE-OUTPUT.png EXPRESSION
import { launch, openCalculator, settledLines } from "./browser.mjs";

const [output, phoneOutput, expression] = process.argv.slice(2);
if (!expression) {
  console.error("usage: screenshot.mjs OUTPUT.png PHONE-OUTPUT.png EXPRESSION");
  process.exit(2);
}

const browser = await launch();
try {
  for (const [file, viewport] of [[output, { width: 640, height: 720 }], [phoneOutput, { width: 360, height: 740 }]]) {
    const page = await openCalculator(browser, viewport);
    await page.keyboard.type(expression);
    await settledLines(page);
    await page.waitForFunction(() => !document.getElementById("plot").hidden);
    await page.screenshot({ path: file, fullPage: true, caret: "hide", animations: "disabled" });
    await page.context().close();
  }
} finally {
  await browser.close();
}
