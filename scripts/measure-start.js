// Measures how long the page takes to start on a slow phone network: the browser's own network
// throttled to GAMBIT_MBIT Mbit/s (2 unless told) each way with GAMBIT_LATENCY_MS ms (100) added
// to every request, the page served by scripts/serve-web as it serves a player (compressed), each
// start a first visit (nothing cached), GAMBIT_STARTS of them (5 unless told). Prints each
// start's time from navigation to the game's first frame and the bytes that crossed the network,
// then their medians with the machine's load.
// Usage: NODE_PATH=build/web-test/node_modules node scripts/measure-start.js
"use strict";
const os = require("node:os");
const { chromium } = require("playwright-core");
const { startServeWeb } = require("./serve-web-process.js");

const mbit = Number(process.env.GAMBIT_MBIT || 2);
const latencyMs = Number(process.env.GAMBIT_LATENCY_MS || 100);
const starts = Number(process.env.GAMBIT_STARTS || 5);

async function start(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: latencyMs,
    downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8,
  });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  await page.goto(origin, { waitUntil: "commit" });
  await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: 120000, polling: 50 });
  const firstFrameMs = await page.evaluate(() => window.gambitFirstFrameMs);
  await context.close();
  return { firstFrameMs, bytes };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const { child, origin } = await startServeWeb();
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  const loadBefore = os.loadavg()[0];
  const runs = [];
  try {
    for (let i = 0; i < starts; i++) {
      const run = await start(browser, origin);
      runs.push(run);
      console.log(`start ${i + 1}: first frame at ${run.firstFrameMs.toFixed(0)} ms, ${(run.bytes / 1024).toFixed(0)} KiB over the network`);
    }
  } finally {
    await browser.close();
    child.kill();
  }
  console.log(`${mbit} Mbit/s, ${latencyMs} ms latency, median of ${starts} first visits: ` +
              `${median(runs.map((r) => r.firstFrameMs)).toFixed(0)} ms to the first frame, ` +
              `${(median(runs.map((r) => r.bytes)) / 1024).toFixed(0)} KiB; load ${loadBefore.toFixed(1)} before, ${os.loadavg()[0].toFixed(1)} after`);
})().catch((error) => { console.error(error); process.exit(1); });
