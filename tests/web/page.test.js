// The browser build played in a real browser: Debian's chromium driven by playwright-core,
// the page served from this machine. Run by .ci/run after scripts/build-web:
//   NODE_PATH=<where playwright-core is> node --test tests/web/
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { execFileSync } = require("node:child_process");
const os = require("node:os");
const { decodePng } = require("./png.js");

const chromiumPath = process.env.GAMBIT_CHROMIUM || "/usr/bin/chromium";
// A phone held upright: its viewport in CSS pixels, at twice the pixels on the glass.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The runs that play whole levels draw a quarter of the pixels: software WebGL on a small CI
// machine stays fast enough for the game to run in real time.
const player = { ...phone, deviceScaleFactor: 1 };
// Software WebGL is slow: a level takes as long as it takes there, within these bounds.
const levelMs = 180000;
const loadMs = 60000;

let server, origin, browser;

// The page as scripts/serve-web serves it (compressed, with its types), on a free port.
const { startServeWeb } = require("../../scripts/serve-web-process.js");

before(async () => {
  ({ child: server, origin } = await startServeWeb());
  browser = await chromium.launch({
    executablePath: chromiumPath,
    // As root there is no sandbox; WebGL runs on the CPU (SwiftShader), as on a machine with no GPU.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// A page of its own context (storage and all), with the page's faults collected.
async function openPage(context, query) {
  const page = await context.newPage();
  page.faults = [];
  page.logs = [];
  page.on("pageerror", (error) => page.faults.push(error.message));
  page.on("console", (message) => {
    page.logs.push(message.text());
    if (message.type() === "error" && !/Failed to load resource/.test(message.text())) page.faults.push(message.text());
  });
  await page.goto(origin + (query || ""));
  await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: loadMs });
  return page;
}

function waitForEvent(page, predicate, timeout) {
  return page.waitForFunction(
    (source) => (window.gambitEvents || []).find(new Function("e", "return " + source)),
    predicate, { timeout, polling: 250 }).then((handle) => handle.jsonValue());
}

// A drag by CSS pixels, as a finger does it: down, a few moves, up.
async function drag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from.x, from.y) });
  for (let step = 1; step <= 8; step++) {
    const x = from.x + ((to.x - from.x) * step) / 8, y = from.y + ((to.y - from.y) * step) / 8;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(x, y) });
    await page.waitForTimeout(50);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Shares of the canvas area in the road's greyish surface (mid bright, little colour), enemy
// red and friendly white (below the level label).
function colourShares(png, box) {
  let road = 0, red = 0, white = 0, total = 0;
  for (let y = Math.round(box.y); y < Math.round(box.y + box.height); y++) {
    for (let x = Math.round(box.x); x < Math.round(box.x + box.width); x++) {
      const i = (y * png.width + x) * 4;
      const r = png.pixels[i], g = png.pixels[i + 1], b = png.pixels[i + 2];
      total++;
      const mean = (r + g + b) / 3, spread = Math.max(r, g, b) - Math.min(r, g, b);
      if (spread < 60 && mean >= 90 && mean <= 190) road++;
      else if (r > 160 && g < 100 && b < 100) red++;
      else if (r > 215 && g > 215 && b > 215 && y > box.y + box.height * 0.2) white++;
    }
  }
  return { road: road / total, red: red / total, white: white / total };
}

