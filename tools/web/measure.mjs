// Figures of the browser build in headless Chromium, for docs/performance.md: what the page
// downloads (and its gzip size), the time from navigation to the start page's first frame with a cold
// and a warm browser cache, the game's own frame log in the page for SECONDS of play from a fresh
// start (splash and menu), and the wasm heap. The viewport is a phone's: 412x800 CSS pixels at a
// device pixel ratio of 2 unless --viewport gives another (WIDTHxHEIGHT@RATIO).
//
//   node measure.mjs [--build DIR] [--seconds N] [--viewport 412x800@2]
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { startServer } from "./serve.mjs";

const args = process.argv.slice(2);
let build = process.env.BUILD_DIR || "build-web";
let seconds = 12;
let viewport = { width: 412, height: 800, deviceScaleFactor: 2 };
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--build") build = args[++i];
  else if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--viewport") {
    const given = /^(\d+)x(\d+)@([\d.]+)$/.exec(args[++i] || "");
    if (!given) {
      console.error("measure: --viewport takes WIDTHxHEIGHT@RATIO, e.g. 412x800@2");
      process.exit(2);
    }
    viewport = { width: Number(given[1]), height: Number(given[2]), deviceScaleFactor: Number(given[3]) };
  }
}
build = path.resolve(build);

const server = await startServer({ mounts: [{ prefix: "/", dir: build }] });
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = await fs.mkdtemp(path.join(os.tmpdir(), "tovisna-web-measure-"));
const chromiumArgs = ["--disable-background-networking", "--disable-component-update", "--no-first-run",
  "--disable-sync", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) chromiumArgs.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile,
  args: chromiumArgs, defaultViewport: { ...viewport, hasTouch: true, isMobile: true },
});

function percentile(values, p) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

try {
  const page = await browser.newPage();
  const fetched = new Map();
  page.on("response", async (response) => {
    if (!response.url().startsWith(url) || response.status() !== 200) return;
    try {
      const body = await response.buffer();
      fetched.set(response.url(), { bytes: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length });
    } catch {}
  });
  await page.evaluateOnNewDocument((logged) => { window.tovisnaFrameLog = logged; }, true);
  const splash = async () => page.evaluate(() => new Promise((resolve) => {
    const wait = () => (window.tovisnaPage && window.tovisnaPage.firstSplashFrame ? resolve(window.tovisnaPage.firstSplashFrame) : setTimeout(wait, 20));
    wait();
  }));
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const cold = await splash();
  await page.waitForFunction(() => window.tovisnaPage && window.tovisnaPage.started === true, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const frames = await page.evaluate(() => {
    try { return window.Module.FS.readFile("/frames.csv", { encoding: "utf8" }); } catch (e) { return ""; }
  });
  const heap = await page.evaluate(() => window.Module.HEAPU8.length);
  const canvas = await page.evaluate(() => {
    const element = document.getElementById("canvas");
    return `${element.width}x${element.height}`;
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const warm = await splash();

  let bytes = 0;
  let gzip = 0;
  for (const [, size] of fetched) {
    bytes += size.bytes;
    gzip += size.gzip;
  }
  // Per scene: the game's work in each frame (update to present), and the time from the start of the
  // frame before to this one's, which is how often the page gave the game a frame.
  const byScene = new Map();
  let startedBefore = null;
  for (const line of frames.split("\n").slice(1)) {
    const fields = line.split(",");
    if (fields.length < 4) continue;
    const scene = fields[1];
    if (!byScene.has(scene)) byScene.set(scene, { work: [], intervals: [] });
    const started = Number(fields[3]);
    byScene.get(scene).work.push(Number(fields[2]));
    if (startedBefore !== null) byScene.get(scene).intervals.push(started - startedBefore);
    startedBefore = started;
  }
  const report = {
    downloadBytes: bytes, downloadGzipBytes: gzip, files: Object.fromEntries([...fetched].map(([u, s]) => [u.slice(url.length) || "/", s])),
    firstSplashFrameColdMs: Math.round(cold), firstSplashFrameWarmMs: Math.round(warm), heapBytes: heap,
    viewport, canvas,
    frames: Object.fromEntries([...byScene].map(([scene, { work: ms, intervals }]) => [scene, {
      count: ms.length, p50: percentile(ms, 50), p99: percentile(ms, 99), max: Math.max(...ms),
      over33: ms.filter((v) => v > 33).length,
      intervalP50: percentile(intervals, 50), intervalP99: percentile(intervals, 99),
    }])),
  };
  console.log(JSON.stringify(report, null, 2));
} finally {
  await browser.close();
  server.close();
  await fs.rm(profile, { recursive: true, force: true });
}
