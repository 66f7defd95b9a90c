// The browser build in a real headless Chromium: the page loads and draws, the first finger
// steers the hero, a screen button acts, the first touch starts the sound and its switch keeps
// its key, the store survives a reload, hiding the page pauses and saves, bad saved values are
// reported, the console stays free of errors, and a replay of a seed and an input script ends
// with the same report (stateHash, the hash of the whole game state, included) as the headless
// run of the native game.
//   node --test tests/web/browser-test.mjs   (MO_WEB_DIR: the build, default build/web)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { startServer } from "../../scripts/serve-web.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const webDir = process.env.MO_WEB_DIR || join(root, "build", "web");
const kPrefix = "monster-outpost/";
// Generous: swiftshader draws on the CPU, and the machine may be busy with a build.
const kLoadTimeoutMs = 90_000;

function chromiumPath() {
  if (process.env.MO_CHROMIUM) return process.env.MO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/ensure-deps browser installs it)");
}

let browser;
let server;
let url;

before(async () => {
  ({ server, url } = await startServer(webDir, { port: 0 }));
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone held upright: 360 x 640 CSS pixels at a pixel ratio of 1.5, with touch.
async function openPhone() {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("requestfailed", (r) => problems.push(`failed request ${r.url()}`));
  page.on("response", (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });
  const cdp = await context.newCDPSession(page);
  return { context, page, problems, cdp };
}

async function load(page) {
  await page.goto(url);
  await page.waitForFunction(
    () => window.MonsterOutpost && (window.MonsterOutpost.firstFrameTime() !== null || window.MonsterOutpost.failed()),
    null, { timeout: kLoadTimeoutMs });
  assert.equal(await page.evaluate(() => window.MonsterOutpost.failed()), false, "the page reported a failure");
}

const report = (page) => page.evaluate(() => window.MonsterOutpost.report());

// Waits until the game has run `count` more frames, so input queued before has been applied.
async function framesPass(page, count) {
  const start = (await report(page)).frame;
  await page.waitForFunction((n) => window.MonsterOutpost.report().frame >= n, start + count,
                             { timeout: kLoadTimeoutMs });
}

function touch(cdp, type, points) {
  return cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

async function tap(cdp, page, x, y) {
  await touch(cdp, "touchStart", [{ x, y, id: 1 }]);
  await framesPass(page, 2);
  await touch(cdp, "touchEnd", []);
  await framesPass(page, 2);
}

// What a real hide does to the page: the state reads hidden and the event fires. (Headless
// Chromium keeps a page visible whatever tab is in front.)
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

function savedEntries(page) {
  return page.evaluate((prefix) => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k.startsWith(prefix)) out[k.slice(prefix.length)] = localStorage.getItem(k);
    }
    return out;
  }, kPrefix);
}

// Decodes the PNG screenshots Chromium writes (8-bit RGB or RGBA, not interlaced) to count
// colours: a drawn scene has many, a blank or failed canvas one or two.
function distinctColours(png) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, "8-bit PNG expected");
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, "RGB or RGBA PNG expected");
    } else if (type === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += channels)
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return colours.size;
}

