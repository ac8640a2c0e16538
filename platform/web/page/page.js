// The page around the game: the letterboxed canvas and the controls beside
// it, fullscreen, message and end overlays, Web Audio, the frame-time
// figures, loading the game's files and keeping them for offline visits.
// The browser backend (platform/web/*.cpp) calls window.zozezPage and
// window.zozezAudio.
'use strict';

(function () {
  // The page's address, read once: ?lang=, ?stats, ?webgl.
  const kAddress = new URLSearchParams(location.search);

  // ---- Language: ?lang=de|en, else the browser's list ----

  // index.html chose the language, said its own words in it and holds every
  // language's texts (from the game's tables, texts/); {} in a text stands
  // for a value.
  const { language, words, filled } = window.zozezSpeech;

  // Every text the page writes itself, in one place.
  const kTexts = {
    ...words,
    endedAfterError: (status) => filled(words.endedAfterError, status),
    frameFigures: (frameMs, perSecond) => filled(words.frameFigures, frameMs, perSecond),
    loadFailed: (reason) => filled(words.loadFailed, reason),
    noOfflineCopy: (reason) => filled(words.noOfflineCopy, reason),
  };

  const kSceneWidth = 1024;
  const kSceneHeight = 768;
  const kStatsEvery = 30;    // frames between updates of the figures
  const kStatsWindow = 120;  // frames the averages are taken over
  // The frame figures are a developer's: shown only with ?stats in the address.
  const kShowStats = kAddress.has('stats');

  const canvas = document.getElementById('scene');
  // WebGL where the browser has it on a GPU, else the 2D canvas (presenter.js);
  // the page's ?webgl=on or ?webgl=off decides instead.
  const presenter = window.zozezPresenters.open(canvas, kAddress.get('webgl') ?? 'auto');

  // ---- Layout: the scene letterboxed, the controls beside it ----

  const bar = document.getElementById('bar');
  // A touch screen is the main pointer: hints speak of fingers, not the mouse.
  const touchFirst = window.matchMedia('(pointer: coarse)').matches;
  // Below this share of a portrait screen's height, the scene is too small.
  const kSmallSceneShare = 0.5;

  // The page's real size: the visual viewport, where the browser has one
  // (a phone's innerWidth can be a desktop's width before the page is laid
  // out), as it is unzoomed: a reader's pinch zoom leaves the layout as it is.
  const kZoomRounding = 0.01;  // a zoomed width times its scale comes a hair short
  function viewportSize() {
    const viewport = window.visualViewport;
    if (viewport) {
      const unzoomed = (length) => Math.floor(length * viewport.scale + kZoomRounding);
      return { width: unzoomed(viewport.width), height: unzoomed(viewport.height) };
    }
    const root = document.documentElement;
    return { width: root.clientWidth, height: root.clientHeight };
  }

  function fitScene(width, height) {
    const scale = Math.min(width / kSceneWidth, height / kSceneHeight);
    return { width: Math.floor(kSceneWidth * scale), height: Math.floor(kSceneHeight * scale) };
  }

  // The scene centred in the viewport when the bar fits in the margin on its
  // side (right in landscape, below in portrait); else the scene shrinks so
  // that the bar has its room, and nothing ever lies over the scene.
  function placeScene(viewport, landscape, barRoom) {
    const across = landscape ? 'width' : 'height';
    let scene = fitScene(viewport.width, viewport.height);
    let area = { width: viewport.width, height: viewport.height };
    if ((viewport[across] - scene[across]) / 2 < barRoom) {
      area[across] -= barRoom;
      scene = fitScene(area.width, area.height);
    }
    return { ...scene, left: Math.floor((area.width - scene.width) / 2),
             top: Math.floor((area.height - scene.height) / 2) };
  }

  // The bar in the middle of the room beside (or below) the scene.
  function placeBar(viewport, landscape, scene) {
    if (landscape) {
      const right = scene.left + scene.width;
      bar.style.left = Math.floor(right + (viewport.width - right - bar.offsetWidth) / 2) + 'px';
      bar.style.top = Math.floor((viewport.height - bar.offsetHeight) / 2) + 'px';
    } else {
      const bottom = scene.top + scene.height;
      bar.style.left = Math.floor((viewport.width - bar.offsetWidth) / 2) + 'px';
      bar.style.top = Math.floor(bottom + (viewport.height - bottom - bar.offsetHeight) / 2) + 'px';
    }
  }

  function layOut() {
    const viewport = viewportSize();
    const landscape = viewport.width >= viewport.height;
    // A desktop's fullscreen has Escape and F11: the scene takes the whole screen.
    const barShown = touchFirst || !document.fullscreenElement;
    bar.classList.toggle('hidden', !barShown);
    bar.classList.toggle('beside', landscape);
    bar.classList.toggle('below', !landscape);
    bar.style.maxWidth = landscape ? '' : viewport.width + 'px';
    const barRoom = barShown ? (landscape ? bar.offsetWidth : bar.offsetHeight) : 0;
    const scene = placeScene(viewport, landscape, barRoom);
    canvas.style.width = scene.width + 'px';
    canvas.style.height = scene.height + 'px';
    canvas.style.left = scene.left + 'px';
    canvas.style.top = scene.top + 'px';
    const tiny = !landscape && scene.height < kSmallSceneShare * viewport.height;
    const turn = tiny ? kTexts.turnForLargerScene : '';
    const turnHint = document.getElementById('turn');
    if (turnHint.textContent !== turn) {
      turnHint.textContent = turn;
      return layOut();  // the bar's size changed with its text
    }
    if (barShown) placeBar(viewport, landscape, scene);
    document.body.classList.add('laid-out');
  }
  window.addEventListener('resize', layOut);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layOut);
  document.addEventListener('fullscreenchange', layOut);

  // The page's hint, for the device and for who holds the pointer.
  function pointerHint(mode) {
    if (mode === 'touch' || (touchFirst && mode !== 'locked')) return kTexts.fingersHint;
    if (mode === 'locked') return kTexts.lockedHint;
    if (mode === 'free') return '';
    return kTexts.clickToTakeMouseHint;
  }
  function showHint(mode) {
    document.getElementById('hint').textContent = pointerHint(mode);
    layOut();
  }
  showHint('waiting');

  const scalingButton = document.getElementById('scaling');
  scalingButton.addEventListener('click', () => {
    const sharp = canvas.classList.toggle('sharp');
    canvas.classList.toggle('smooth', !sharp);
    scalingButton.textContent = sharp ? kTexts.smooth : kTexts.sharp;
    scalingButton.title = sharp ? kTexts.scaleSmoothly : kTexts.scaleSharply;
    scalingButton.blur();
  });
  scalingButton.title = kTexts.scaleSmoothly;

  // The menu control gives the game an Escape, as the key does (back to the
  // main menu); the game reads the quick press as one.
  // It acts as the finger or button goes down (a browser may make no click
  // of a tap that follows a drag), and on Enter or Space (a click of no press).
  const menuButton = document.getElementById('menu');
  function giveEscape() {
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape' }));
    }
  }
  menuButton.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    giveEscape();
  });
  menuButton.addEventListener('click', (event) => {
    if (event.detail === 0) giveEscape();
    menuButton.blur();
  });

  // ---- Fullscreen: the button, F11 and Alt+Enter ----

  // A phone in fullscreen keeps to landscape where the browser allows it.
  function turnToLandscape() {
    if (touchFirst && screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('landscape').catch(() => {});
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().then(turnToLandscape).catch(() => {});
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
  // No long-press or right-click menu anywhere on the page.
  document.addEventListener('contextmenu', (event) => event.preventDefault());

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
      document.getElementById('ended-text').textContent = kTexts.endedAfterError(status);
    }
    document.getElementById('hint').textContent = '';
    document.getElementById('ended').classList.add('shown');
    window.zozezStats.ended = true;
    window.zozezStats.exitStatus = status;
  }
  document.getElementById('ended-again').addEventListener('click', () => location.reload());

  // ---- The frame on the canvas, and its figures ----

  const stats = {
    frames: 0, firstFrameAt: 0, frameMs: [], gameMs: [], canvasMs: [], intervalMs: [],
    lastShownAt: 0,
    ended: false, exitStatus: null, pointer: 'waiting', cursor: null,
    presenter: presenter ? presenter.kind : 'none',
  };
  window.zozezStats = stats;

  // The average of the last kStatsWindow values.
  function average(values) {
    const recent = values.slice(-kStatsWindow);
    return recent.length ? recent.reduce((a, b) => a + b, 0) / recent.length : 0;
  }

  // Trimmed to the last kStatsWindow only now and then: a frame counted
  // neither shifts the lists nor allocates.
  function remember(list, value) {
    list.push(value);
    if (list.length >= 2 * kStatsWindow) list.splice(0, list.length - kStatsWindow);
  }

  // frameStart: the loop's return from the browser before the frame; drawnAt:
  // the game's passes done and the scene converted, before the canvas took it
  // (now, for a frame the canvas did not take); beat: the display beat the
  // frame is shown on (requestAnimationFrame's time).
  function countFrame(frameStart, drawnAt, beat) {
    const now = performance.now();
    if (drawnAt === null) drawnAt = now;
    if (stats.frames === 0) {
      stats.firstFrameAt = now;
      document.getElementById('loading').classList.add('done');
      keepForOffline();
    }
    if (frameStart > 0) {
      remember(stats.frameMs, now - frameStart);
      remember(stats.gameMs, drawnAt - frameStart);
    }
    remember(stats.canvasMs, now - drawnAt);
    if (stats.lastShownAt > 0) remember(stats.intervalMs, beat - stats.lastShownAt);
    stats.lastShownAt = beat;
    stats.frames += 1;
    if (kShowStats && stats.frames % kStatsEvery === 0) {
      const interval = average(stats.intervalMs);
      document.getElementById('stats').textContent = kTexts.frameFigures(
        average(stats.frameMs).toFixed(1).replace('.', kTexts.decimalSeparator),
        interval > 0 ? (1000 / interval).toFixed(0) : '–');
    }
  }

  window.zozezPage = {
    language,
    // The pixels the canvas takes: 'rgb565' or 'rgba'; null without a canvas.
    openCanvas() { return presenter ? presenter.pixelFormat : null; },
    setCrosshair(bytes, width, height, hotX, hotY) {
      const picture = new Uint8ClampedArray(bytes.buffer);
      presenter.setCrosshair({ bytes: picture, width, height, hotX, hotY });
    },
    // frame: { pixels, width, height, rowPixels } in the presenter's format;
    // changed: the scene's changed rectangles, [x, y, width, height] each.
    showFrame(frame, changed, cursor, frameStart, drawnAt, beat) {
      presenter.show(frame, changed, cursor);
      // Where the page draws the cursor, the system pointer would stand in the way.
      canvas.classList.toggle('pointer-free', cursor !== null);
      stats.cursor = cursor;
      countFrame(frameStart, drawnAt, beat);
    },
    // A frame equal to the one on the canvas is counted, not drawn again.
    countUnchangedFrame(frameStart, beat) { countFrame(frameStart, null, beat); },
    // Calls back when the canvas lost its pixels: the next frame is sent whole.
    whenFrameLost(callback) { presenter.whenFrameLost(callback); },
    // The scene as shown, R, G, B, A bytes row by row (a screenshot's pixels).
    scenePixels(x, y, width, height) { return presenter.read(x, y, width, height); },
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
      showHint(mode);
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

  // ---- Offline: a service worker keeps the page's files (sw.js) ----

  // Registered once the game runs: the page has then fetched all it needs,
  // and a newer build's worker, waiting until then, may take over without
  // mixing files. Every visit asks the server for a newer worker (a quick
  // reload would not); one that takes over a page of a kept build is a new
  // version, offered with a button and never forced on the player in play.
  const kTakeOver = 'take-over';  // what sw.js waits for
  stats.offline = 'none';
  stats.update = 'none';
  const servedBy = 'serviceWorker' in navigator ? navigator.serviceWorker.controller : null;

  function offerNewVersion() {
    if (stats.update === 'offered') return;
    const button = document.getElementById('update');
    button.textContent = kTexts.newVersion;
    button.title = kTexts.newVersionTitle;
    button.hidden = false;
    stats.update = 'offered';
    layOut();
  }
  document.getElementById('update').addEventListener('click', () => location.reload());

  function letNewBuildTakeOver(registration) {
    if (registration.waiting && navigator.serviceWorker.controller) {
      registration.waiting.postMessage(kTakeOver);
    }
  }

  function watchForNewBuild(registration) {
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') letNewBuildTakeOver(registration);
      });
    });
    letNewBuildTakeOver(registration);
    // Without the network the kept build simply goes on.
    registration.update().catch(() => {});
  }

  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const offerIfNewer = () => {
      if (servedBy && navigator.serviceWorker.controller !== servedBy) offerNewVersion();
    };
    navigator.serviceWorker.addEventListener('controllerchange', offerIfNewer);
    offerIfNewer();  // another tab of this page may have let it take over already
    navigator.serviceWorker.register('sw.js')
      .then((registration) => {
        watchForNewBuild(registration);
        return navigator.serviceWorker.ready;
      })
      .then(() => { stats.offline = 'kept'; })
      .catch((error) => console.warn('zozez: ' + kTexts.noOfflineCopy(error.message)));
  }

  // ---- Loading: the game's files gzipped, unpacked by the browser ----

  // The game's script, its code and its packed data folder, in that order.
  const kGameFiles = ['zozez.js.gz', 'zozez.wasm.gz', 'zozez.data.gz'];
  // The data folder holds the German pictures; another language's come in a
  // pack of their own (a tar of GFX/<code>/), loaded only for that language.
  const kLanguagePacks = { en: 'zozez-en.data.gz' };
  const kFilesToLoad = kGameFiles.concat(kLanguagePacks[language] || []);
  const kGzipMagic = [0x1f, 0x8b];
  const loading = {
    total: new Map(), received: new Map(),
    // Each file's unpacked bytes (promised while it comes): a retry fetches only the rest.
    unpacked: new Map(),
    // The game's script runs: a failure from here on is retried by a reload.
    scriptStarted: false,
  };
  stats.loadedBytes = 0;
  stats.loadError = null;

  function showProgress() {
    const sum = (map) => [...map.values()].reduce((a, b) => a + b, 0);
    const total = sum(loading.total);
    stats.loadedBytes = sum(loading.received);
    const progress = document.getElementById('loading-bar');
    // Without the sizes (a server that sends none) the bar only shows that it loads.
    if (total > 0 && loading.total.size === kFilesToLoad.length) {
      progress.value = Math.min(1, stats.loadedBytes / total);
    } else {
      progress.removeAttribute('value');
    }
  }

  // The bytes are counted on a copy of the body as they come; the file is
  // the body read whole, which waits for the request to finish (a body
  // dropped before that would cancel it).
  async function countArrivals(name, body) {
    const reader = body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      loading.received.set(name, (loading.received.get(name) || 0) + value.length);
      showProgress();
    }
  }

  // A failure names the file and its reason: the server's answer, or the
  // connection that failed.
  async function fetchCounted(name) {
    loading.received.set(name, 0);
    let response;
    try {
      response = await fetch(name);
    } catch {
      throw new Error(name + ': ' + kTexts.noConnection);
    }
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    // A size of 0 makes the whole unknown.
    loading.total.set(name, Number(response.headers.get('Content-Length')) || NaN);
    try {
      const [file] = await Promise.all([response.clone().blob(), countArrivals(name, response.body)]);
      return file;
    } catch {
      throw new Error(name + ': ' + kTexts.noConnection);
    }
  }

  // The files of a tar archive: the name at 0 (100 bytes), the size in
  // octal at 124, the type at 156 ('0' a file), the data from the next block.
  function untar(buffer) {
    const bytes = new Uint8Array(buffer);
    const text = (at, length) =>
      new TextDecoder().decode(bytes.subarray(at, at + length)).replace(/\0.*$/s, '');
    const files = [];
    for (let at = 0; at + 512 <= bytes.length && bytes[at] !== 0;) {
      const size = parseInt(text(at + 124, 12).trim(), 8) || 0;
      const type = text(at + 156, 1);
      if (type === '0' || type === '') {
        files.push({ path: text(at, 100), bytes: bytes.subarray(at + 512, at + 512 + size) });
      }
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }

  function addToDataFolder(files) {
    for (const file of files) {
      const slash = file.path.lastIndexOf('/');
      const folder = '/data/' + file.path.slice(0, slash);
      window.Module.FS_createPath('/', folder.slice(1), true, true);
      window.Module.FS_createDataFile(folder, file.path.slice(slash + 1), file.bytes, true, false);
    }
  }

  // A server may have unpacked the file already (Content-Encoding: gzip).
  async function unpack(blob) {
    const head = new Uint8Array(await blob.slice(0, 2).arrayBuffer());
    if (head[0] !== kGzipMagic[0] || head[1] !== kGzipMagic[1]) return blob.arrayBuffer();
    return new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  }

  // A file asked for again while it still comes is not fetched twice.
  function gameFile(name) {
    if (!loading.unpacked.has(name)) {
      const bytes = fetchCounted(name).then((packed) => unpack(packed).catch((error) => {
        throw new Error(name + ': ' + error.message);
      }));
      loading.unpacked.set(name, bytes);
      bytes.catch(() => loading.unpacked.delete(name));
    }
    return loading.unpacked.get(name);
  }

  // The failure above the scene, with its reason and a way to try again.
  function loadFailed(error) {
    if (stats.frames > 0) return;  // the running game reports its own failures
    stats.loadError = error.message;
    const box = document.getElementById('loading');
    box.classList.add('failed');
    document.getElementById('loading-text').textContent = kTexts.loadFailed(error.message);
    const retry = document.getElementById('loading-retry');
    retry.textContent = kTexts.retryLoading;
    retry.hidden = false;
    retry.focus();
    console.error('zozez: ' + kTexts.loadFailed(error.message));
  }

  // The game's script failing as it starts is a failed load too.
  window.addEventListener('error', (event) => {
    if (loading.scriptStarted) loadFailed(event.error ?? new Error(event.message));
  });

  const loadingText = document.getElementById('loading-text').textContent;
  document.getElementById('loading-retry').addEventListener('click', () => {
    if (loading.scriptStarted) {
      location.reload();
      return;
    }
    stats.loadError = null;
    document.getElementById('loading').classList.remove('failed');
    document.getElementById('loading-text').textContent = loadingText;
    document.getElementById('loading-retry').hidden = true;
    loadGame().catch(loadFailed);
  });

  async function loadGame() {
    if (typeof DecompressionStream !== 'function') throw new Error(kTexts.cannotUnpack);
    const [script, code, data, pack] = await Promise.all(kFilesToLoad.map(gameFile));
    Object.assign(window.Module, {
      // The language's pictures join the data folder before the game starts.
      preRun: [() => { if (pack) addToDataFolder(untar(pack)); }],
      // The packed data folder, handed over in place of a download of its own.
      getPreloadedPackage: () => data,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports)
          .then(({ instance, module }) => receive(instance, module))
          .catch(loadFailed);
        return {};
      },
      locateFile: (path) => path,
      onAbort: (what) => loadFailed(new Error(String(what))),
    });
    loading.scriptStarted = true;
    loading.unpacked.clear();
    const element = document.createElement('script');
    element.src = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    document.body.appendChild(element);
  }

  // Settings made before this script (a test's) are kept.
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  loadGame().catch(loadFailed);
})();
