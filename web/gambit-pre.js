// Runs inside the module before gambit-run's main: the page's query string becomes its command
// line, and its data folder is kept in the browser's IndexedDB.
(function () {
  var query = new URLSearchParams(window.location.search);
  var args = ["--data-dir", "/data"];
  if (query.get("autoplay") === "1") {
    args.push("--autoplay");
  }
  [["levels", "--levels"], ["seed", "--seed"], ["level", "--level"]].forEach(function (pair) {
    var value = query.get(pair[0]);
    if (value !== null) {
      args.push(pair[1], value);
    }
  });
  Module["arguments"] = args;
  // ?scale=S (0 < S <= 1) draws that share of the screen's pixels on each side, for comparing
  // pictures and frame rates; without it the game chooses what the device can afford.
  if (query.get("scale") !== null) {
    Module["gambitFixedScale"] = Number(query.get("scale"));
  }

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