test("the page fills a phone's screen, starts on a tap, steers by drag and shows the road and the pieces", async () => {
  const context = await browser.newContext(phone);
  const page = await openPage(context, "?seed=3");
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { width: b.width, height: b.height };
  });
  assert.deepEqual(box, { width: 390, height: 844 }, "a phone's whole screen");
  // At the pixel ratio, less the share a slow machine cannot afford (the next test).
  const size = await canvasSize(page);
  assert.deepEqual({ width: size.width, height: size.height }, drawnSize(size.scale), "drawn at the pixel ratio");

  const loaded = await waitForEvent(page, "e.event === 'level_loaded'", loadMs);
  assert.equal(loaded.index, 0);
  assert.equal(await page.evaluate(() => window.gambitEvents.some((e) => e.event === "gameplay_started")), false,
    "nothing runs before the first touch");
  await page.touchscreen.tap(195, 600);
  const started = await waitForEvent(page, "e.event === 'gameplay_started'", loadMs);
  assert.equal(started.index, 0);
  // The camera follows the piece sideways, so the white of the piece and the road's dashes move
  // across the picture one way for a drag to one side and the other way for a drag back.
  const start = whiteX(decodePng(await page.screenshot()));
  await drag(page, { x: 195, y: 600 }, { x: 300, y: 600 });
  await page.waitForTimeout(400);
  const right = whiteX(decodePng(await page.screenshot()));
  await drag(page, { x: 300, y: 600 }, { x: 90, y: 600 });
  await page.waitForTimeout(400);
  const left = whiteX(decodePng(await page.screenshot()));
  assert.ok(Math.abs(right - start) > 0.03 && Math.abs(left - right) > 0.03 && (right - start) * (left - right) < 0,
    `the white stood at ${start}, ${right} after the drag right and ${left} after the drag left`);
  await drag(page, { x: 90, y: 600 }, { x: 300, y: 600 });
  await page.waitForTimeout(400);

  const shot = decodePng(await page.screenshot());
  const shares = colourShares(shot, { x: 0, y: 0, width: shot.width, height: shot.height });
  assert.ok(shares.road > 0.15, `the road covers ${shares.road}`);
  assert.ok(shares.red > 0.0005, `enemy red covers ${shares.red}`);
  assert.ok(shares.white > 0.005, `the player's white covers ${shares.white}`);
  assert.deepEqual(page.faults, []);
  await context.close();
});

// The middle of the white (the player's piece and the road's dashes) across the band near the
// bottom of the picture, as a share of its width.
function whiteX(png) {
  let sum = 0, count = 0;
  for (let y = Math.round(png.height * 0.7); y < Math.round(png.height * 0.95); y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      if (png.pixels[i] > 215 && png.pixels[i + 1] > 215 && png.pixels[i + 2] > 215) {
        sum += x;
        count++;
      }
    }
  }
  assert.ok(count > 0, "no white near the bottom");
  return sum / count / png.width;
}

// The canvas of the phone above at a share of its pixels on each side.
function drawnSize(scale) {
  return { width: Math.round(390 * 2 * scale), height: Math.round(844 * 2 * scale) };
}

function canvasSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return { width: canvas.width, height: canvas.height, scale: window.gambitRenderScale };
  });
}

test("a slow phone draws fewer pixels, a finger held from the start too, and ?scale fixes the share", async () => {
  const context = await browser.newContext(phone);
  const fixed = await openPage(context, "?seed=3&scale=0.6");
  await fixed.waitForTimeout(2000);
  assert.deepEqual(await canvasSize(fixed), { ...drawnSize(0.6), scale: 0.6 });
  await fixed.close();

  const page = await openPage(context, "?seed=3");
  await waitForEvent(page, "e.event === 'level_loaded'", loadMs);
  // The finger that starts the run stays down: the share drawn goes on following the frames
  // (software WebGL at twice the phone's pixels is always slow), and the canvas always matches it.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 195, y: 600, id: 1 }] });
  await waitForEvent(page, "e.event === 'gameplay_started'", loadMs);
  const scales = new Set();
  for (let sample = 0; sample < 16; sample++) {
    await page.waitForTimeout(250);
    const size = await canvasSize(page);
    assert.deepEqual(size, { ...drawnSize(size.scale), scale: size.scale }, `a quarter second ${sample + 1} into the hold`);
    scales.add(size.scale);
  }
  assert.ok(Math.min(...scales) < 1, `the share stayed at ${[...scales]} under the held finger`);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  assert.deepEqual(page.faults, []);
  await context.close();
});

test("a wide screen shows the portrait game in a 9:16 column between black bars", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await openPage(context, "");
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.x, width: b.width, height: b.height };
  });
  assert.equal(box.height, 720);
  assert.equal(box.width, 405);
  assert.equal(box.x, (1280 - 405) / 2);
  assert.deepEqual(page.faults, []);
  await context.close();
});

// The field of view that keeps the 9:16 reference screen's width of the scene at `aspect`.
function fittedFov(aspect) {
  const half = Math.atan(Math.tan((60 / 2) * Math.PI / 180) * 0.5625);
  return 2 * Math.atan(Math.tan(half) / aspect) * 180 / Math.PI;
}

// The fits the game logged so far: the canvas's pixels and the vertical field of view.
function fits(page) {
  return page.logs.map((text) => /CameraAutoFOV: (\d+)x(\d+) screen, ([\d.]+) degrees/.exec(text))
    .filter(Boolean).map((m) => ({ width: +m[1], height: +m[2], fov: +m[3] }));
}