test("the page loads, draws a scene at the device's pixel ratio and logs no error", async () => {
  const { context, page, problems } = await openPhone();
  await load(page);
  await framesPass(page, 5);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, loading: getComputedStyle(document.getElementById("loading")).display };
  });
  assert.deepEqual(canvas, { width: 540, height: 960, loading: "none" });
  const colours = distinctColours(await page.screenshot());
  assert.ok(colours > 50, `the screen shows ${colours} colours: not a drawn scene`);
  const r = await report(page);
  assert.equal(r.scene, "Game");
  assert.equal(r.level, 1);
  // The services' lines reach the page's log in the analytics file's form.
  const lines = await page.evaluate(() => window.MonsterOutpost.log.filter((e) => e.kind === "service").map((e) => e.entry));
  assert.ok(lines.some((l) => l.service === "primary" && l.call === "design" && /^Game loaded:Level 1:/.test(l.id)),
            JSON.stringify(lines.slice(0, 5)));
  // A turn to landscape reaches the game's screen.
  await page.setViewportSize({ width: 640, height: 360 });
  await page.waitForFunction(() => document.getElementById("canvas").width === 960);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the first finger steers the hero; a second finger meanwhile is ignored", async () => {
  const { context, page, problems, cdp } = await openPhone();
  await load(page);
  await framesPass(page, 10);
  const start = (await report(page)).hero.position;
  // Finger 1 drags towards the top of the screen; finger 2 lands later and drags the other way.
  await touch(cdp, "touchStart", [{ x: 180, y: 420, id: 1 }]);
  await touch(cdp, "touchMove", [{ x: 180, y: 360, id: 1 }]);
  await touch(cdp, "touchStart", [{ x: 180, y: 360, id: 1 }, { x: 100, y: 300, id: 2 }]);
  await touch(cdp, "touchMove", [{ x: 180, y: 360, id: 1 }, { x: 100, y: 600, id: 2 }]);
  await framesPass(page, 30);
  const moved = (await report(page)).hero.position;
  await touch(cdp, "touchEnd", [{ x: 100, y: 600, id: 2 }]);
  await touch(cdp, "touchEnd", []);
  // Up the screen is away from the camera, along +z.
  assert.ok(moved[2] - start[2] > 0.5, `the hero went from ${start} to ${moved}`);
  assert.ok(Math.abs(moved[0] - start[0]) < 0.5, `the hero swerved: ${start} to ${moved}`);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a tap on the settings gear and then on Vibration switches the saved setting", async () => {
  const { context, page, problems, cdp } = await openPhone();
  await load(page);
  await framesPass(page, 10);
  await tap(cdp, page, 325, 32);   // the gear, top right
  await framesPass(page, 10);
  await tap(cdp, page, 180, 277);  // Vibration, in the settings screen
  await setHidden(page, true);     // pausing commits the store
  assert.equal((await savedEntries(page)).Vibrations, "i:0");
  assert.deepEqual(problems, []);
  await context.close();
});

// The sound plays through Web Audio, which the browser starts only inside the player's own
// touch; its switch sits under Vibration and keeps its own key across a reload.
test("the first touch starts the sound, and a tap on Sound switches its saved setting", async () => {
  const { context, page, problems, cdp } = await openPhone();
  await load(page);
  await framesPass(page, 10);
  const audio = () => page.evaluate(() => window.MonsterOutpost.audioState());
  const first = await audio();
  assert.ok(["suspended", "running"].includes(first), `the sound's context reads ${first}`);
  await tap(cdp, page, 325, 32);   // the gear, top right
  await page.waitForFunction(() => window.MonsterOutpost.audioState() === "running", null,
                             { timeout: kLoadTimeoutMs });
  await framesPass(page, 10);
  await tap(cdp, page, 180, 353);  // Sound, under Vibration
  await setHidden(page, true);     // pausing commits the store
  let saved = await savedEntries(page);
  assert.equal(saved.Sound, "i:0");
  assert.equal(saved.Vibrations, undefined, "the vibration switch is left alone");

  // After a reload the game starts with sound off: one more tap turns it on again.
  await page.reload();
  await page.waitForFunction(() => window.MonsterOutpost && window.MonsterOutpost.firstFrameTime() !== null,
                             null, { timeout: kLoadTimeoutMs });
  await framesPass(page, 10);
  await tap(cdp, page, 325, 32);
  await framesPass(page, 10);
  await tap(cdp, page, 180, 353);
  await setHidden(page, true);
  saved = await savedEntries(page);
  assert.equal(saved.Sound, "i:1", "the saved off was read back at the start");
  assert.deepEqual(problems, []);
  await context.close();
});

test("progress survives a reload, and hiding the page pauses the game and saves it", async () => {
  const { context, page, problems, cdp } = await openPhone();
  await load(page);
  await framesPass(page, 10);
  // Walk up the screen over the money lying in front of the hero.
  await touch(cdp, "touchStart", [{ x: 180, y: 420, id: 1 }]);
  await touch(cdp, "touchMove", [{ x: 180, y: 360, id: 1 }]);
  await page.waitForFunction(() => window.MonsterOutpost.report().money >= 2, null, { timeout: kLoadTimeoutMs });
  await touch(cdp, "touchEnd", []);
  await framesPass(page, 5);

  await setHidden(page, true);
  const paused = await report(page);
  const saved = await savedEntries(page);
  await page.waitForTimeout(500);
  assert.equal((await report(page)).frame, paused.frame, "frames ran while hidden");
  assert.ok(Object.keys(saved).length > 0, "nothing was saved on hiding");
  await setHidden(page, false);
  await framesPass(page, 3);

  const before = await report(page);
  await page.reload();  // pagehide saves on the way out
  await page.waitForFunction(() => window.MonsterOutpost && window.MonsterOutpost.firstFrameTime() !== null,
                             null, { timeout: kLoadTimeoutMs });
  await framesPass(page, 3);
  const afterReload = await report(page);
  assert.equal(afterReload.money, before.money);
  assert.equal(afterReload.badgeDNA, before.badgeDNA);
  assert.equal(afterReload.level, before.level);
  assert.ok(afterReload.money >= 2);
  assert.deepEqual(problems, []);
  await context.close();
});

