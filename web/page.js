// The page around the game: the start screen and its progress bar, browser storage for the data
// folder, sound after the first touch, the back button, saved photos offered for download or sharing,
// and the run of a play script when the play driver asks for one (window.tovisnaPlay).
(function () {
  "use strict";
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var start = document.getElementById("start");
  var notice = document.getElementById("notice");
  var play = window.tovisnaPlay || null;
  var dataDir = "/data";
  var stateDir = "/state";
  var page = (window.tovisnaPage = { frames: [], storage: "pending", photos: [], notices: [], exitCode: null });
  page.navigationStart = performance.timeOrigin;

  function progress(fraction) {
    fill.style.width = Math.max(2, Math.min(100, fraction * 100)).toFixed(1) + "%";
  }
  function say(text) {
    message.textContent = text;
  }
  var noticeTimer = 0;
  function tell(text, seconds, action) {
    page.notices.push(text);
    notice.textContent = text;
    if (action) {
      notice.appendChild(document.createTextNode(" "));
      notice.appendChild(action);
    }
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.style.display = "none"; }, (seconds || 5) * 1000);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    progress(0);
    say("This browser cannot run Tovisna: it has no WebAssembly. Please open the page in a current browser.");
    return;
  }
  if (!self.crossOriginIsolated) {
    // The game's threads need shared memory, which a browser gives only to an isolated page. A
    // server without the isolation headers gets them from our service worker after one reload.
    if ("serviceWorker" in navigator && window.isSecureContext && !sessionStorage.getItem("tovisnaIsolating")) {
      sessionStorage.setItem("tovisnaIsolating", "1");
      say("Preparing…");
      navigator.serviceWorker.register("tovisna-isolation.js").then(function (registration) {
        return navigator.serviceWorker.ready;
      }).then(function () { location.reload(); }, function () {
        say("This browser does not give the page the shared memory the game needs.");
      });
    } else {
      say("This browser does not give the page the shared memory the game needs.");
    }
    return;
  }
  sessionStorage.removeItem("tovisnaIsolating");

  // --- Browser storage behind the data folder -------------------------------------------------
  var storageTold = false;
  function storageRefused(why) {
    page.storage = "refused";
    if (!storageTold) {
      storageTold = true;
      console.warn("tovisna: browser storage refused: " + why);
      tell("This browser does not keep saves here: you can play, but your progress will not be kept.", 8);
    }
  }
  var syncing = false;
  var syncAgain = false;
  var lastSignature = "";
  var flushWaiters = [];
  function flush(done) {
    if (done) flushWaiters.push(done);
    if (page.storage === "refused") {
      flushWaiters.splice(0).forEach(function (f) { f(); });
      return;
    }
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    lastSignature = signature();
    var waiting = flushWaiters.splice(0);
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) storageRefused(String(error));
      else page.flushes = (page.flushes || 0) + 1;
      waiting.forEach(function (f) { f(); });
      if (syncAgain) {
        syncAgain = false;
        flush();
      }
    });
  }
  // What the data folder holds, cheaply: every file's path, size and change time.
  function signature() {
    var FS = Module.FS;
    var parts = [];
    (function walk(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === "." || name === "..") return;
        var full = path + "/" + name;
        var stat;
        try { stat = FS.stat(full); } catch (e) { return; }
        if (FS.isDir(stat.mode)) walk(full);
        else parts.push(full + ":" + stat.size + ":" + stat.mtime.getTime());
      });
    })(dataDir);
    return parts.join("|");
  }
  var knownFiles = null;
  function watchData() {
    var now = signature();
    if (now !== lastSignature) {
      offerNewPhotos(now);
      flush();
    }
  }

  // --- Saved photos -----------------------------------------------------------------------------
  function filesOf(sig) {
    var files = {};
    sig.split("|").forEach(function (part) {
      if (part) files[part.slice(0, part.indexOf(":"))] = true;
    });
    return files;
  }
  function offerNewPhotos(sig) {
    var files = filesOf(sig);
    if (knownFiles === null) {
      knownFiles = files;
      return;
    }
    Object.keys(files).forEach(function (path) {
      if (knownFiles[path] || !/\.png$/i.test(path) || /promo|cache|captures/i.test(path)) return;
      knownFiles[path] = true;
      offerFile(path, "Photo saved.");
    });
  }
  // Offers a file of the game's storage to the player: the browser's share where it takes files,
  // else a download link. False when the file cannot be read.
  function offerFile(path, text) {
    var bytes;
    try { bytes = Module.FS.readFile(path); } catch (e) { return false; }
    var name = path.slice(path.lastIndexOf("/") + 1);
    var type = /\.png$/i.test(name) ? "image/png" : "application/octet-stream";
    var file = new Blob([bytes], { type: type });
    page.photos.push({ path: path, size: bytes.length });
    var action = document.createElement("a");
    action.href = URL.createObjectURL(file);
    action.download = name;
    action.textContent = "Download";
    action.style.color = "#ffe27d";
    var shared = typeof File === "function" ? new File([file], name, { type: type }) : null;
    if (shared && navigator.canShare && navigator.canShare({ files: [shared] })) {
      action.textContent = "Share";
      action.removeAttribute("download");
      action.href = "#";
      action.onclick = function (event) {
        event.preventDefault();
        navigator.share({ files: [shared], title: "Tovisna" }).catch(function () {});
      };
    }
    tell(text || name, 8, action);
    return true;
  }
  page.offerFile = function (path) { return offerFile(path); };

  // --- Sound, back button, visibility -----------------------------------------------------------
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") {
      sdl.audioContext.resume();
    }
  }
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
  function sendBackKey() {
    ["keydown", "keyup"].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true }));
    });
  }
  page.back = sendBackKey;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flush();
  });
  window.addEventListener("pagehide", function () { flush(); });

  // --- The game's state, for the live driver -----------------------------------------------------
  // The game writes its state (scene, objects with their screen rectangles, settings, log) between
  // two frames once it is raised SIGUSR1; the objects named in `asks` are told where a finger would
  // tap them. Resolves with the state's JSON text.
  var statesAsked = 0;
  var sigusr1 = 10;
  page.state = function (asks) {
    var FS = Module.FS;
    try { FS.mkdir(stateDir); } catch (e) {}
    FS.writeFile(stateDir + "/ask", (asks || []).map(function (path) { return path + "\n"; }).join(""));
    var file = stateDir + "/state-" + (++statesAsked) + ".json";
    Module._raise(sigusr1);
    return new Promise(function (resolve, reject) {
      (function look() {
        var text = null;
        try { text = FS.readFile(file, { encoding: "utf8" }); } catch (e) {}
        if (text !== null) {
          FS.unlink(file);
          resolve(text);
        } else if (page.exitCode !== null) {
          reject(new Error("the game ended (exit " + page.exitCode + ")"));
        } else {
          requestAnimationFrame(look);
        }
      })();
    });
  };

  // --- The game ---------------------------------------------------------------------------------
  function finished(code, why) {
    if (page.exitCode !== null) return;
    page.exitCode = code;
    if (why) console.error("tovisna: " + why);
    // The data folder goes to browser storage before the run counts as over.
    flush(function () { page.done = true; });
  }
  page.outputs = function () {
    var FS = Module.FS;
    var found = [];
    (function walk(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === "." || name === "..") return;
        var full = path + "/" + name;
        var stat = FS.stat(full);
        if (FS.isDir(stat.mode)) return walk(full);
        var bytes = FS.readFile(full);
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000) {
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        found.push({ name: full.slice("/out/".length), base64: btoa(text) });
      });
    })("/out");
    return found;
  };

  var args = ["--data-dir", dataDir];
  // The measuring tool asks for the game's own frame log.
  if (window.tovisnaFrameLog) args.push("--frame-log", "/frames.csv");
  // The live driver (tools/web/live.mjs) plays the game with real touches and reads its state.
  var watched = window.tovisnaWatch || null;
  if (watched) {
    args.push("--test-state", stateDir);
    if (watched.fresh) args.push("--fresh");
  }
  if (play) {
    args = ["--script", play.name, "--data-dir", dataDir, "--output-dir", "/out"].concat(play.args || []);
  }
  var dataShare = 0.8;
  var Module = (window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) {
      var counts = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (counts) progress(0.1 + dataShare * Number(counts[1]) / Number(counts[3]));
    },
    monitorRunDependencies: function (left) {
      if (left === 0) progress(0.95);
    },
    preRun: [function () {
      var FS = Module.FS;
      // Rasters kept between runs would only fill memory here: the page's files live in the heap.
      Module.ENV.TOVISNA_CACHE_DIR = "";
      FS.mkdir(dataDir);
      if (play) {
        FS.mkdir("/play");
        FS.mkdir("/out");
        // The script lies at the path it was given by, so the game names it as the desktop build does.
        var folder = play.name.slice(0, play.name.lastIndexOf("/"));
        if (folder) FS.mkdirTree(folder);
        FS.writeFile(play.name, play.script);
        (play.files || []).forEach(function (file) { FS.writeFile(file.path, file.text); });
      }
      try {
        FS.mount(Module.IDBFS, {}, dataDir);
      } catch (e) {
        storageRefused(String(e));
        return;
      }
      Module.addRunDependency("browser storage");
      var timer = setTimeout(function () { storageRefused("no answer"); Module.removeRunDependency("browser storage"); }, 10000);
      FS.syncfs(true, function (error) {
        clearTimeout(timer);
        if (page.storage === "pending") {
          if (error) storageRefused(String(error));
          else page.storage = "kept";
          Module.removeRunDependency("browser storage");
        }
      });
    }],
    onRuntimeInitialized: function () {
      progress(1);
      lastSignature = signature();
      offerNewPhotos(lastSignature);
      setTimeout(function () {
        if (!play) {
          // The browser's back button is the device's back key: keep one entry to go back from.
          history.pushState({ tovisna: true }, "");
          window.addEventListener("popstate", function () {
            history.pushState({ tovisna: true }, "");
            sendBackKey();
          });
          setInterval(watchData, 200);
          requestAnimationFrame(function () {
            requestAnimationFrame(function () { start.style.display = "none"; });
          });
        } else {
          start.style.display = "none";
        }
        page.started = true;
        try {
          Module.callMain(args);
        } catch (e) {
          if (e !== "unwind") finished(1, String(e));
        }
      }, 0);
    },
    onExit: function (code) { finished(code); },
    onAbort: function (what) { finished(1, "aborted: " + what); }
  });
  progress(0.05);
  say("Loading…");
  var script = document.createElement("script");
  script.src = "index.js";
  script.async = true;
  script.onerror = function () { say("The game could not be loaded. Please reload the page."); };
  document.body.appendChild(script);
  // The first frame of the page's splash is on screen once this runs.
  requestAnimationFrame(function () { page.firstSplashFrame = performance.now(); });
})();