// The first fit logged after `seen` of them; the phone's screen is not the 540x960 the scene
// was built at, so the page's first frame makes one.
async function nextFit(page, seen) {
  const start = Date.now();
  while (fits(page).length <= seen && Date.now() - start < loadMs) {
    await page.waitForTimeout(100);
  }
  assert.ok(fits(page).length > seen, "no new fit in the log: " + page.logs.slice(-5).join(" | "));
  return fits(page)[seen];
}

test("the view is fitted to the phone's screen once the page knows it, and again when it changes", async () => {
  const context = await browser.newContext(player);
  const page = await openPage(context, "");
  const phoneFit = await nextFit(page, 0);
  assert.ok(Math.abs(phoneFit.width / phoneFit.height - 390 / 844) < 0.01, JSON.stringify(phoneFit));
  assert.ok(Math.abs(phoneFit.fov - fittedFov(390 / 844)) < 0.05, JSON.stringify(phoneFit));
  assert.ok(phoneFit.fov > 70, "a 9:19.5 phone sees the reference width: about 70 degrees");

  // A wide window: the game stands in a 9:16 column, which is the reference screen itself.
  const seen = fits(page).length;
  await page.setViewportSize({ width: 844, height: 390 });
  const turned = await nextFit(page, seen);
  // The column is whole pixels wide, so it is 9:16 to within a pixel, and so is the fit.
  assert.ok(Math.abs(turned.width / turned.height - 9 / 16) < 0.01, JSON.stringify(turned));
  assert.ok(Math.abs(turned.fov - fittedFov(turned.width / turned.height)) < 0.05, JSON.stringify(turned));
  assert.ok(Math.abs(turned.fov - 60) < 0.5, JSON.stringify(turned));
  assert.deepEqual(page.faults, []);
  await context.close();
});

// The same pixels drawn at each ratio (a smaller page at a larger ratio), so that software WebGL
// keeps the three runs side by side in real time.
test("the built-in player wins level 1 at pixel ratios 1, 2 and 3", async () => {
  const runs = [1, 2, 3].map(async (ratio) => {
    const context = await browser.newContext({
      ...phone, deviceScaleFactor: ratio, viewport: { width: Math.round(390 / ratio), height: Math.round(844 / ratio) },
    });
    const page = await openPage(context, "?autoplay=1&levels=1&seed=1");
    const ended = await waitForEvent(page, "e.event === 'level_won' || e.event === 'level_lost'", levelMs);
    const faults = page.faults;
    await context.close();
    return { ratio, event: ended.event, index: ended.index, faults };
  });
  for (const run of await Promise.all(runs)) {
    assert.deepEqual(run, { ratio: run.ratio, event: "level_won", index: 0, faults: [] });
  }
});

// The desktop build this machine has (CI builds build/ci, a developer build/default).
function nativeGame() {
  const root = path.join(__dirname, "../..");
  const candidates = [process.env.GAMBIT_NATIVE, "build/default/gambit-run", "build/ci/gambit-run"];
  const found = candidates.filter(Boolean).map((c) => path.resolve(root, c)).find((c) => fs.existsSync(c));
  assert.ok(found, "no desktop build to compare with: build it first (scripts/test)");
  return found;
}

test("stepping 1/60 s a frame, the page plays the headless run's game, event line for event line", async () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "gambit-web-"));
  const events = path.join(data, "events.jsonl");
  execFileSync(nativeGame(), ["--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir", data,
                              "--no-analytics", "--events", events]);
  const expected = fs.readFileSync(events, "utf8").trim().split("\n");
  fs.rmSync(data, { recursive: true, force: true });

  // The headless run's screen, every pixel drawn.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (message) => {
    if (message.type() === "log" && message.text().startsWith("{\"")) lines.push(message.text());
  });
  await page.goto(origin + "?autoplay=1&levels=2&seed=1&fixedstep=1&scale=1");
  await page.waitForFunction(() => (window.gambitEvents || []).filter((e) => e.event === "level_won" || e.event === "level_lost").length >= 2,
    null, { timeout: 2 * levelMs, polling: 500 });
  await page.waitForTimeout(500);
  await context.close();
  assert.deepEqual(lines, expected);
});

