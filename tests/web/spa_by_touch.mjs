// The browser build played by a real touchscreen: Chromium's own touch events on the canvas tap the
// menu's play button and the spa on the map, then a finger drags the mint cream's jar over her face
// and rubs until the spa's first step is done. Each step is checked in the game's state and log.
//
//   node tests/web/spa_by_touch.mjs --build DIR [--output-dir DIR]
// Exits 0 when the game followed every touch, 1 with what it did not do.
import path from "node:path";
import { openGame } from "../../tools/web/live.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const build = option("--build", process.env.BUILD_DIR || "build-web");
const outputDir = path.resolve(option("--output-dir", "."));

const face = "SpaGirl/Character/Pose/FaceTarget";
// A dense phone screen, taller than the game's 9:16: the picture sits between bars, and its canvas is
// denser than the game's own pixels, so touches go through both the letterbox and the capped ratio.
const viewport = { width: 412, height: 870, deviceScaleFactor: 3.5 };
const game = await openGame({ build, outputDir, viewport });
let failed = null;
try {
  await game.waitLog("Loading scene 1 (MainMenu)");
  await game.waitScene("MainMenu");
  await game.tap("Canvas/PlayButton");
  await game.waitLog("Loading scene 2 (Selection)");
  console.log("ok: a tap on the menu's play button opened the map");

  await game.waitScene("Selection");
  await game.tap("Canvas/ScrollView/MapContent/Spa");
  await game.waitLog("Loading scene 3 (Spa)");
  await game.waitScene("Spa");
  console.log("ok: a tap on the map opened the spa");

  // Step 0: the mint cream's button brings out its jar, which is rubbed over her face until the
  // scene's sequenceId moves on.
  await game.tap("Canvas/ToolColumn/MintCreamButton");
  await game.waitState((s) => s.active("MintCream"), { what: "the mint cream is out" });
  await game.rubUntil("MintCream", face, (s) => s.field("Spa", "spa", "sequenceId") >= 2,
    { what: "the spa's first step is done (sequenceId >= 2)" });
  console.log("ok: a finger dragged the cream over her face and finished the first step");
} catch (error) {
  failed = error;
}
if (failed) {
  console.log(`FAIL: ${failed.message}`);
  const picture = await game.picture("spa_by_touch-failed.png").catch(() => null);
  if (picture) console.log(`  the page at the failure: ${picture}`);
  console.log("  the game's last lines:");
  for (const line of game.lines.slice(-20)) console.log(`    ${line}`);
} else {
  console.log("PASS: real touches played the menu, the map and the spa's first step");
}
await game.close();
process.exit(failed ? 1 : 0);
