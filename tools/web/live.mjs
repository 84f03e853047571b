// Plays the browser build as a player does, for tests that must go through the browser's own input:
// the game runs in headless Chromium on the page's animation frames with the real clock, touches
// reach its canvas as a touchscreen sends them (the DevTools protocol's touch events), and what the
// game did is read back from its own state and log (the state the window tests read, asked for with
// SIGUSR1, see tests/window/lib/state.py), never from pixels or fixed sleeps.
//
//   const game = await openGame({ build, outputDir });
//   await game.tap("Canvas/PlayButton");
//   await game.waitLog("Loading scene 2 (Selection)");
//   await game.close();
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { startServer } from "./serve.mjs";

const logical = { width: 1080, height: 1920 };

// One state of the game as it wrote it, with the questions the window tests ask of it.
export class GameState {
  constructor(json) {
    this.json = json;
    this.scene = json.scene.name;
    this.time = json.time;
    this.frame = json.frame;
    this.covered = json.covered;
    this.ad = json.ad || null;
  }

  find(objectPath) {
    const [head, ...rest] = objectPath.split("/");
    for (const root of this.json.objects) {
      if (root.name !== head) continue;
      let node = root;
      for (const name of rest) {
        node = node.children.find((child) => child.name === name);
        if (!node) break;
      }
      if (node) return node;
    }
    return null;
  }
  active(objectPath) {
    const node = this.find(objectPath);
    return Boolean(node && node.activeInHierarchy);
  }
  // A registered field of the object's first component of that type, or undefined.
  field(objectPath, type, name) {
    const node = this.find(objectPath);
    const component = node ? node.components.find((c) => c.type === type) : null;
    return component && component.fields ? component.fields[name] : undefined;
  }
  setting(key) {
    return this.json.settings[key];
  }
  // How many lines of the game's log contain the text.
  logged(text) {
    return this.json.log.filter((line) => line.text.includes(text)).length;
  }
  // Why the object does not take a tap now, or null when it does (asked for before the state).
  why(objectPath) {
    if (this.ad) return "a full-screen ad covers the game";
    if (this.covered) return "the scene is covered while its art is made";
    if (this.active("LoadingCanvas/Loading")) return "the loading overlay is up";
    const interactable = this.field(objectPath, "Button", "interactable");
    if (interactable === 0 || interactable === false) return "is not interactable";
    const point = (this.json.taps || {})[objectPath];
    if (!point) return "was not asked about";
    return point.why || null;
  }
  // Where a finger taps the object on the logical 1080x1920 screen, or null when it takes no tap now.
  tap(objectPath) {
    const point = (this.json.taps || {})[objectPath];
    return point && "x" in point && this.why(objectPath) === null ? { x: point.x, y: point.y } : null;
  }
}

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

class Game {
  constructor(browser, page, server, profile, outputDir) {
    this.browser = browser;
    this.page = page;
    this.server = server;
    this.profile = profile;
    this.outputDir = outputDir;
    this.lines = [];
    this.touches = new Map();
  }

  // The game's state now; `asks` names the objects to be told where a finger would tap them.
  async state(asks = []) {
    const text = await this.page.evaluate((given) => window.tovisnaPage.state(given), asks);
    return new GameState(JSON.parse(text));
  }

  // Reads the state until test(state) gives a truthy value (with steady: the same value in two states
  // in a row, so a moving thing has come to rest) and returns it; throws after `seconds` of waiting.
  // Full-screen ads a player would close are closed on the way.
  async waitState(test, { seconds = 60, asks = [], steady = false, what = String(test), closeAds = true } = {}) {
    const deadline = Date.now() + seconds * 1000;
    let before;
    for (;;) {
      const state = await this.state(asks);
      if (closeAds && (await this.closeAd(state))) {
        before = undefined;
        continue;
      }
      const value = test(state);
      if (value && (!steady || same(value, before))) return value;
      before = value;
      if (Date.now() > deadline) {
        const whys = asks.map((p) => `${p}: ${state.why(p)}`).join("; ");
        throw new Error(`after ${seconds} s, still not${steady ? " steady" : ""}: ${what} (scene ${state.scene}${whys ? "; " + whys : ""})`);
      }
    }
  }

  async waitScene(name, seconds = 60) {
    await this.waitState((s) => s.scene === name && !s.covered && !s.active("LoadingCanvas/Loading"),
      { seconds, what: `scene ${name} shown and taking taps` });
  }

  async waitLog(text, { count = 1, seconds = 60 } = {}) {
    await this.waitState((s) => s.logged(text) >= count, { seconds, what: `the log shows "${text}"`, closeAds: false });
  }

