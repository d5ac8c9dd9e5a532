// The browser side of the web wing: see WebBridge.hpp for what each function promises.
// Pictures and sounds are the preloaded asset files, decoded by the browser; nothing is
// fetched from anywhere but the page's own folder.
mergeInto(LibraryManager.library, {
  $webState: {
    ctx: null, images: [null], imageIds: {}, events: [], audio: null, groups: null, wantFullscreen: false,
    buffers: {}, voices: {}, nextVoice: 1,
    keyCode: function (e) {
      var c = e.code || '';
      if (c.length === 4 && c.substr(0, 3) === 'Key') return 97 + c.charCodeAt(3) - 65;
      if (c.length === 6 && c.substr(0, 5) === 'Digit') return 48 + c.charCodeAt(5) - 48;
      if (c.substr(0, 6) === 'Numpad' && c.length === 7) return 256 + c.charCodeAt(6) - 48;
      if (c.length >= 2 && c[0] === 'F' && +c.substr(1) >= 1 && +c.substr(1) <= 15) return 281 + (+c.substr(1));
      var named = { Space: 32, Enter: 13, NumpadEnter: 271, Escape: 27, Backspace: 8, Tab: 9, Delete: 127,
        ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, ShiftRight: 303, ShiftLeft: 304,
        ControlRight: 305, ControlLeft: 306, AltRight: 307, AltLeft: 308 };
      return named[c] || 0;
    },
    canvas: function () {
      if (!webState.ctx) {
        var canvas = Module['canvas'];
        webState.ctx = canvas.getContext('2d');
        var rect = function (e) {
          var r = canvas.getBoundingClientRect();
          return [Math.round((e.clientX - r.left) * canvas.width / r.width),
                  Math.round((e.clientY - r.top) * canvas.height / r.height)];
        };
        var held = {};
        var push = function (kind, e) {
          var p = rect(e);
          webState.events.push([kind, p[0], p[1], e.pointerType === 'mouse' ? 0 : (e.pointerId % 1000) + 1]);
        };
        canvas.addEventListener('pointerdown', function (e) {
          held[e.pointerId] = true;
          try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
          push(3, e); e.preventDefault();
          webState.resumeAudio();
          webState.applyFullscreen();
        });
        canvas.addEventListener('pointermove', function (e) { if (held[e.pointerId]) push(4, e); });
        var up = function (e) { if (held[e.pointerId]) { delete held[e.pointerId]; push(5, e); } };
        canvas.addEventListener('pointerup', up);
        canvas.addEventListener('pointercancel', up);
        canvas.style.touchAction = 'none';
        window.addEventListener('keydown', function (e) {
          webState.resumeAudio();
          if (e.code !== 'F11') webState.applyFullscreen();
          if (e.code === 'F11') { e.preventDefault(); if (!e.repeat) _web_toggle_fullscreen(); return; }
          var k = webState.keyCode(e);
          if (!k) return;
          e.preventDefault();  // arrows and Space must not scroll the page
          if (!e.repeat) webState.events.push([1, k, 0, 0]);
        });
        window.addEventListener('keyup', function (e) {
          var k = webState.keyCode(e);
          if (k) { e.preventDefault(); webState.events.push([2, k, 0, 0]); }
        });
        window.addEventListener('focus', function () { webState.events.push([6, 1, 0, 0]); });
        window.addEventListener('blur', function () { webState.events.push([6, 0, 0, 0]); });
        document.addEventListener('visibilitychange', function () {
          webState.events.push([7, document.hidden ? 1 : 0, 0, 0]);
          if (document.hidden) _web_page_leaving();
        });
        window.addEventListener('pagehide', function () { _web_page_leaving(); });
        // Leaving fullscreen by the browser's own means (Escape, F11) is the player's choice too:
        // the game reads the new state, and the next key must not bring fullscreen back.
        document.addEventListener('fullscreenchange', function () {
          if (!document.fullscreenElement) webState.wantFullscreen = false;
        });
      }
      return webState.ctx;
    },
    color: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // A picture multiplied by a colour (the canvas cannot tint while drawing): made once per
    // picture and colour, in an offscreen canvas of the picture's size.
    tinted: function (e, r, g, b) {
      if (r >= 0.999 && g >= 0.999 && b >= 0.999) return e.image;
      var key = Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
      e.tints = e.tints || {};
      var t = e.tints[key];
      if (t) return t;
      t = document.createElement('canvas');
      t.width = e.image.naturalWidth;
      t.height = e.image.naturalHeight;
      var c = t.getContext('2d');
      c.drawImage(e.image, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = 'rgb(' + key + ')';
      c.fillRect(0, 0, t.width, t.height);
      c.globalCompositeOperation = 'destination-in';  // the picture's own transparency again
      c.drawImage(e.image, 0, 0);
      e.tints[key] = t;
      return t;
    },
    // A page may enter fullscreen only on a player's gesture: a choice stored by an earlier visit,
    // or one the browser refused, is carried out at the next key or press.
    applyFullscreen: function () {
      var page = document.documentElement;
      if (webState.wantFullscreen && !document.fullscreenElement && page.requestFullscreen)
        page.requestFullscreen().catch(function () {});
    },
    resumeAudio: function () {
      if (webState.audio && webState.audio.state === 'suspended') webState.audio.resume();
    },
  },

  web_canvas_size__deps: ['$webState'],
  web_canvas_size: function (w, h) {
    var ctx = webState.canvas(), canvas = ctx.canvas;
    var ratio = window.devicePixelRatio || 1;
    var cw = Math.max(1, Math.round(canvas.clientWidth * ratio)), ch = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== cw || canvas.height !== ch) { canvas.width = cw; canvas.height = ch; }
    HEAP32[w >> 2] = canvas.width;
    HEAP32[h >> 2] = canvas.height;
  },

  web_clear__deps: ['$webState'],
  web_clear: function (r, g, b) {
    var ctx = webState.canvas();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  },

  web_image__deps: ['$webState'],
  web_image: function (pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (webState.imageIds[path] !== undefined) return webState.imageIds[path];
    var id = 0;
    try {
      var bytes = FS.readFile(path);
      var entry = { image: new Image(), ready: false, failed: false };
      entry.image.onload = function () { entry.ready = true; };
      entry.image.onerror = function () { entry.failed = true; console.warn('cannot decode ' + path); };
      entry.image.src = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      id = webState.images.length;
      webState.images.push(entry);
    } catch (err) {
      id = 0;
    }
    webState.imageIds[path] = id;
    return id;
  },

  web_image_size__deps: ['$webState'],
  web_image_size: function (id, w, h) {
    var e = webState.images[id];
    if (!e || !e.ready) return 0;
    HEAP32[w >> 2] = e.image.naturalWidth;
    HEAP32[h >> 2] = e.image.naturalHeight;
    return 1;
  },

  web_quad__deps: ['$webState'],
  web_quad: function (id, sx, sy, sw, sh, x0, y0, x1, y1, x3, y3, r, g, b, a) {
    var ctx = webState.canvas();
    ctx.setTransform(x1 - x0, y1 - y0, x3 - x0, y3 - y0, x0, y0);
    ctx.globalAlpha = a;
    var e = id > 0 ? webState.images[id] : null;
    if (e && e.ready) {
      var iw = e.image.naturalWidth, ih = e.image.naturalHeight;
      ctx.drawImage(webState.tinted(e, r, g, b), sx * iw, sy * ih, sw * iw, sh * ih, sx, sy, sw, sh);
    } else if (id === 0) {
      ctx.fillStyle = webState.color(r, g, b, 1);
      ctx.fillRect(sx, sy, sw, sh);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
  },

  web_tiles__deps: ['$webState'],
  web_tiles: function (id, data, count, r, g, b, a) {
    var e = webState.images[id];
    if (!e || !e.ready || count <= 0) return;
    var ctx = webState.canvas();
    var img = webState.tinted(e, r, g, b);
    ctx.globalAlpha = a;
    var f = data >> 2;
    for (var i = 0; i < count; ++i, f += 10) {
      var x0 = HEAPF32[f + 4], y0 = HEAPF32[f + 5];
      ctx.setTransform(HEAPF32[f + 6] - x0, HEAPF32[f + 7] - y0, HEAPF32[f + 8] - x0, HEAPF32[f + 9] - y0, x0, y0);
      ctx.drawImage(img, HEAPF32[f], HEAPF32[f + 1], HEAPF32[f + 2], HEAPF32[f + 3], 0, 0, 1, 1);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
  },

  web_polygon__deps: ['$webState'],
  web_polygon: function (xy, n, id, rx, ry, rw, rh, r, g, b, a) {
    var ctx = webState.canvas();
    if (n < 3) return;
    ctx.save();
    ctx.beginPath();
    for (var i = 0; i < n; ++i) {
      var x = HEAPF32[(xy >> 2) + 2 * i], y = HEAPF32[(xy >> 2) + 2 * i + 1];
      if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
    }
    ctx.closePath();
    ctx.globalAlpha = a;
    var e = id > 0 ? webState.images[id] : null;
    if (e && e.ready) {
      ctx.clip();
      ctx.drawImage(webState.tinted(e, r, g, b), rx, ry, rw, rh);
    } else if (id === 0) {
      ctx.fillStyle = webState.color(r, g, b, 1);
      ctx.fill();
    }
    ctx.restore();
  },

  web_ellipse__deps: ['$webState'],
  web_ellipse: function (cx, cy, rx, ry, degrees, r, g, b, a) {
    var ctx = webState.canvas();
    ctx.beginPath();
    ctx.ellipse(cx, cy, Math.abs(rx), Math.abs(ry), -degrees * Math.PI / 180, 0, 2 * Math.PI);
    ctx.fillStyle = webState.color(r, g, b, a);
    ctx.fill();
  },

  web_text__deps: ['$webState'],
  web_text: function (textPtr, fontPtr, size, x, y, w, h, column, row, r, g, b, a, rim, or, og, ob, oa) {
    var ctx = webState.canvas();
    var text = UTF8ToString(textPtr), font = UTF8ToString(fontPtr);
    ctx.font = Math.round(size) + "px '" + font + "', 'DejaVuSans', sans-serif";
    ctx.fillStyle = webState.color(r, g, b, a);
    ctx.textBaseline = 'top';
    ctx.textAlign = column === 0 ? 'left' : column === 1 ? 'center' : 'right';
    // Lines wrap at the rectangle's width, as the desktop's labels do.
    var lines = [];
    text.split('\n').forEach(function (para) {
      var words = para.split(' '), line = '';
      words.forEach(function (word) {
        var next = line ? line + ' ' + word : word;
        if (line && ctx.measureText(next).width > w) { lines.push(line); line = word; } else line = next;
      });
      lines.push(line);
    });
    var lineHeight = Math.round(size * 1.17);
    var total = lines.length * lineHeight;
    var top = row === 0 ? y : row === 1 ? y + (h - total) / 2 : y + h - total;
    var left = column === 0 ? x : column === 1 ? x + w / 2 : x + w;
    if (rim > 0 && oa > 0) {
      // The outline: a stroke twice the rim wide, half of it under the glyphs the fill then covers.
      ctx.strokeStyle = webState.color(or, og, ob, oa);
      ctx.lineWidth = 2 * rim;
      ctx.lineJoin = 'round';
      for (var k = 0; k < lines.length; ++k) ctx.strokeText(lines[k], Math.round(left), Math.round(top + k * lineHeight));
    }
    for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], Math.round(left), Math.round(top + i * lineHeight));
  },

  web_take_events__deps: ['$webState'],
  web_take_events: function (out, max) {
    webState.canvas();
    var n = Math.min(max, webState.events.length);
    for (var i = 0; i < n; ++i)
      for (var j = 0; j < 4; ++j) HEAP32[(out >> 2) + 4 * i + j] = webState.events[i][j];
    webState.events.splice(0, n);
    return n;
  },

  web_gamepad: function (x, y, buttons) {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
      var p = pads[i];
      if (!p || !p.connected) continue;
      HEAPF32[x >> 2] = p.axes.length > 0 ? p.axes[0] : 0;
      HEAPF32[y >> 2] = p.axes.length > 1 ? -p.axes[1] : 0;  // the game's y points up
      var mask = 0;
      for (var b = 0; b < p.buttons.length && b < 20; ++b) if (p.buttons[b].pressed) mask |= (1 << b);
      HEAPU32[buttons >> 2] = mask >>> 0;
      return 1;
    }
    return 0;
  },

  web_sound_play__deps: ['$webState'],
  web_sound_play: function (pathPtr, loop, gain) {
    var path = UTF8ToString(pathPtr);
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    if (!webState.audio) webState.audio = new Ctx();
    var audio = webState.audio;
    var id = webState.nextVoice++;
    var voice = { gain: audio.createGain(), source: null, playing: true, stopped: false, path: path, loop: !!loop };
    voice.gain.gain.value = gain;
    voice.gain.connect(audio.destination);
    webState.voices[id] = voice;
    var start = function (buffer) {
      if (voice.stopped) return;
      voice.source = audio.createBufferSource();
      voice.source.buffer = buffer;
      voice.source.loop = !!loop;
      voice.source.connect(voice.gain);
      voice.source.onended = function () { voice.playing = false; };
      voice.source.start();
    };
    var cached = webState.buffers[path];
    if (cached instanceof AudioBuffer) { start(cached); return id; }
    try {
      var bytes = FS.readFile(path);
      var pending = cached || audio.decodeAudioData(bytes.slice().buffer);
      webState.buffers[path] = pending;
      pending.then(function (buffer) { webState.buffers[path] = buffer; start(buffer); },
                   function () { voice.playing = false; });
    } catch (err) {
      delete webState.voices[id];
      return 0;
    }
    return id;
  },

  web_sound_gain__deps: ['$webState'],
  web_sound_gain: function (id, gain) {
    var v = webState.voices[id];
    if (v) v.gain.gain.value = gain;
  },

  web_sound_stop__deps: ['$webState'],
  web_sound_stop: function (id) {
    var v = webState.voices[id];
    if (!v) return;
    v.stopped = true;
    v.playing = false;
    if (v.source) try { v.source.stop(); } catch (err) {}
    v.gain.disconnect();
    delete webState.voices[id];
  },

  web_sound_playing__deps: ['$webState'],
  web_sound_playing: function (id) {
    var v = webState.voices[id];
    if (!v) return 0;
    if (!v.playing) { v.gain.disconnect(); delete webState.voices[id]; return 0; }
    return 1;
  },

  // localStorage throws when storage is disabled or full: both read as "not there".
  web_storage_get: function (keyPtr) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(keyPtr));
      if (v === null) return 0;
      var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
      stringToUTF8(v, p, n);
      return p;
    } catch (err) {
      return 0;
    }
  },
  web_storage_set: function (keyPtr, valuePtr) {
    try { window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr)); return 1; } catch (err) { return 0; }
  },
  web_storage_remove: function (keyPtr) {
    try { window.localStorage.removeItem(UTF8ToString(keyPtr)); return 1; } catch (err) { return 0; }
  },

  web_publish_frame__deps: ['$webState'],
  web_publish_frame: function (frame) {
    webState.canvas();  // the page's listeners are in place before the first frame is published
    var p = window.platformer = window.platformer || {};
    p.frame = frame;
    if (!p.state) p.state = function () { return JSON.parse(UTF8ToString(_web_state_text())); };
  },

  web_open_url: function (urlPtr) {
    try { return window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer') ? 1 : 1; } catch (err) { return 0; }
  },

  web_publish_stepping__deps: ['$webState'],
  web_publish_stepping: function () {
    var p = window.platformer = window.platformer || {};
    p.advance = function (n, draw) { return _web_advance(n, draw === false ? 0 : 1); };
    // The voices the page is playing, for tests: file, gain node value, loop, whether decoded and started.
    p.voices = function () {
      return Object.keys(webState.voices).map(function (id) {
        var v = webState.voices[id];
        return { path: v.path, gain: v.gain.gain.value, loop: v.loop, started: !!v.source,
                 context: webState.audio ? webState.audio.state : 'none' };
      });
    };
  },

  web_fullscreen: function () { return document.fullscreenElement ? 1 : 0; },

  web_set_fullscreen__deps: ['$webState'],
  web_set_fullscreen: function (on) {
    webState.wantFullscreen = !!on;
    if (on) webState.applyFullscreen();
    else if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  },

  web_toggle_fullscreen: function () {
    var page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen().catch(function () {});
  },
});
