// The page around the game: the letterboxed canvas, fullscreen, message and
// end overlays, Web Audio, and the frame-time figures. The browser backend
// (platform/web/*.cpp) calls window.zozezPage and window.zozezAudio.
'use strict';

(function () {
  const kSceneWidth = 1024;
  const kSceneHeight = 768;
  const kStatsEvery = 30;    // frames between updates of the figures
  const kStatsWindow = 120;  // frames the averages are taken over

  const canvas = document.getElementById('scene');
  const context = canvas.getContext('2d', { alpha: false });

  // ---- Letterboxed scaling ----

  function layOut() {
    const scale = Math.min(window.innerWidth / kSceneWidth, window.innerHeight / kSceneHeight);
    const width = Math.floor(kSceneWidth * scale);
    const height = Math.floor(kSceneHeight * scale);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((window.innerWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((window.innerHeight - height) / 2) + 'px';
  }
  window.addEventListener('resize', layOut);
  document.addEventListener('fullscreenchange', layOut);
  layOut();

  const scalingButton = document.getElementById('scaling');
  scalingButton.addEventListener('click', () => {
    const sharp = canvas.classList.toggle('sharp');
    canvas.classList.toggle('smooth', !sharp);
    scalingButton.textContent = sharp ? 'Smooth scaling' : 'Sharp scaling';
    scalingButton.blur();
  });

  // ---- Fullscreen: the button, F11 and Alt+Enter ----

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.addEventListener('click', () => {
    toggleFullscreen();
    fullscreenButton.blur();
  });
  window.addEventListener('keydown', (event) => {
    const altEnter = event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter');
    if ((event.code === 'F11' || altEnter) && !event.repeat) {
      event.preventDefault();
      toggleFullscreen();
    }
  }, true);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- Overlays ----

  function showMessage(caption, text) {
    const overlay = document.getElementById('message');
    document.getElementById('message-caption').textContent = caption;
    document.getElementById('message-text').textContent = text;
    const ok = document.getElementById('message-ok');
    overlay.classList.add('shown');
    ok.focus();
    return new Promise((resolve) => {
      ok.addEventListener('click', () => {
        overlay.classList.remove('shown');
        canvas.focus();
        resolve();
      }, { once: true });
    });
  }

  function showEnded(status) {
    if (document.pointerLockElement) document.exitPointerLock();
    if (status !== 0) {
      document.getElementById('ended-text').textContent =
        'The game has ended after an error (status ' + status + ').';
    }
    document.getElementById('hint').textContent = '';
    document.getElementById('ended').classList.add('shown');
    window.zozezStats.ended = true;
    window.zozezStats.exitStatus = status;
  }
  document.getElementById('ended-again').addEventListener('click', () => location.reload());

  // ---- The frame on the canvas, and its figures ----

  const crosshair = { canvas: null, hotX: 0, hotY: 0 };
  const stats = {
    frames: 0, firstFrameAt: 0, frameMs: [], gameMs: [], canvasMs: [], intervalMs: [],
    lastShownAt: 0,
    ended: false, exitStatus: null, pointer: 'waiting', cursor: null,
  };
  window.zozezStats = stats;

  // The crosshair from the cursor file; without one, a plain cross. Returns
  // the rectangle it covers, which the scene is drawn over again once it moves.
  function drawCursor(cursor) {
    if (crosshair.canvas) {
      const left = cursor.x - crosshair.hotX, top = cursor.y - crosshair.hotY;
      context.drawImage(crosshair.canvas, left, top);
      return [left, top, crosshair.canvas.width, crosshair.canvas.height];
    }
    context.fillStyle = '#fff';
    context.fillRect(cursor.x - 8, cursor.y, 17, 1);
    context.fillRect(cursor.x, cursor.y - 8, 1, 17);
    return [cursor.x - 8, cursor.y - 8, 17, 17];
  }
  let cursorCovers = null;

  function average(values) {
    return values.length ? values.reduce((a, b) => a + b, 0) / values.length : 0;
  }

  function remember(list, value) {
    list.push(value);
    if (list.length > kStatsWindow) list.shift();
  }

  // frameStart: the loop's return from the browser before the frame; drawnAt:
  // the game's passes done and the scene converted, before the canvas took it.
  function countFrame(frameStart, drawnAt) {
    const now = performance.now();
    if (stats.frames === 0) stats.firstFrameAt = now;
    if (frameStart > 0) {
      remember(stats.frameMs, now - frameStart);
      remember(stats.gameMs, drawnAt - frameStart);
    }
    remember(stats.canvasMs, now - drawnAt);
    if (stats.lastShownAt > 0) remember(stats.intervalMs, now - stats.lastShownAt);
    stats.lastShownAt = now;
    stats.frames += 1;
    if (stats.frames % kStatsEvery === 0) {
      const interval = average(stats.intervalMs);
      document.getElementById('stats').textContent =
        'frame ' + average(stats.frameMs).toFixed(1) + ' ms · ' +
        (interval > 0 ? (1000 / interval).toFixed(0) : '–') + ' fps';
    }
  }

  window.zozezPage = {
    openCanvas() { return context !== null; },
    setCrosshair(bytes, width, height, hotX, hotY) {
      const picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      picture.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
      crosshair.canvas = picture;
      crosshair.hotX = hotX;
      crosshair.hotY = hotY;
    },
    // The scene's changed rectangles, and where the crosshair was, are drawn
    // from the kept scene; then the crosshair where it is now.
    showFrame(bytes, width, height, changed, cursor, frameStart, drawnAt) {
      const scene = new ImageData(bytes, width, height);
      const redrawn = cursorCovers ? changed.concat([cursorCovers]) : changed;
      for (const [x, y, w, h] of redrawn) context.putImageData(scene, 0, 0, x, y, w, h);
      cursorCovers = cursor ? drawCursor(cursor) : null;
      // Where the page draws the cursor, the system pointer would stand in the way.
      canvas.classList.toggle('pointer-free', cursor !== null);
      stats.cursor = cursor;
      countFrame(frameStart, drawnAt);
    },
    // A frame equal to the one on the canvas is counted, not drawn again.
    countUnchangedFrame(frameStart, drawnAt) { countFrame(frameStart, drawnAt); },
    sceneX(clientX) {
      const rect = canvas.getBoundingClientRect();
      return (clientX - rect.left) * kSceneWidth / rect.width;
    },
    sceneY(clientY) {
      const rect = canvas.getBoundingClientRect();
      return (clientY - rect.top) * kSceneHeight / rect.height;
    },
    scenePerCssPixel() { return kSceneWidth / canvas.getBoundingClientRect().width; },
    pointerModeChanged(mode) {
      stats.pointer = mode;
      document.getElementById('hint').textContent = mode === 'locked'
        ? 'Esc gives the mouse back.' : 'Click the picture to take the mouse.';
    },
    showMessage,
    showEnded,
    debugLines: [],
    debugOutput(text) {
      this.debugLines.push(text);
      console.log('zozez: ' + text.replace(/\n$/, ''));
    },
  };

  // ---- Sound: buffers need no context; the context starts on a gesture ----

  const audio = { context: null, buffers: new Map(), nextId: 1, opened: false };

  function startAudioOnGesture() {
    if (!audio.opened) return;
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      audio.context = new Context();
    }
    if (audio.context.state === 'suspended') audio.context.resume().catch(() => {});
  }
  for (const type of ['pointerdown', 'keydown']) {
    window.addEventListener(type, startAudioOnGesture, true);
  }

  window.zozezAudio = {
    open() {
      audio.opened = typeof window.AudioBuffer === 'function' &&
        typeof (window.AudioContext || window.webkitAudioContext) === 'function';
      return audio.opened;
    },
    close() {
      this.stopAll();
      if (audio.context) audio.context.close().catch(() => {});
      audio.context = null;
      audio.opened = false;
    },
    makeBuffer(planar, channels, frames, rate) {
      const buffer = new AudioBuffer({ numberOfChannels: channels, length: frames, sampleRate: rate });
      for (let c = 0; c < channels; ++c) {
        buffer.copyToChannel(planar.subarray(c * frames, (c + 1) * frames), c);
      }
      const id = audio.nextId++;
      audio.buffers.set(id, { buffer, sources: new Set() });
      return id;
    },
    freeBuffer(id) {
      const entry = audio.buffers.get(id);
      if (!entry) return;
      for (const source of entry.sources) source.stop();
      audio.buffers.delete(id);
    },
    play(id) {
      const entry = audio.buffers.get(id);
      if (!entry || !audio.context || audio.context.state !== 'running') return false;
      const source = audio.context.createBufferSource();
      source.buffer = entry.buffer;
      source.connect(audio.context.destination);
      source.onended = () => entry.sources.delete(source);
      entry.sources.add(source);
      source.start();
      return true;
    },
    stopAll() {
      for (const entry of audio.buffers.values()) {
        for (const source of entry.sources) source.stop();
        entry.sources.clear();
      }
    },
  };

  // Settings made before this script (a test's) are kept.
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
})();
