// Measures the browser build's figures for the README: the download compressed with gzip, file
// by file and in total, and the time from navigation to the first drawn frame in headless
// Chromium (the median of several loads, each in a fresh profile), and the game's mean frame cost
// in WebAssembly over the first ten seconds of the first load; then the heaviest fight of the
// benchmarks (`?scene=FightBench`): the mean cost of its game frame (drawing left out) over 600
// frames after 300 of warm-up (each followed by the page's drawing, and then 600 more run back to
// back), beside the same in the native headless runner when one is given.
//   node tests/web/figures.mjs [BUILD_DIR] [NATIVE_BINARY]   (default build/web, no native)
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";
import { startServer } from "../../scripts/serve-web.mjs";
import { launchHeadlessChromium, openFightPage } from "./headless-page.mjs";

const dir = resolve(process.argv[2] || "build/web");
const native = process.argv[3] || "";
const kLoads = 5;
const kWarmUpFrames = 300;
const kMeasuredFrames = 600;

const files = readdirSync(dir).filter((f) => statSync(join(dir, f)).isFile()).sort();
let raw = 0, packed = 0;
console.log("file                       bytes      gzip -9");
for (const f of files) {
  const bytes = readFileSync(join(dir, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${f.padEnd(24)} ${String(bytes.length).padStart(9)} ${String(gz).padStart(12)}`);
}
const mb = (n) => (n / (1024 * 1024)).toFixed(2) + " MiB";
console.log(`${"total".padEnd(24)} ${String(raw).padStart(9)} ${String(packed).padStart(12)}   (${mb(raw)} raw, ${mb(packed)} gzip)`);

const { server, url } = await startServer(dir, { port: 0 });
const browser = await launchHeadlessChromium();
const times = [];
let tickMs = 0;
for (let i = 0; i < kLoads; ++i) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5 });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.MonsterOutpost && window.MonsterOutpost.firstFrameTime() !== null,
                             null, { timeout: 120_000 });
  // performance.now() counts from the navigation's start.
  times.push(await page.evaluate(() => window.MonsterOutpost.firstFrameTime()));
  if (i === 0) {
    await page.waitForTimeout(10_000);
    tickMs = await page.evaluate(() => window.MonsterOutpost.meanTickMs());
  }
  await context.close();
}

// The heaviest fight in the page: two readings of the tick totals, after the warm-up and after the
// measured frames.
let fightMs = 0, fightFrames = 0, backToBackMs = 0;
{
  const { context, page, totalsAfter } = await openFightPage(browser, url);
  const from = await totalsAfter(kWarmUpFrames);
  const to = await totalsAfter(from.frames + kMeasuredFrames);
  fightFrames = to.frames - from.frames;
  fightMs = (to.ms - from.ms) / fightFrames;
  // The same number of frames one after another, without the page's drawing between them, as
  // the native runner's --frame-cost runs them.
  backToBackMs = await page.evaluate((n) => window.MonsterOutpost.runFrames(n), kMeasuredFrames);
  const report = await page.evaluate(() => window.MonsterOutpost.report());
  if (!report || !report.fighting) throw new Error("the page's heaviest fight is not fighting");
  await context.close();
}
await browser.close();
server.close();

// The same fight in the native headless runner, at its fixed frame time, in a data folder of its own.
let nativeLine = "no native runner given";
if (native) {
  const data = mkdtempSync(join(tmpdir(), "mo-figures-"));
  try {
    const out = execFileSync(native, ["--sim", "--scene", "FightBench", "--data-dir", data,
                                      "--frames", String(kWarmUpFrames + kMeasuredFrames),
                                      "--frame-cost", String(kWarmUpFrames)]).toString();
    const m = /frame cost: mean ([0-9.]+) ms over (\d+) frames/.exec(out);
    if (!m) throw new Error("the native runner printed no frame cost:\n" + out);
    nativeLine = `mean ${parseFloat(m[1]).toFixed(3)} ms over ${m[2]} frames`;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}
times.sort((a, b) => a - b);
console.log(`first drawn frame after navigation: median ${times[kLoads >> 1].toFixed(0)} ms ` +
            `(of ${kLoads} loads: ${times.map((t) => t.toFixed(0)).join(", ")} ms)`);
console.log(`the game's frame in WebAssembly (scene Game at its start, drawing left out): ` +
            `mean ${tickMs.toFixed(3)} ms over the first 10 s`);
console.log(`the heaviest fight's frame (FightBench, drawing left out), after ${kWarmUpFrames} frames of warm-up:`);
console.log(`  WebAssembly, headless Chromium, a frame drawn after each: mean ${fightMs.toFixed(3)} ms over ${fightFrames} frames`);
console.log(`  WebAssembly, headless Chromium, frames back to back: mean ${backToBackMs.toFixed(3)} ms over ${kMeasuredFrames} frames (goal: at most 1 ms)`);
console.log(`  native, ${native || "-"}: ${nativeLine}`);
