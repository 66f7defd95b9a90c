// Measures the browser build's figures for the README: the download compressed with gzip, file
// by file and in total, and the time from navigation to the first drawn frame in headless
// Chromium (the median of several loads, each in a fresh profile), and the game's mean frame cost
// in WebAssembly over the first ten seconds of the first load.
//   node tests/web/figures.mjs [BUILD_DIR]   (default build/web)
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { startServer } from "../../scripts/serve-web.mjs";

const dir = resolve(process.argv[2] || "build/web");
const kLoads = 5;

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

const executablePath = process.env.MO_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const { server, url } = await startServer(dir, { port: 0 });
const browser = await chromium.launch({ executablePath, args });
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
await browser.close();
server.close();
times.sort((a, b) => a - b);
console.log(`first drawn frame after navigation: median ${times[kLoads >> 1].toFixed(0)} ms ` +
            `(of ${kLoads} loads: ${times.map((t) => t.toFixed(0)).join(", ")} ms)`);
console.log(`the game's frame in WebAssembly (scene Game at its start, drawing left out): ` +
            `mean ${tickMs.toFixed(3)} ms over the first 10 s`);
