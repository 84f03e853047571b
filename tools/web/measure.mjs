// Figures of the browser build in headless Chromium, for docs/performance.md: what the page
// downloads (and its gzip size), the time from navigation to the start page's first frame with a cold
// and a warm browser cache, the game's own frame log in the page for SECONDS of play from a fresh
// start (splash and menu), and the wasm heap.
//
//   node measure.mjs [--build DIR] [--seconds N]
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { startServer } from "./serve.mjs";

const args = process.argv.slice(2);
let build = process.env.BUILD_DIR || "build-web";
let seconds = 12;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--build") build = args[++i];
  else if (args[i] === "--seconds") seconds = Number(args[++i]);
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
  args: chromiumArgs, defaultViewport: { width: 412, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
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
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const warm = await splash();

  let bytes = 0;
  let gzip = 0;
  for (const [, size] of fetched) {
    bytes += size.bytes;
    gzip += size.gzip;
  }
  const byScene = new Map();
  for (const line of frames.split("\n").slice(1)) {
    const fields = line.split(",");
    if (fields.length < 3) continue;
    const scene = fields[1];
    if (!byScene.has(scene)) byScene.set(scene, []);
    byScene.get(scene).push(Number(fields[2]));
  }
  const report = {
    downloadBytes: bytes, downloadGzipBytes: gzip, files: Object.fromEntries([...fetched].map(([u, s]) => [u.slice(url.length) || "/", s])),
    firstSplashFrameColdMs: Math.round(cold), firstSplashFrameWarmMs: Math.round(warm), heapBytes: heap,
    frames: Object.fromEntries([...byScene].map(([scene, ms]) => [scene, {
      count: ms.length, p50: percentile(ms, 50), p99: percentile(ms, 99), max: Math.max(...ms),
      over33: ms.filter((v) => v > 33).length,
    }])),
  };
  console.log(JSON.stringify(report, null, 2));
} finally {
  await browser.close();
  server.close();
  await fs.rm(profile, { recursive: true, force: true });
}
