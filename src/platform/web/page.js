// The page around the game: fits the stage into the viewport in either orientation, passes
// touches, the mouse and the keys to the game in stage coordinates, makes the browser's back
// the device's back key, follows the page's visibility, and starts the sound on the first
// touch (the browser allows it only then).
'use strict';
var STAGE_W = 800, STAGE_H = 480;
// The canvas holds at most this many device pixels per stage pixel: past it a frame costs
// more than it shows.
var MAX_SCALE = 2;
var canvas = document.getElementById('canvas');

var Module = {
  canvas: canvas,
  instantiateWasm: function(imports, receive) {
    // index.html began compiling the program while it downloads.
    qvProgram.then(function(m) {
      return WebAssembly.instantiate(m, imports).then(function(instance) { receive(instance, m); });
    }).catch(function(e) { console.error('the game could not start: ' + e); });
    return {};
  },
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  qvEnded: function() {
    var ended = document.getElementById('ended');
    ended.style.display = 'flex';
    ended.onclick = function() { location.reload(); };
  },
};

// The largest 5:3 place in the viewport, centred; the canvas's pixels follow the screen's.
function fit() {
  var vw = window.innerWidth, vh = window.innerHeight;
  var s = Math.min(vw / STAGE_W, vh / STAGE_H);
  var w = Math.round(STAGE_W * s), h = Math.round(STAGE_H * s);
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  canvas.style.left = Math.floor((vw - w) / 2) + 'px';
  canvas.style.top = Math.floor((vh - h) / 2) + 'px';
  var px = Math.min(s * (window.devicePixelRatio || 1), MAX_SCALE);
  var cw = Math.max(1, Math.round(STAGE_W * px)), ch = Math.max(1, Math.round(STAGE_H * px));
  if (canvas.width !== cw || canvas.height !== ch) { canvas.width = cw; canvas.height = ch; }
}
window.addEventListener('resize', fit);
window.addEventListener('orientationchange', fit);
fit();

function ready() { return typeof Module._qv_press === 'function' && Module.calledRun; }
function stagePoint(clientX, clientY) {
  var r = canvas.getBoundingClientRect();
  return [(clientX - r.left) * STAGE_W / r.width, (clientY - r.top) * STAGE_H / r.height];
}

// Touches: the first finger down is the pointer until it lifts; others are ignored.
var finger = null;
function touchOf(e) {
  for (var i = 0; i < e.changedTouches.length; i++)
    if (e.changedTouches[i].identifier === finger) return e.changedTouches[i];
  return null;
}
canvas.addEventListener('touchstart', function(e) {
  e.preventDefault();
  if (finger !== null || !ready()) return;
  var t = e.changedTouches[0];
  finger = t.identifier;
  var p = stagePoint(t.clientX, t.clientY);
  Module._qv_press(p[0], p[1]);
}, {passive: false});
canvas.addEventListener('touchmove', function(e) {
  e.preventDefault();
  var t = touchOf(e);
  if (!t || !ready()) return;
  var p = stagePoint(t.clientX, t.clientY);
  Module._qv_move(p[0], p[1]);
}, {passive: false});
function touchEnd(e) {
  e.preventDefault();
  resumeSound();
  var t = touchOf(e);
  if (!t) return;
  finger = null;
  if (!ready()) return;
  var p = stagePoint(t.clientX, t.clientY);
  Module._qv_release(p[0], p[1]);
}
canvas.addEventListener('touchend', touchEnd, {passive: false});
canvas.addEventListener('touchcancel', touchEnd, {passive: false});

// The mouse on a desktop, as the window takes it: the left button is the finger.
var mouseDown = false;
canvas.addEventListener('mousedown', function(e) {
  if (e.button !== 0 || !ready()) return;
  mouseDown = true;
  var p = stagePoint(e.clientX, e.clientY);
  Module._qv_press(p[0], p[1]);
});
window.addEventListener('mousemove', function(e) {
  if (!ready()) return;
  var p = stagePoint(e.clientX, e.clientY);
  Module._qv_move(p[0], p[1]);
});
window.addEventListener('mouseup', function(e) {
  if (e.button !== 0 || !mouseDown) return;
  mouseDown = false;
  resumeSound();
  var p = stagePoint(e.clientX, e.clientY);
  Module._qv_release(p[0], p[1]);
});

// Keys: Escape = back, F2 = menu, F3 = search, Space held = show the hotspots.
window.addEventListener('keydown', function(e) {
  if (!ready()) return;
  var k = {Escape: 0, F2: 1, F3: 2}[e.key];
  if (k !== undefined) { e.preventDefault(); if (!e.repeat) Module._qv_key(k); }
  else if (e.key === ' ') { e.preventDefault(); if (!e.repeat) Module._qv_hotspots(1); }
});
window.addEventListener('keyup', function(e) {
  if (e.key === ' ' && ready()) Module._qv_hotspots(0);
  resumeSound();
});

// The browser's back: the page keeps one entry of its own above the first, so that back
// stays on the page and reaches the game as the back key.
history.replaceState({quarvel: 'base'}, '');
history.pushState({quarvel: 'game'}, '');
window.addEventListener('popstate', function() {
  if (!ready()) return;
  history.pushState({quarvel: 'game'}, '');
  Module._qv_key(0);
});

// Sound: the browser lets it start only on a touch's end, a click or a key, and the page
// stops it while hidden.
var soundAllowed = false;
function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
function resumeSound() {
  soundAllowed = true;
  var a = audioContext();
  if (a && a.state === 'suspended' && !document.hidden) a.resume();
}
window.addEventListener('pointerup', resumeSound);
window.addEventListener('click', resumeSound);
document.addEventListener('visibilitychange', function() {
  var a = audioContext();
  if (a) {
    if (document.hidden) a.suspend();
    else if (soundAllowed) a.resume();
  }
  if (ready()) Module._qv_visible(document.hidden ? 0 : 1);
});
// Closing the tab: the game has saved after its last step; the back-grounding saves again.
window.addEventListener('pagehide', function() { if (ready()) Module._qv_visible(0); });