test("an unreadable saved value is reported and read as its default", async () => {
  const { context, page, problems } = await openPhone();
  await context.addInitScript((prefix) => {
    if (!sessionStorage.getItem("seeded")) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem(prefix + "LevelNumber", "i:banana");
    }
  }, kPrefix);
  await load(page);
  const warnings = await page.evaluate(() => window.MonsterOutpost.log.filter((e) => e.kind === "log" && e.level === 2).map((e) => e.text));
  assert.ok(warnings.some((w) => w.includes('key "LevelNumber": "banana" is not an integer')), JSON.stringify(warnings));
  assert.equal((await report(page)).level, 1);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a failed download and a browser without WebGL2 get a message, not a blank page", async () => {
  {
    const { context, page } = await openPhone();
    await page.route("**/monster-outpost.wasm", (route) => route.abort());
    await page.goto(url);
    await page.waitForFunction(() => window.MonsterOutpost && window.MonsterOutpost.failed(), null,
                               { timeout: kLoadTimeoutMs });
    assert.equal(await page.locator("#failure").isVisible(), true);
    assert.match(await page.locator("#failure").textContent(), /stopped|could not be downloaded/);
    await context.close();
  }
  {
    const { context, page } = await openPhone();
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    });
    await page.goto(url);
    await page.waitForFunction(() => window.MonsterOutpost && window.MonsterOutpost.failed(), null,
                               { timeout: kLoadTimeoutMs });
    assert.equal(await page.locator("#failure").textContent(), "This browser cannot draw the game: it has no WebGL2.");
    assert.equal(await page.locator("#loading").isVisible(), false);
    await context.close();
  }
});

// The headless run's side of a replay: the native game (MO_NATIVE_GAME) on a fresh data folder,
// at the page's screen size, returning its report.
function nativeReport(native, seed, frames, scriptPath) {
  const dir = mkdtempSync(join(tmpdir(), "mo-replay-"));
  try {
    execFileSync(native, ["--sim", "--data-dir", join(dir, "data"), "--seed", String(seed),
                          "--frames", String(frames), "--screen", "540x960", "--input", scriptPath,
                          "--report", join(dir, "report.json")], { stdio: "pipe" });
    return JSON.parse(readFileSync(join(dir, "report.json"), "utf8"));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function replay(page, query) {
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(
    () => window.MonsterOutpost && (window.MonsterOutpost.replayReport() !== null || window.MonsterOutpost.failed()),
    null, { timeout: 4 * kLoadTimeoutMs });
}

test("a replay of a seed and an input script ends with the headless run's report and stateHash", async (t) => {
  const native = process.env.MO_NATIVE_GAME;
  if (!native) {
    t.skip("no native game to compare with (MO_NATIVE_GAME)");
    return;
  }
  const scriptPath = join(root, "tests", "app", "determinism", "walk.txt");
  const script = readFileSync(scriptPath, "utf8");
  const frames = 600;
  const expected = nativeReport(native, 5, frames, scriptPath);
  assert.match(expected.stateHash, /^[0-9a-f]{16}$/);
  // The phone's canvas is 540 x 960 device pixels, the headless run's screen.
  const { context, page, problems } = await openPhone();
  await replay(page, `seed=5&frames=${frames}&script=${encodeURIComponent(script)}`);
  assert.equal(await page.evaluate(() => window.MonsterOutpost.failed()), false, "the page reported a failure");
  const got = await page.evaluate(() => window.MonsterOutpost.replayReport());
  assert.equal(got.stateHash, expected.stateHash, "the whole game state differs");
  assert.deepEqual(got, expected);
  // The run has ended: no frame more is run, and the page's report stays the replay's.
  const framesThen = (await page.evaluate(() => window.MonsterOutpost.tickTotals())).frames;
  await page.waitForTimeout(300);
  assert.equal((await page.evaluate(() => window.MonsterOutpost.tickTotals())).frames, framesThen);
  assert.deepEqual(await report(page), expected);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a replay's values that cannot be used are named in the page's message", async () => {
  for (const [query, named] of [["seed=-3&frames=10", "--seed"], ["frames=lots", "--frames"]]) {
    const { context, page } = await openPhone();
    await replay(page, query);
    assert.equal(await page.evaluate(() => window.MonsterOutpost.failed()), true, query);
    assert.match(await page.locator("#failure").textContent(), new RegExp(`cannot do: ${named}: `), query);
    await context.close();
  }
});