  // A point of the logical screen as a point of the page: the game letterboxes its 1080x1920 screen
  // into the canvas, scaled to fit and centred.
  async pagePoint({ x, y }) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / logical.width, box.height / logical.height);
    return {
      x: box.left + (box.width - logical.width * scale) / 2 + x * scale,
      y: box.top + (box.height - logical.height * scale) / 2 + y * scale,
    };
  }

  // Resolves once the page has drawn another frame, so the next touch lands in a later game frame.
  async nextFrame() {
    await this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }

  // A finger on the glass at a logical point; returns the touch to move and lift.
  async touchDown(point) {
    const at = await this.pagePoint(point);
    const handle = await this.page.touchscreen.touchStart(at.x, at.y);
    const game = this;
    return {
      async move(to) {
        const next = await game.pagePoint(to);
        await handle.move(next.x, next.y);
      },
      async up() {
        await handle.end();
      },
    };
  }

  // Taps the object once it takes a tap at the same point in two states in a row (it has come to
  // rest there): one finger down and up.
  async tap(objectPath, seconds = 60) {
    const point = await this.waitState((s) => s.tap(objectPath), { seconds, asks: [objectPath], steady: true, what: `${objectPath} takes a tap` });
    const at = await this.pagePoint(point);
    await this.page.touchscreen.tap(at.x, at.y);
    return point;
  }

  // Presses on the object `from` (a tool) where it takes a tap, slides the finger to where `to` takes
  // one, frame by frame, and rubs small circles there until test(state) holds, then lifts the finger.
  async rubUntil(from, to, test, { seconds = 120, what = String(test) } = {}) {
    await this.waitState((s) => s.tap(from), { asks: [from], steady: true, what: `${from} at rest` });
    const ends = await this.waitState((s) => s.tap(from) && s.tap(to) && [s.tap(from), s.tap(to)], { asks: [from, to], what: `${from} and ${to} take taps` });
    const [start, target] = ends;
    const finger = await this.touchDown(start);
    try {
      const steps = 12;
      for (let i = 1; i <= steps; ++i) {
        await this.nextFrame();
        await finger.move({ x: start.x + ((target.x - start.x) * i) / steps, y: start.y + ((target.y - start.y) * i) / steps });
      }
      const deadline = Date.now() + seconds * 1000;
      for (;;) {
        for (let i = 1; i <= 8; ++i) {
          await this.nextFrame();
          await finger.move({ x: target.x + (i % 4 < 2 ? 40 : -40), y: target.y + (i % 2 ? 40 : -40) });
        }
        const state = await this.state();
        if (test(state)) return;
        if (Date.now() > deadline) throw new Error(`rubbing ${from} over ${to} for ${seconds} s, still not: ${what}`);
      }
    } finally {
      await finger.up();
    }
  }

  // A picture of the page, for a failure's report.
  async picture(name) {
    if (!this.outputDir) return null;
    await fs.mkdir(this.outputDir, { recursive: true });
    const file = path.join(this.outputDir, name);
    await this.page.screenshot({ path: file });
    return file;
  }

  async closeAd(state) {
    const ad = state.ad;
    if (!ad || !ad.closable || (ad.rewarded && !ad.finished)) return false;
    const at = await this.pagePoint(ad.close);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.waitState((s) => !s.ad, { closeAds: false, what: "the ad has gone" });
    return true;
  }

  async close() {
    await this.browser.close().catch(() => {});
    this.server.close();
    await fs.rm(this.profile, { recursive: true, force: true });
  }
}

// Serves the build, opens it in headless Chromium in a phone-sized touch viewport and starts the game
// on a fresh data folder. The game's log lines go to `game.lines` (and to stdout with `echo`).
// `setup`, a function, runs in the page before any of its own scripts (to stand in for a browser
// that behaves otherwise), with `setupArgument`.
export async function openGame({ build, outputDir = null, echo = false, setup = null, setupArgument = null,
  viewport = { width: 412, height: 800, deviceScaleFactor: 2 } }) {
  const server = await startServer({ mounts: [{ prefix: "/", dir: path.resolve(build) }] });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = await fs.mkdtemp(path.join(os.tmpdir(), "tovisna-web-live-"));
  const args = ["--disable-background-networking", "--disable-component-update", "--no-first-run",
    "--disable-sync", "--disable-default-apps", "--enable-unsafe-swiftshader",
    `--window-size=${viewport.width},${viewport.height}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args,
    defaultViewport: { ...viewport, hasTouch: true, isMobile: true },
  });
  const page = await browser.newPage();
  const game = new Game(browser, page, server, profile, outputDir);
  page.on("console", (message) => {
    const text = message.text();
    game.lines.push(text);
    if (echo) console.log(text);
  });
  page.on("pageerror", (error) => game.lines.push(`page error: ${error.message}`));
  if (setup) await page.evaluateOnNewDocument(setup, setupArgument);
  await page.evaluateOnNewDocument(() => { window.tovisnaWatch = { fresh: true }; });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.tovisnaPage && window.tovisnaPage.started === true, { timeout: 180000, polling: 100 });
  return game;
}
