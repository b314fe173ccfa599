// Measures the browser build against the desktop build on this machine, in one run:
// the gzip sizes of gambit-run.wasm and .js, the time from navigation to the first frame, and
// frames per second mid-run on level 3 with the built-in player, in headless chromium's software
// WebGL and in the desktop build's window (Mesa in Xvfb). The browser draws with each of two
// software drivers: Chromium's own SwiftShader (what a machine without a GPU gets) and Mesa's
// llvmpipe through ANGLE's GL back end, the driver the desktop window draws with, so that one
// pair compares like with like (GAMBIT_WEBGL=swiftshader or llvmpipe measures one of them;
// the renderer each page reports is printed). The browser at 540x960 drawing every
// pixel (?scale=1) and at a phone's viewport (390x844 at 3 pixels a CSS pixel) at the scale the
// game chooses for itself, the desktop build at 540x960; GAMBIT_ROUNDS rounds (3 unless told) of
// all three one after the other, each figure the median of the rounds, with the machine's load.
// The browser paces its frames as a phone's does, at most 60 a second, each waiting for the one
// before it to be shown. (Chromium's switches that lift the pacing let the page run ahead
// of the software rasteriser and then stall for seconds, so a few seconds' count says little.)
// Frames per second depend on what else the machine runs, so each side also reports the CPU time
// it spends per frame (the browser's every process, the desktop build's process), which a busy
// machine disturbs far less, and where the browser's went in the last round: the CPU time a frame
// of each of its threads, Chromium's and the driver's workers alike (a trace sees only Chromium's).
// GAMBIT_TRACE=FILE also records Chromium's trace of the last round's 540x960 sample of each
// driver into FILE with the driver's name before its extension, and prints the busy milliseconds
// a frame of each of the browser's traced threads and the slices that took most of the busiest.
// Usage: NODE_PATH=build/web-test/node_modules node scripts/measure-web.js
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const os = require("node:os");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const root = path.join(__dirname, "..");
const webDir = process.env.GAMBIT_WEB_DIR || path.join(root, "build/web");
const native = path.join(root, process.env.GAMBIT_NATIVE || "build/default/gambit-run");
const level = process.env.GAMBIT_LEVEL || "3";  // from 1, as --level counts
const sampleSeconds = 5;

function gzipKiB(file) {
  return (zlib.gzipSync(fs.readFileSync(path.join(webDir, file)), { level: 9 }).length / 1024).toFixed(0);
}

function serve() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir) || !fs.existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200).end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const ticksPerSecond = 100;  // USER_HZ on Linux

// User and system ticks of a /proc stat line, and the parent's pid.
function statOf(file) {
  const fields = fs.readFileSync(file, "utf8");
  const after = fields.slice(fields.lastIndexOf(")") + 2).split(" ");
  return { name: fields.slice(fields.indexOf("(") + 1, fields.lastIndexOf(")")), parent: Number(after[1]),
           ticks: Number(after[11]) + Number(after[12]) };
}

// A process and everything it started, with their ticks.
function processTree(rootPid) {
  const children = new Map(), ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = statOf(`/proc/${entry}/stat`);
    } catch {
      continue;  // ended meanwhile
    }
    if (!children.has(stat.parent)) children.set(stat.parent, []);
    children.get(stat.parent).push(Number(entry));
    ticks.set(Number(entry), stat.ticks);
  }
  const tree = [];
  const pending = [rootPid];
  while (pending.length) {
    const pid = pending.pop();
    tree.push({ pid, ticks: ticks.get(pid) || 0 });
    pending.push(...(children.get(pid) || []));
  }
  return tree;
}

// CPU seconds (user + system) of a process and everything it started.
function treeCpuSeconds(rootPid) {
  return processTree(rootPid).reduce((sum, { ticks }) => sum + ticks, 0) / ticksPerSecond;
}

// CPU seconds of every thread the browser runs, by process type and thread name, numbered
// threads of one kind together (SwiftShader's and llvmpipe's workers, the thread pools).
function browserThreadSeconds(rootPid) {
  const seconds = new Map();
  for (const { pid } of processTree(rootPid).filter(({ pid }) => pid !== rootPid)) {
    let type, tasks;
    try {
      type = (/--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, "utf8")) || [, "browser"])[1];
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        const stat = statOf(`/proc/${pid}/task/${task}/stat`);
        const key = `${type} / ${stat.name.replace(/(<\d+>|-?\d+)$/, "#")}`;
        seconds.set(key, (seconds.get(key) || 0) + stat.ticks / ticksPerSecond);
      } catch {
        continue;
      }
    }
  }
  return seconds;
}

