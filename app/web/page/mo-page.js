// The page around the game: canvas size, input, page life, the loading view, the console lines
// and the small test hook. The game's own logic is all in the WebAssembly module.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const statusText = document.getElementById("status");
  const barFill = document.getElementById("bar-fill");
  const failure = document.getElementById("failure");
  const probe = document.getElementById("safe-probe");

  // The services' lines and the game's log, kept for tests and for a look in the page; bounded so
  // a long session does not grow without end.
  const kLogLimit = 500;
  const log = [];
  function keep(entry) {
    log.push(entry);
    if (log.length > kLogLimit) log.splice(0, log.length - kLogLimit);
  }

  let started = false;
  let failed = false;
  let firstFrameAt = null;
  let replayReport = null;

  function fail(message) {
    if (failed) return;
    failed = true;
    loading.style.display = "none";
    failure.textContent = message;
    failure.style.display = "flex";
    console.error("monster-outpost: " + message);
  }

  const api = {
    log: log,
    serviceLine(text) {
      console.log(text);
      try { keep({ kind: "service", entry: JSON.parse(text) }); } catch (e) { keep({ kind: "service", text: text }); }
    },
    logLine(level, text) {
      // Levels: 0 debug, 1 info, 2 warning, 3 error.
      (level >= 3 ? console.error : level === 2 ? console.warn : console.info)(text);
      keep({ kind: "log", level: level, text: text });
    },
    fail: fail,
    firstFrame() {
      firstFrameAt = performance.now();
      loading.style.display = "none";
    },
    // The test hook: the `--report` snapshot of the headless runner, as an object.
    report() {
      if (!started) return null;
      return JSON.parse(Module.UTF8ToString(Module._mo_web_report()));
    },
    firstFrameTime() { return firstFrameAt; },
    // A replay (`?frames=N`) has run its frames and quit: its report, as `--report` writes it,
    // also printed on the console as one line starting "monster-outpost replay report: ".
    replayDone(text) {
      replayReport = JSON.parse(text);
      console.log("monster-outpost replay report: " + JSON.stringify(replayReport));
    },
    // The replay's report once it has ended, else null.
    replayReport() { return replayReport; },
    // The game's mean frame cost in milliseconds so far, drawing left out.
    meanTickMs() { return started ? Module._mo_web_mean_tick_ms() : 0; },
    // The frames run and the milliseconds spent in them (drawing left out) so far: two readings
    // give the mean cost of the frames between them, past a warm-up.
    tickTotals() {
      return started ? { frames: Module._mo_web_frames(), ms: Module._mo_web_tick_ms_total() }
                     : { frames: 0, ms: 0 };
    },
    // Runs that many game frames back to back without drawing and gives their mean cost in
    // milliseconds, as the headless runner's --frame-cost measures it.
    runFrames(frames) { return started ? Module._mo_web_run_frames(frames) : 0; },
    started() { return started; },
    failed() { return failed; },
    // The sound's Web Audio context: "none", "suspended" (until the first touch), "running" or
    // "closed".
    audioState() {
      if (!started) return "none";
      return ["none", "suspended", "running", "closed"][Module._mo_web_audio_state()] || "none";
    },
  };
  window.MonsterOutpost = api;

  // A download that fails on the way (the module's fetches reject without telling it) or a fault
  // after the start: a message instead of a frozen loading view or a still picture.
  function unexpected(what) {
    fail(started ? "The game stopped: " + what
                 : "The game could not be downloaded (" + what + "). Check the connection and reload.");
  }
  window.addEventListener("unhandledrejection", (e) => unexpected(String((e.reason && e.reason.message) || e.reason)));
  window.addEventListener("error", (e) => unexpected(e.message || "an error"));

  // Without WebGL2 there is nothing to draw with: say so instead of showing a blank page.
  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("This browser cannot draw the game: it has no WebGL2.");
    return;
  }

  function insets() {
    const style = getComputedStyle(probe);
    return [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map((v) => parseFloat(v) || 0);
  }

  function resize() {
    if (!started) return;
    const ratio = window.devicePixelRatio || 1;
    const rect = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const [l, t, r, b] = insets().map((v) => Math.round(v * ratio));
    Module._mo_web_resize(width, height, l, t, r, b);
  }

  // Device pixels from the canvas's bottom-left corner, as the game counts them.
  function point(clientX, clientY) {
    const rect = canvas.getBoundingClientRect();
    const ratio = canvas.width / Math.max(1, rect.width);
    return [(clientX - rect.left) * ratio, canvas.height - (clientY - rect.top) * ratio];
  }
  function pointer(kind, clientX, clientY) {
    if (!started) return;
    const [x, y] = point(clientX, clientY);
    Module._mo_web_pointer(kind, x, y);
  }

  // Touch: the first finger on the glass is the game's; the others are ignored until it lifts.
  let finger = null;
  function findTouch(list) {
    for (let i = 0; i < list.length; ++i) if (list[i].identifier === finger) return list[i];
    return null;
  }
  canvas.addEventListener("touchstart", (e) => {
    e.preventDefault();
    if (finger !== null) return;
    const t = e.changedTouches[0];
    finger = t.identifier;
    pointer(0, t.clientX, t.clientY);
  }, { passive: false });
  canvas.addEventListener("touchmove", (e) => {
    e.preventDefault();
    const t = finger === null ? null : findTouch(e.changedTouches);
    if (t) pointer(1, t.clientX, t.clientY);
  }, { passive: false });
  function touchEnd(e) {
    e.preventDefault();
    const t = finger === null ? null : findTouch(e.changedTouches);
    if (!t) return;
    finger = null;
    pointer(2, t.clientX, t.clientY);
  }
  canvas.addEventListener("touchend", touchEnd, { passive: false });
  canvas.addEventListener("touchcancel", touchEnd, { passive: false });

  // The mouse (left button) is a finger too, while no real finger is down.
  let mouseDown = false;
  canvas.addEventListener("mousedown", (e) => {
    if (e.button !== 0 || finger !== null) return;
    mouseDown = true;
    pointer(0, e.clientX, e.clientY);
  });
  window.addEventListener("mousemove", (e) => { if (finger === null) pointer(1, e.clientX, e.clientY); });
  window.addEventListener("mouseup", (e) => {
    if (e.button !== 0 || !mouseDown) return;
    mouseDown = false;
    pointer(2, e.clientX, e.clientY);
  });

  // Keys by the names the game's input scripts use.
  function keyName(e) {
    const c = e.code || "";
    if (/^Key[A-Z]$/.test(c)) return c.slice(3);
    if (/^(Digit|Numpad)[0-9]$/.test(c)) return c.slice(-1);
    const named = { ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
                    Space: "Space", Enter: "Enter", NumpadEnter: "Enter", Escape: "Escape" };
    return named[c] || null;
  }
  function key(e, down) {
    if (!started || e.ctrlKey || e.metaKey || e.altKey) return;
    const name = keyName(e);
    if (!name) return;
    e.preventDefault();
    if (down && e.repeat) return;
    const size = Module.lengthBytesUTF8(name) + 1;
    const text = Module._malloc(size);
    Module.stringToUTF8(name, text, size);
    Module._mo_web_key(text, down ? 1 : 0);
    Module._free(text);
  }
  window.addEventListener("keydown", (e) => key(e, true));
  window.addEventListener("keyup", (e) => key(e, false));

  // A browser lets sound start only inside the player's own touch, click or key: each of them
  // tries, until the sound runs.
  const gestures = ["touchend", "pointerup", "mousedown", "keydown", "click"];
  function startSound() {
    if (!started) return;
    Module._mo_web_audio_resume();
    if (Module._mo_web_audio_state() === 2)
      for (const g of gestures) window.removeEventListener(g, startSound, true);
  }
  for (const g of gestures) window.addEventListener(g, startSound, true);

  // Life of the page: hidden pauses (and saves), shown resumes; leaving saves.
  document.addEventListener("visibilitychange", () => {
    if (started) Module._mo_web_visibility(document.visibilityState === "hidden" ? 1 : 0);
  });
  window.addEventListener("pagehide", () => { if (started) Module._mo_web_save(); });
  window.addEventListener("resize", resize);
  window.addEventListener("orientationchange", resize);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", resize);
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  document.addEventListener("dblclick", (e) => e.preventDefault());

  // Ask the browser to keep the saves when space runs short; a refusal changes nothing.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // `?scene=NAME` starts in another scene than the start screen (FightBench: the heaviest fight
  // of the benchmarks); only a plain name is passed on. `?seed=N&frames=N&script=TEXT` (each
  // optional) makes the run a replay of a headless one: the seed, a number of fixed 1/60 s
  // frames after which the game quits and hands over its report, and an input script's text;
  // the game checks the values and says what is wrong with one it cannot use.
  const query = new URLSearchParams(window.location.search);
  const scene = query.get("scene");
  const args = scene && /^[A-Za-z]{1,32}$/.test(scene) ? ["--scene", scene] : [];
  for (const name of ["seed", "frames"]) {
    if (query.has(name)) args.push("--" + name, query.get(name));
  }
  if (query.has("script")) args.push("--script-text", query.get("script"));
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) barFill.style.width = Math.min(100, (100 * parseFloat(m[1])) / parseFloat(m[2])).toFixed(0) + "%";
      if (text) statusText.textContent = text.replace(/\s*\(.*\)$/, "…");
    },
    onRuntimeInitialized() {
      started = true;
      barFill.style.width = "100%";
      statusText.textContent = "Starting…";
    },
    postRun() { resize(); },
    onAbort(what) { fail("The game stopped: " + what); },
    monitorRunDependencies() {},
  };
  // main runs right after onRuntimeInitialized; the first resize follows once the loop exists.
  const script = document.createElement("script");
  script.src = "monster-outpost.js";
  script.async = true;
  script.onerror = () => fail("The game could not be downloaded. Check the connection and reload.");
  document.body.appendChild(script);
})();