test("a hidden tab holds the game and its sound, and showing it goes on", async () => {
  const context = await browser.newContext(player);
  const page = await openPage(context, "?autoplay=1&seed=2");
  await waitForEvent(page, "e.event === 'gameplay_started'", loadMs);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  // The animation frames go on in this test browser, but game time must not.
  const heldAt = await page.evaluate(() => window.gambitEvents.length);
  await page.waitForTimeout(3000);
  assert.equal(await page.evaluate(() => window.gambitEvents.length), heldAt, "no game event while hidden");
  assert.equal(await page.evaluate(() => Module.gambitAudioPaused), true, "the sound stopped");
  await setHidden(false);
  assert.equal(await page.evaluate(() => Module.gambitAudioPaused), false, "the sound is back");
  await waitForEvent(page, `window.gambitEvents.indexOf(e) >= ${heldAt}`, levelMs);
  assert.deepEqual(page.faults, []);
  await context.close();
});

// The next level is saved as it is asked for: a reload right after keeps it.
test("a reload 0, 50 or 100 ms after the next level is asked for comes back on that level", async () => {
  const runs = [0, 50, 100].map(async (delayMs) => {
    const context = await browser.newContext(player);
    const page = await openPage(context, "?autoplay=1&seed=1");
    await waitForEvent(page, "e.event === 'level_won'", levelMs);
    await page.waitForFunction(() => window.gambitEvents.some((e) => e.event === "level_requested" && e.index === 1),
      null, { timeout: levelMs, polling: "raf" });
    if (delayMs) await page.waitForTimeout(delayMs);
    await page.reload();
    await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: loadMs });
    const requested = await waitForEvent(page, "e.event === 'level_requested'", loadMs);
    const faults = page.faults;
    await context.close();
    return { delayMs, index: requested.index, faults };
  });
  for (const run of await Promise.all(runs)) {
    assert.deepEqual(run, { delayMs: run.delayMs, index: 1, faults: [] });
  }
});

// Each row: the address's query and what the page must say (the value and what is allowed).
test("an address the game cannot start with says why on the page and what is allowed", async () => {
  const rows = [
    ["?level=999", "level 999: there are 30 levels (allowed: 1 to 30)"],
    ["?level=31", "level 31: there are 30 levels (allowed: 1 to 30)"],
    ["?level=-1", "bad value for level: -1 (allowed: a whole number, 1 or more, up to the number of levels)"],
    ["?level=abc", "bad value for level: abc (allowed: a whole number, 1 or more"],
    ["?level=2.5", "bad value for level: 2.5 (allowed: a whole number, 1 or more"],
    ["?seed=abc", "bad value for seed: abc (allowed: a whole number from 0 to 4294967295)"],
    ["?seed=-5", "bad value for seed: -5 (allowed: a whole number from 0 to 4294967295)"],
    ["?levels=0", "bad value for levels: 0 (allowed: a whole number, 1 or more)"],
    ["?autoplay=yes", "bad value for autoplay: yes (allowed: 1"],
    ["?scale=2", "bad value for scale: 2 (allowed: a number above 0, at most 1)"],
    ["?scale=0", "bad value for scale: 0 (allowed: a number above 0, at most 1)"],
    ["?fixedstep=2", "bad value for fixedstep: 2 (allowed: 1"],
    ["?edit=yes", "bad value for edit: yes (allowed: 1 (the level editor))"],
    ["?edit=1&level=0", "bad value for level: 0 (allowed with edit: a level number, 1 to 99)"],
  ];
  const context = await browser.newContext(player);
  for (const [query, message] of rows) {
    const page = await context.newPage();
    await page.goto(origin + query);
    const note = page.locator("#note");
    await note.waitFor({ state: "visible", timeout: loadMs });
    await page.waitForFunction((m) => document.getElementById("note").innerText.includes(m), message, { timeout: loadMs })
      .catch(() => {});
    const shown = await note.innerText();
    assert.ok(shown.startsWith("The game cannot start with this address:"), `${query}: ${shown}`);
    assert.ok(shown.includes(message), `${query}: ${shown}`);
    assert.equal(await page.locator("#bar").isVisible(), false, `${query}: the loading bar is gone`);
    await page.close();
  }
  await context.close();
});

