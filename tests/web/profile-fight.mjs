// Profiles the heaviest fight's frames in the page with Chromium's sampling profiler and prints
// the functions that take the most time of their own (build the page with --profiling-funcs to
// see the game's function names), and the mean game frame over the profiled frames.
//   node tests/web/profile-fight.mjs BUILD_DIR [SECONDS]
import { resolve } from "node:path";
import { startServer } from "../../scripts/serve-web.mjs";
import { launchHeadlessChromium, openFightPage } from "./headless-page.mjs";

const dir = resolve(process.argv[2] || "build/web");
const seconds = Number(process.argv[3] || 8);
const { server, url } = await startServer(dir, { port: 0 });
const browser = await launchHeadlessChromium();
const { context, page, totalsAfter } = await openFightPage(browser, url);
const from = await totalsAfter(300);
const cdp = await context.newCDPSession(page);
await cdp.send("Profiler.enable");
await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
await cdp.send("Profiler.start");
await page.waitForTimeout(seconds * 1000);
const { profile } = await cdp.send("Profiler.stop");
const to = await page.evaluate(() => window.MonsterOutpost.tickTotals());
await browser.close();
server.close();

const self = new Map();
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const counts = new Map();
for (const s of profile.samples) counts.set(s, (counts.get(s) || 0) + 1);
let total = 0;
for (const [id, n] of counts) {
  const node = byId.get(id);
  const name = node.callFrame.functionName || `(${node.callFrame.url.split("/").pop() || "program"})`;
  self.set(name, (self.get(name) || 0) + n);
  total += n;
}
// Inclusive counts for the frame's entry points.
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const inclusive = new Map();
for (const [id, n] of counts) {
  const seen = new Set();
  for (let at = id; at !== undefined; at = parent.get(at)) {
    const name = byId.get(at).callFrame.functionName;
    if (!name || seen.has(name)) continue;
    seen.add(name);
    inclusive.set(name, (inclusive.get(name) || 0) + n);
  }
}
console.log(`game frame: mean ${((to.ms - from.ms) / (to.frames - from.frames)).toFixed(3)} ms over ${to.frames - from.frames} frames`);
console.log(`samples: ${total}`);
console.log("self time, top 40:");
for (const [name, n] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 40))
  console.log(`${(100 * n / total).toFixed(1).padStart(6)} %  ${name}`);
console.log("inclusive, top 40:");
for (const [name, n] of [...inclusive].sort((a, b) => b[1] - a[1]).slice(0, 40))
  console.log(`${(100 * n / total).toFixed(1).padStart(6)} %  ${name}`);