// The busiest of the browser's threads between two readings, in CPU milliseconds a frame.
function printThreadShares(before, after, frames) {
  const shares = [...after].map(([key, seconds]) => [key, ((seconds - (before.get(key) || 0)) * 1000) / frames]);
  for (const [key, ms] of shares.sort((x, y) => y[1] - x[1]).filter(([, ms]) => ms >= 0.5)) {
    console.log(`  ${key}: ${ms.toFixed(1)} CPU-ms a frame`);
  }
}

const drivers = [
  { name: "swiftshader", args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] },
  { name: "llvmpipe", args: ["--use-angle=gl-egl", "--ignore-gpu-blocklist"] },
].filter((driver) => [driver.name, undefined].includes(process.env.GAMBIT_WEBGL));

// FILE.json becomes FILE-DRIVER.json.
function traceFileOf(driver) {
  const file = process.env.GAMBIT_TRACE;
  if (!file) return undefined;
  const extension = path.extname(file);
  return `${file.slice(0, file.length - extension.length)}-${driver.name}${extension}`;
}

const desk = { viewport: { width: 270, height: 480 }, deviceScaleFactor: 2 };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Each thread's busy time (the slices not inside another of its slices) and, under it, its
// slices by name, in milliseconds a frame.
function summariseTrace(file, frames) {
  const events = JSON.parse(fs.readFileSync(file, "utf8")).traceEvents;
  const names = new Map();
  for (const e of events) {
    if (e.ph === "M" && e.name === "thread_name") names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === "M" && e.name === "process_name") names.set(`${e.pid}`, e.args.name);
  }
  const threads = new Map();
  for (const e of events.filter((e) => e.ph === "X" && e.dur > 0).sort((a, b) => a.ts - b.ts)) {
    const key = `${e.pid}:${e.tid}`;
    if (!threads.has(key)) threads.set(key, { busy: 0, end: 0, slices: new Map() });
    const thread = threads.get(key);
    if (e.ts >= thread.end) {
      thread.busy += e.dur;
      thread.end = e.ts + e.dur;
    }
    thread.slices.set(e.name, (thread.slices.get(e.name) || 0) + e.dur);
  }
  const perFrame = (microseconds) => (microseconds / 1000 / frames).toFixed(1);
  const busiest = [...threads].sort((a, b) => b[1].busy - a[1].busy).slice(0, 4);
  for (const [key, thread] of busiest) {
    const where = `${names.get(key.split(":")[0]) || "?"} / ${names.get(key) || key}`;
    console.log(`  ${where}: ${perFrame(thread.busy)} ms busy a frame`);
    for (const [name, dur] of [...thread.slices].sort((a, b) => b[1] - a[1]).slice(0, 5)) {
      console.log(`    ${name}: ${perFrame(dur)} ms`);
    }
  }
}

// The WebGL renderer the page was given, as the driver names itself.
function webglRenderer() {
  const gl = document.createElement("canvas").getContext("webgl2");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "unknown";
}

async function browserRun(origin, driver, device, extraQuery, traceFile) {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", ...driver.args] });
  const page = await browser.newPage(device);
  await page.goto(`${origin}?autoplay=1&seed=1&level=${level}${extraQuery}`);
  await page.waitForFunction(() => window.gambitFirstFrameMs > 0, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.gambitFirstFrameMs);
  await page.waitForFunction(() => window.gambitEvents.some((e) => e.event === "gameplay_started"), null, { timeout: 60000 });
  await page.waitForTimeout(4000);  // into the run
  // The browser's processes are this one's children; this one's own share is taken out.
  const ownSeconds = () => { const u = process.cpuUsage(); return (u.user + u.system) / 1e6; };
  const cpuBefore = treeCpuSeconds(process.pid) - ownSeconds();
  const threadsBefore = browserThreadSeconds(process.pid);
  if (traceFile) await browser.startTracing(page, { path: traceFile, categories: ["toplevel", "gpu", "cc", "viz", "blink", "v8", "webaudio"] });
  const fps = await page.evaluate((seconds) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      frames++;
      if (now - start < seconds * 1000) requestAnimationFrame(tick);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(tick);
  }), sampleSeconds);
  const cpuMsPerFrame = ((treeCpuSeconds(process.pid) - ownSeconds() - cpuBefore) * 1000) / (fps * sampleSeconds);
  const threads = { before: threadsBefore, after: browserThreadSeconds(process.pid), frames: fps * sampleSeconds };
  if (traceFile) await browser.stopTracing();
  const scale = await page.evaluate(() => window.gambitRenderScale);
  const renderer = await page.evaluate(webglRenderer);
  await browser.close();
  return { firstFrameMs, fps, cpuMsPerFrame, scale, renderer, threads };
}

