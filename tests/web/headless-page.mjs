// What the measuring scripts share: headless Chromium drawing with its software renderer, and
// the page on the heaviest fight of the benchmarks with a way to wait for its game frames.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

/// Headless Chromium (MO_CHROMIUM, else the one on the path), as the page is measured.
export async function launchHeadlessChromium() {
  const executablePath =
    process.env.MO_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, args });
}

/// A phone-sized context of its own showing `?scene=FightBench`; `totalsAfter(n)` waits until
/// the game has run n frames and returns its tick totals.
export async function openFightPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5 });
  const page = await context.newPage();
  await page.goto(url + "?scene=FightBench");
  const totalsAfter = async (frames) => {
    await page.waitForFunction((n) => window.MonsterOutpost && window.MonsterOutpost.tickTotals().frames >= n,
                               frames, { timeout: 300_000, polling: 50 });
    return page.evaluate(() => window.MonsterOutpost.tickTotals());
  };
  return { context, page, totalsAfter };
}
