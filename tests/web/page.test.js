// The browser build played in a real browser: Debian's chromium driven by playwright-core,
// the page served from this machine. Run by .ci/run after scripts/build-web:
//   NODE_PATH=<where playwright-core is> node --test tests/web/
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { decodePng } = require("./png.js");

const webDir = process.env.GAMBIT_WEB_DIR || path.join(__dirname, "../../build/web");
const chromiumPath = process.env.GAMBIT_CHROMIUM || "/usr/bin/chromium";
// A phone held upright: its viewport in CSS pixels, at twice the pixels on the glass.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The runs that play whole levels draw a quarter of the pixels: software WebGL on a small CI
// machine stays fast enough for the game to run in real time.
const player = { ...phone, deviceScaleFactor: 1 };
// Software WebGL is slow: a level takes as long as it takes there, within these bounds.
const levelMs = 180000;
const loadMs = 60000;

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
let server, origin, browser;

before(async () => {
  server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Content-Length": body.length });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    // As root there is no sandbox; WebGL runs on the CPU (SwiftShader), as on a machine with no GPU.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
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
  await drag(page, { x: 195, y: 600 }, { x: 300, y: 600 });
  await page.waitForTimeout(500);

  const shot = decodePng(await page.screenshot());
  const shares = colourShares(shot, { x: 0, y: 0, width: shot.width, height: shot.height });
  assert.ok(shares.road > 0.15, `the road covers ${shares.road}`);
  assert.ok(shares.red > 0.0005, `enemy red covers ${shares.red}`);
  assert.ok(shares.white > 0.005, `the player's white covers ${shares.white}`);
  assert.deepEqual(page.faults, []);
  await context.close();
});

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

test("a slow phone draws fewer pixels, never while a finger is down, and ?scale fixes the share", async () => {
  const context = await browser.newContext(phone);
  const fixed = await openPage(context, "?seed=3&scale=0.6");
  await fixed.waitForTimeout(2000);
  assert.deepEqual(await canvasSize(fixed), { ...drawnSize(0.6), scale: 0.6 });
  await fixed.close();

  const page = await openPage(context, "?seed=3");
  await waitForEvent(page, "e.event === 'level_loaded'", loadMs);
  await page.touchscreen.tap(195, 600);
  await waitForEvent(page, "e.event === 'gameplay_started'", loadMs);
  // A finger held down: however late the frames, the pixels it is measured in stay the same.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 195, y: 600, id: 1 }] });
  const held = await canvasSize(page);
  for (let sample = 0; sample < 12; sample++) {
    await page.waitForTimeout(250);
    assert.deepEqual(await canvasSize(page), held, `a quarter second ${sample + 1} into the hold`);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // What was judged before the hold comes to the screen, and nothing judged during it: at most
  // the two tenths of one late half second (a new judgement takes half a second of frames).
  await page.waitForTimeout(300);
  const lifted = await canvasSize(page);
  assert.ok(lifted.scale >= held.scale - 0.2 - 1e-6, `from ${held.scale} to ${lifted.scale} at once`);
  await page.waitForTimeout(2000);
  const after = await canvasSize(page);
  assert.ok(after.scale >= 0.5 && after.scale <= 1, `a share of ${after.scale}`);
  assert.deepEqual(after, { ...drawnSize(after.scale), scale: after.scale });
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

test("the built-in player wins level 1 with ?autoplay=1&levels=1", async () => {
  const context = await browser.newContext(player);
  const page = await openPage(context, "?autoplay=1&levels=1&seed=1");
  const won = await waitForEvent(page, "e.event === 'level_won' || e.event === 'level_lost'", levelMs);
  assert.equal(won.event, "level_won");
  assert.equal(won.index, 0);
  assert.deepEqual(page.faults, []);
  await context.close();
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

test("the saved level comes back after a reload", async () => {
  const context = await browser.newContext(player);
  const page = await openPage(context, "?autoplay=1&seed=1");
  await waitForEvent(page, "e.event === 'level_won'", levelMs);
  // The next level is saved as it is requested; each write of the file starts its copy to
  // IndexedDB at once, so once the file holds it and no copy is owed, IndexedDB holds it too.
  await waitForEvent(page, "e.event === 'level_requested' && e.index === 1", levelMs);
  await page.waitForFunction(() => {
    const file = "/data/settings.json";
    if (!Module.FS.analyzePath(file).exists) return false;
    const saved = JSON.parse(Module.FS.readFile(file, { encoding: "utf8" }));
    return saved.LevelIndex === 1 && !Module.gambitSaving();
  }, null, { timeout: loadMs, polling: 100 });
  await page.goto(origin);
  await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: loadMs });
  const requested = await waitForEvent(page, "e.event === 'level_requested'", loadMs);
  assert.equal(requested.index, 1);
  assert.deepEqual(page.faults, []);
  await context.close();
});
