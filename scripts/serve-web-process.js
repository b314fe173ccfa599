// scripts/serve-web started as a child process on a free port, for the browser tests and the
// measuring scripts: resolves to the child and the address it serves.
"use strict";
const path = require("node:path");
const { spawn } = require("node:child_process");

function startServeWeb() {
  const child = spawn("python3", [path.join(__dirname, "serve-web"), "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let printed = "";
    child.stdout.on("data", (chunk) => {
      printed += chunk;
      const m = /http:\/\/[\d.]+:\d+\//.exec(printed);
      if (m) resolve({ child, origin: m[0] });
    });
    child.on("exit", (code) => reject(new Error(`serve-web ended with ${code}`)));
  });
}

module.exports = { startServeWeb };
