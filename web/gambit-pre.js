// Runs inside the module before gambit-run's main: the page's query string becomes its command
// line, and its data folder is kept in the browser's IndexedDB.
(function () {
  var query = new URLSearchParams(window.location.search);
  var args = ["--data-dir", "/data"];
  // The page's own parameters and what each takes; the game's are checked by its command line.
  var switches = {
    autoplay: { allowed: "1 (the built-in player steers)", valid: function (v) { return v === "1"; } },
    // Steps the game a fixed 1/60 s each frame whatever the real time, so that a run in the page
    // is the same run as a headless one; for tests.
    fixedstep: { allowed: "1 (1/60 s of game time a frame)", valid: function (v) { return v === "1"; } },
    // ?scale=S draws that share of the screen's pixels on each side, for comparing pictures and
    // frame rates; without it the game chooses what the device can afford.
    // ?edit=1 opens the level editor on a shipped level (?level=N, the first unless told).
    edit: { allowed: "1 (the level editor)", valid: function (v) { return v === "1"; } },
    scale: {
      allowed: "a number above 0, at most 1",
      valid: function (v) { return /^\d*\.?\d+$/.test(v) && Number(v) > 0 && Number(v) <= 1; }
    }
  };
  var problems = [];
  Object.keys(switches).forEach(function (name) {
    var value = query.get(name);
    if (value !== null && !switches[name].valid(value)) {
      problems.push("bad value for " + name + ": " + value + " (allowed: " + switches[name].allowed + ")");
    }
  });
  var editing = query.get("edit") === "1";
  var editLevel = query.get("level") === null ? "1" : query.get("level");
  if (editing && !/^[1-9]\d?$/.test(editLevel)) {
    problems.push("bad value for level: " + editLevel + " (allowed with edit: a level number, 1 to 99)");
  }
  if (problems.length) {
    Module["noInitialRun"] = true;
    Module["gambitRefuse"](problems);
  }
  if (query.get("autoplay") === "1") {
    args.push("--autoplay");
  }
  Module["gambitFixedStep"] = query.get("fixedstep") === "1";
  if (query.get("scale") !== null) {
    Module["gambitFixedScale"] = Number(query.get("scale"));
  }
  // The game's refusals name its flags; the page names them as its address does.
  var flags = [["levels", "--levels"], ["seed", "--seed"], ["level", "--level"]];
  flags.forEach(function (pair) {
    var value = query.get(pair[0]);
    if (value !== null) {
      args.push(pair[1], value);
    }
  });
  // The editor takes the shipped file itself; saving it hands the page a download.
  Module["arguments"] = editing
    ? ["--data-dir", "/data", "--edit", "/assets/levels/level_" + ("0" + editLevel).slice(-2) + ".json"]
    : args;
  Module["gambitQueryName"] = function (text) {
    return flags.reduce(function (named, pair) {
      return named.split(pair[1] + " ").join(pair[0] + " ").split(pair[1] + ":").join(pair[0] + ":");
    }, text);
  };

  // The saved settings are read back from IndexedDB before main starts.
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("gambit-data");
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn("gambit: the saved data could not be read: " + error);
      }
      removeRunDependency("gambit-data");
    });
  });

  // Copies the data folder to IndexedDB; a call while one is under way runs again after it,
  // so the last write always gets there. gambitSaving() tells whether a copy is still owed.
  var copying = false;
  var again = false;
  Module["gambitSaving"] = function () {
    return copying || again;
  };
  Module["gambitPersist"] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.warn("gambit: saving to IndexedDB failed: " + error);
      }
      if (again) {
        again = false;
        Module["gambitPersist"]();
      }
    });
  };
})();
