// What the page does around the game when the browser says no, and with the game's photos, in the
// browser build played live (tools/web/live.mjs):
// - a browser that refuses storage (a private window where no database opens, or a full quota where
//   nothing can be written): the game plays on from the menu to the map, and the player is told once
//   that progress will not be kept, however often the page tries to keep it;
// - a photo the game saves is offered as a download, and the download is that photo; pictures of the
//   game's own (promo icons, caches) are not offered.
//
//   node tests/web/storage_and_photos.mjs --build DIR [--output-dir DIR]
// Exits 0 when every case held, 1 with the ones that did not.
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { openGame } from "../../tools/web/live.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const build = option("--build", process.env.BUILD_DIR || "build-web");
const outputDir = path.resolve(option("--output-dir", "."));
const notKept = "progress will not be kept";

// Runs in the page before its scripts: the browser's storage fails as `how` says.
function refuseStorage(how) {
  if (how === "open") {
    IDBFactory.prototype.open = function () {
      throw new DOMException("The user denied permission to access the database.", "SecurityError");
    };
  } else {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  }
}

async function page(game, read) {
  return game.page.evaluate(read);
}

async function waitPage(game, read, what, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page(game, read);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`after ${seconds} s, still not: ${what}`);
    await game.nextFrame();
  }
}

const refusals = [
  { name: "private window: no database opens", how: "open" },
  { name: "full quota: nothing can be written", how: "write" },
];

async function storageRefused({ how }) {
  const game = await openGame({ build, outputDir, setup: refuseStorage, setupArgument: how });
  try {
    await game.waitScene("MainMenu");
    await waitPage(game, () => window.tovisnaPage.storage === "refused", "the page knows storage is refused");
    // The game plays on: a tap on play opens the map. Its log lines go to a file of the data folder
    // meanwhile, so the page has found more to keep since it was refused.
    await game.tap("Canvas/PlayButton");
    await game.waitScene("Selection");
    const told = await page(game, () => window.tovisnaPage.notices);
    const count = told.filter((text) => text.includes(notKept)).length;
    if (count !== 1) throw new Error(`the player was told ${count} times that progress will not be kept (${JSON.stringify(told)})`);
  } finally {
    await game.close();
  }
}

async function photoOffered() {
  const downloads = await fs.mkdtemp(path.join(os.tmpdir(), "tovisna-web-downloads-"));
  const game = await openGame({ build, outputDir });
  try {
    await game.waitScene("MainMenu");
    const cdp = await game.browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
    const finished = new Promise((resolve) => {
      cdp.on("Browser.downloadProgress", (event) => {
        if (event.state === "completed" || event.state === "canceled") resolve(event.state);
      });
    });
    // A picture the game's own caches keep, then a photo, written as the game writes its files.
    const photo = await game.page.screenshot({ type: "png" });
    await game.page.evaluate((base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const FS = window.Module.FS;
      FS.mkdirTree("/data/promo");
      FS.writeFile("/data/promo/icon0.png", bytes);
      FS.mkdirTree("/data/Pictures");
      FS.writeFile("/data/Pictures/look-1.png", bytes);
    }, photo.toString("base64"));
    const offered = await waitPage(game, () => window.tovisnaPage.photos.length > 0 && window.tovisnaPage.photos,
      "the photo is offered");
    if (offered.length !== 1 || offered[0].path !== "/data/Pictures/look-1.png") {
      throw new Error(`offered ${JSON.stringify(offered)}, wanted only /data/Pictures/look-1.png`);
    }
    // The player taps the notice's link.
    const link = await game.page.$("#notice a");
    if (!link) throw new Error("the notice has no link");
    const label = await link.evaluate((a) => a.textContent);
    const box = await link.boundingBox();
    await game.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const state = await finished;
    if (state !== "completed") throw new Error(`the download was ${state}`);
    const files = await fs.readdir(downloads);
    if (files.length !== 1 || files[0] !== "look-1.png") throw new Error(`downloaded ${JSON.stringify(files)}`);
    const got = await fs.readFile(path.join(downloads, files[0]));
    if (!got.equals(photo)) throw new Error(`the download (${got.length} bytes) is not the photo (${photo.length} bytes)`);
    if (label !== "Download") throw new Error(`the link reads "${label}"`);
  } finally {
    await game.close();
    await fs.rm(downloads, { recursive: true, force: true });
  }
}

const cases = [
  ...refusals.map((refusal) => ({ name: `storage refused, ${refusal.name}`, run: () => storageRefused(refusal) })),
  { name: "a saved photo is offered as a download", run: photoOffered },
];
let failures = 0;
for (const { name, run } of cases) {
  try {
    await run();
    console.log(`ok: ${name}`);
  } catch (error) {
    ++failures;
    console.log(`FAIL: ${name}: ${error.message}`);
  }
}
console.log(failures ? `${failures} of ${cases.length} cases failed` : `PASS: ${cases.length} cases`);
process.exit(failures ? 1 : 0);