test("the page loads compressed, counts its download to exactly the whole, and asks for nothing missing", async () => {
  const context = await browser.newContext(player);
  const missing = [], encodings = {};
  context.on("response", (response) => {
    if (response.status() >= 400) missing.push(`${response.status()} ${response.url()}`);
    const name = new URL(response.url()).pathname.replace(/^\//, "");
    encodings[name] = response.headers()["content-encoding"] || "none";
  });
  const page = await openPage(context, "");
  await page.waitForTimeout(1000);
  const shares = await page.evaluate(() => ({ last: window.gambitLoadShare, most: window.gambitLoadShareMost }));
  assert.deepEqual(shares, { last: 1, most: 1 }, "the bar ends full, never past it");
  assert.deepEqual(missing, []);
  // Chromium takes brotli, the smallest of the build's copies.
  for (const file of ["gambit-run.wasm", "gambit-run.js", "gambit-run.data"]) {
    assert.equal(encodings[file], "br", file);
  }
  const wasm = await page.evaluate(() => fetch("gambit-run.wasm", { method: "HEAD" }).then((r) => r.headers.get("content-type")));
  assert.equal(wasm, "application/wasm");
  assert.equal(await page.evaluate(() => Module.gambitAudio && Module.gambitAudio.kind), "worklet", "the audio plays through a worklet");
  assert.deepEqual(page.faults, []);
  await context.close();
});

test("the manifest is valid with the page's icons, and a second visit starts with the network off", async () => {
  const context = await browser.newContext(phone);
  const page = await openPage(context, "?seed=2");
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, [], "the browser's own reading of the manifest");
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, "standalone");
  assert.equal(data.orientation, "portrait");
  assert.match(data.theme_color, /^#[0-9a-f]{6}$/i);
  for (const icon of data.icons) {
    const bytes = Buffer.from(await page.evaluate((src) => fetch(src).then((r) => r.arrayBuffer())
      .then((b) => Array.from(new Uint8Array(b))), icon.src));
    const png = decodePng(bytes);
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  // The worker has kept the build: the same page, with another query, loads with no network.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => caches.keys().then((keys) => keys.length === 1), null, { timeout: loadMs });
  await context.setOffline(true);
  await page.goto(origin + "?seed=3");
  await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: loadMs });
  await waitForEvent(page, "e.event === 'level_loaded'", loadMs);
  assert.deepEqual(page.faults, []);
  await context.close();
});

// The download Save gives, with the file's text.
async function saveByDownload(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-level")]);
  return { name: download.suggestedFilename(), level: JSON.parse(fs.readFileSync(await download.path(), "utf8")) };
}

// What the desktop build's level check says of one level file, alone in a level set.
function validateAlone(name, level) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "gambit-edit-"));
  fs.writeFileSync(path.join(dir, "levels.json"), JSON.stringify({ levels: [name] }));
  fs.writeFileSync(path.join(dir, name), JSON.stringify(level));
  try {
    return execFileSync(nativeGame(), ["--validate-levels", "--level-dir", dir], { encoding: "utf8", stdio: "pipe" });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const shippedLevel = (n) => JSON.parse(fs.readFileSync(path.join(__dirname, `../../assets/levels/level_0${n}.json`), "utf8"));

test("?edit=1 opens a shipped level in the editor, takes files by picker and drop, and saves a valid download", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, acceptDownloads: true });
  const page = await openPage(context, "?edit=1&level=1");

  // An enemy placed by a click on the road in the middle of the first view.
  await page.keyboard.press("e");
  await page.mouse.click(270, 480);
  await page.waitForTimeout(300);
  const edited = await saveByDownload(page);
  assert.equal(edited.name, "level_01.json");
  assert.equal(edited.level.enemies.length, shippedLevel(1).enemies.length + 1, "the clicked enemy is not in the file");
  assert.deepEqual(edited.level.track, shippedLevel(1).track);
  validateAlone(edited.name, edited.level);

  // The file reaches the page by either way, as the user's own file under its own name.
  const hand = {
    picker: (name, text) => page.setInputFiles("#open-level", { name, mimeType: "application/json", buffer: Buffer.from(text) }),
    drop: (name, text) => page.evaluate(([n, t]) => {
      const files = new DataTransfer();
      files.items.add(new File([t], n, { type: "application/json" }));
      document.getElementById("canvas").dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
    }, [name, text]),
  };
  const cases = [
    { way: "picker", name: "mine.json", from: 2 },
    { way: "drop", name: "dropped.json", from: 3 },
  ];
  for (const { way, name, from } of cases) {
    await hand[way](name, JSON.stringify(shippedLevel(from)));
    await page.waitForTimeout(500);
    const saved = await saveByDownload(page);
    assert.equal(saved.name, name, way);
    assert.deepEqual(saved.level.track, shippedLevel(from).track, way);
    assert.equal(saved.level.enemies.length, shippedLevel(from).enemies.length, way);
  }

  // A file that is not a level leaves the one on show in the editor.
  await hand.drop("broken.json", "{ not a level");
  await page.waitForTimeout(500);
  assert.equal((await saveByDownload(page)).name, "dropped.json");
  assert.deepEqual(page.faults, []);
  await context.close();
});