// Wall and CPU seconds of a run in the desktop build's 540x960 window (in a private Xvfb screen,
// with Mesa's rendering, paced as the window paces itself); the difference of two runs leaves
// the frames between them. The screen is a landscape one, where the window keeps the size it
// asks for: on a portrait screen it would take the whole display, as on a phone. It draws every
// pixel, as the browser's 540x960 page does with ?scale=1.
function nativeRun(frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "gambit-measure-"));
  const start = process.hrtime.bigint();
  // bash's `times` prints the CPU time of the children it ran: "0m1.234s 0m0.056s".
  const output = execFileSync("bash", ["-c", '"$@" > /dev/null 2>&1; times', "measure", "xvfb-run", "-a",
    "-s", "-screen 0 1920x1080x24", native, "--autoplay", "--render-scale", "1", "--seed", "1", "--level", level,
    "--frames", String(frames), "--data-dir", data, "--no-analytics"], { encoding: "utf8" });
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, { recursive: true, force: true });
  const [user, system] = output.trim().split("\n")[1].split(" ").map((t) => {
    const m = /(\d+)m([\d.]+)s/.exec(t);
    return Number(m[1]) * 60 + Number(m[2]);
  });
  return { wall, cpu: user + system };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const rounds = Number(process.env.GAMBIT_ROUNDS || 3);
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const early = 240, late = 240 + 60 * sampleSeconds;  // the same stretch of the run at 60 fps
  const results = [];
  const loadBefore = os.loadavg()[0];
  for (let round = 0; round < rounds; round++) {
    const last = round === rounds - 1;
    const browsers = {};
    for (const driver of drivers) {
      browsers[driver.name] = {
        full: await browserRun(origin, driver, desk, "&scale=1", last ? traceFileOf(driver) : undefined),
        chosen: await browserRun(origin, driver, phone, ""),
      };
    }
    // GAMBIT_NATIVE=none measures the browser build alone.
    let nativeFps = NaN, nativeCpuMs = NaN;
    if (process.env.GAMBIT_NATIVE !== "none") {
      const short = nativeRun(early), long = nativeRun(late);
      nativeFps = (late - early) / (long.wall - short.wall);
      nativeCpuMs = ((long.cpu - short.cpu) * 1000) / (late - early);
    }
    results.push({ browsers, nativeFps, nativeCpuMs });
    const each = drivers.map(({ name }) => `${name} 540x960 ${browsers[name].full.fps.toFixed(1)} fps, ` +
      `phone ${browsers[name].chosen.fps.toFixed(1)} fps (scale ${browsers[name].chosen.scale.toFixed(2)})`);
    console.log(`round ${round + 1}: ${each.join("; ")}; native ${nativeFps.toFixed(1)} fps`);
  }
  server.close();
  const m = (pick) => median(results.map(pick));
  console.log(`gambit-run.wasm gzip: ${gzipKiB("gambit-run.wasm")} KiB, gambit-run.js gzip: ${gzipKiB("gambit-run.js")} KiB, gambit-run.data gzip: ${gzipKiB("gambit-run.data")} KiB`);
  console.log(`level ${level} mid-run, medians of ${rounds} rounds, load ${loadBefore.toFixed(1)} before and ${os.loadavg()[0].toFixed(1)} after:`);
  for (const { name } of drivers) {
    const of = (r) => r.browsers[name];
    console.log(`browser with ${name}: ${results[0].browsers[name].full.renderer}`);
    console.log(`  navigation to first frame: ${m((r) => of(r).full.firstFrameMs).toFixed(0)} ms`);
    console.log(`  540x960 every pixel: ${m((r) => of(r).full.fps).toFixed(1)} fps, ${m((r) => of(r).full.cpuMsPerFrame).toFixed(1)} CPU-ms a frame`);
    console.log(`  390x844 x3 at the game's scale (${m((r) => of(r).chosen.scale).toFixed(2)} a side): ${m((r) => of(r).chosen.fps).toFixed(1)} fps, ${m((r) => of(r).chosen.cpuMsPerFrame).toFixed(1)} CPU-ms a frame`);
    console.log(`  540x960 against native: ${m((r) => of(r).full.fps / r.nativeFps).toFixed(2)}`);
  }
  console.log(`native window (Mesa llvmpipe, Xvfb) 540x960: ${m((r) => r.nativeFps).toFixed(1)} fps, ${m((r) => r.nativeCpuMs).toFixed(1)} CPU-ms a frame`);
  for (const { name } of drivers) {
    const { full, chosen } = results[results.length - 1].browsers[name];
    for (const [what, run] of [["540x960", full], ["390x844 x3", chosen]]) {
      console.log(`the browser's threads in the last ${what} sample with ${name}, all its processes:`);
      printThreadShares(run.threads.before, run.threads.after, run.threads.frames);
    }
  }
  for (const driver of drivers.filter(traceFileOf)) {
    console.log(`where the last 540x960 sample's frames went with ${driver.name} (${traceFileOf(driver)}):`);
    summariseTrace(traceFileOf(driver), results[results.length - 1].browsers[driver.name].full.fps * sampleSeconds);
  }
})().catch((error) => { console.error(error); process.exit(1); });
