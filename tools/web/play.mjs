// Runs a play script in the browser build in headless Chromium and exits as `tovisna --script` does:
// 0 when every expectation held, 1 when one failed, 2 when the script itself is wrong. The game's
// lines come out on stdout and stderr as the desktop build prints them; files the script writes
// (screenshots, dumps) land in --output-dir.
//
//   node play.mjs FILE [--build DIR] [--profile DIR] [--output-dir DIR] [--config FILE] [--fresh]
//                      [--url URL] [--timeout SECONDS] [--report FILE]
//
// --profile keeps the browser's storage (the game's data folder among it) between runs.
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { startServer } from "./serve.mjs";

function usage(text) {
  if (text) console.error(`web play: ${text}`);
  console.error("usage: play FILE [--profile DIR] [--output-dir DIR] [--config FILE] [--fresh] [--timeout SECONDS]");
  process.exit(2);
}

const args = process.argv.slice(2);
const options = { build: process.env.BUILD_DIR || "build-web", outputDir: process.cwd(), timeout: 1800, gameArgs: [] };
for (let i = 0; i < args.length; ++i) {
  const arg = args[i];
  const value = () => (i + 1 < args.length ? args[++i] : usage(`${arg} needs a value`));
  if (arg === "--profile") options.profile = path.resolve(value());
  else if (arg === "--output-dir") options.outputDir = path.resolve(value());
  else if (arg === "--build") options.build = value();
  else if (arg === "--config") options.config = path.resolve(value());
  else if (arg === "--url") options.url = value();
  else if (arg === "--timeout") options.timeout = Number(value());
  else if (arg === "--report") options.report = path.resolve(value());
  else if (arg === "--fresh") options.gameArgs.push("--fresh");
  else if (arg === "--promo") options.promo = true;
  else if (arg.startsWith("--")) usage(`unknown option ${arg}`);
  else if (!options.script) {
    options.script = path.resolve(arg);
    options.scriptName = arg;
  }
  else usage(`one script at a time (${arg})`);
}
if (!options.script) usage("no script given");

let scriptText;
try {
  scriptText = await fs.readFile(options.script, "utf8");
} catch (error) {
  console.error(`tovisna: cannot read the play script ${options.script}: ${error.message}`);
  process.exit(2);
}
const files = [];
let config = null;
if (options.config) {
  try {
    config = JSON.parse(await fs.readFile(options.config, "utf8"));
  } catch (error) {
    console.error(`tovisna: ${error.message}`);
    process.exit(2);
  }
}

const build = path.resolve(options.build);
let server = null;
let promoDir = null;
let url = options.url;
if (!url) {
  const mounts = [{ prefix: "/", dir: build }];
  if (options.promo) {
    // --promo: the sample promo descriptors and icons are served beside the game (same origin), with
    // their addresses rewritten to this server, and the game's promo addresses point at them.
    promoDir = await fs.mkdtemp(path.join(os.tmpdir(), "tovisna-web-promo-"));
    mounts.push({ prefix: "/promo/", dir: promoDir });
  }
  // The browser keeps storage per origin, so a kept profile is always served on the same port: the
  // first run picks a free one and writes it into the profile.
  let port = 0;
  const portFile = options.profile ? path.join(options.profile, "tovisna-port") : null;
  if (portFile) port = Number(await fs.readFile(portFile, "utf8").catch(() => "0")) || 0;
  try {
    server = await startServer({ mounts, port });
  } catch (error) {
    console.error(`web play: cannot serve the build on 127.0.0.1:${port} (${error.code || error.message})`);
    process.exit(1);
  }
  port = server.address().port;
  url = `http://127.0.0.1:${port}/`;
  if (promoDir) {
    const sample = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../assets/promo-sample/promo");
    await fs.cp(sample, promoDir, { recursive: true });
    for (const name of await fs.readdir(promoDir)) {
      if (!name.endsWith(".json")) continue;
      const file = path.join(promoDir, name);
      const text = await fs.readFile(file, "utf8");
      await fs.writeFile(file, text.replaceAll("http://127.0.0.1:8080/promo", `${url}promo`));
    }
    config = { ...(config || {}), crossPromoUrl: `${url}promo/cross_promo.json`, nativeAdsUrl: `${url}promo/native_ads.json`, moreAppsUrl: `${url}promo/more_apps.json` };
  }
  if (portFile) {
    await fs.mkdir(options.profile, { recursive: true });
    await fs.writeFile(portFile, String(port));
  }
}

if (config) {
  files.push({ path: "/play/config.json", text: JSON.stringify(config) });
  options.gameArgs.push("--config", "/play/config.json");
}

const profile = options.profile || (await fs.mkdtemp(path.join(os.tmpdir(), "tovisna-web-profile-")));
await fs.mkdir(profile, { recursive: true });
const chromiumArgs = [
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
  "--disable-sync",
  "--disable-default-apps",
  "--enable-unsafe-swiftshader",
  "--window-size=540,960",
];
if (process.getuid && process.getuid() === 0) chromiumArgs.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: chromiumArgs,
  // A script run holds the page's main thread for its whole length; the protocol waits as long.
  protocolTimeout: (options.timeout + 60) * 1000,
  defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
});
let exitCode = 1;
try {
  const page = await browser.newPage();
  page.on("console", (message) => {
    const type = message.type();
    const text = message.text();
    // A script run holds the page's main thread on purpose; the loader's warning about it says nothing.
    if (text.startsWith("Blocking on the main thread is very dangerous")) return;
    if (type === "error" || type === "warn" || type === "warning") process.stderr.write(text + "\n");
    else process.stdout.write(text + "\n");
  });
  page.on("pageerror", (error) => process.stderr.write(`web play: page error: ${error.message}\n`));
  const play = { name: options.scriptName, script: scriptText, args: options.gameArgs, files };
  await page.evaluateOnNewDocument((given) => {
    window.tovisnaPlay = given;
  }, play);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.tovisnaPage && window.tovisnaPage.done === true, {
    timeout: options.timeout * 1000,
    polling: 200,
  });
  const result = await page.evaluate(() => ({
    exitCode: window.tovisnaPage.exitCode,
    storage: window.tovisnaPage.storage,
    heapBytes: window.Module && window.Module.HEAPU8 ? window.Module.HEAPU8.length : 0,
    outputs: window.tovisnaPage.outputs(),
  }));
  for (const output of result.outputs) {
    const target = path.join(options.outputDir, output.name);
    await fs.mkdir(path.dirname(target), { recursive: true });
    await fs.writeFile(target, Buffer.from(output.base64, "base64"));
  }
  if (options.report) {
    await fs.writeFile(options.report, JSON.stringify({ exitCode: result.exitCode, storage: result.storage, heapBytes: result.heapBytes }, null, 2));
  }
  exitCode = result.exitCode;
} catch (error) {
  console.error(`web play: ${error.message}`);
  exitCode = 1;
} finally {
  await browser.close();
  if (server) server.close();
  if (!options.profile) await fs.rm(profile, { recursive: true, force: true });
  if (promoDir) await fs.rm(promoDir, { recursive: true, force: true });
}
process.exit(exitCode);
