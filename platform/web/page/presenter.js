// How the scene's frames reach the page's canvas. Where the browser has
// WebGL, the 16-bit frame goes to a texture as it is (only the rectangles
// that changed) and the GPU widens its channels; the canvas keeps the
// scene's size and the compositor scales it, as it scales the 2D canvas.
// Without WebGL, the 2D canvas takes the frame as R, G, B, A bytes, which the
// backend widens (web_video.cpp). Both draw the crosshair over the scene and
// show the same pixels. page.js opens one: window.zozezPresenters.open(canvas).
//
// A WebGL that the CPU draws (a browser without a usable GPU) costs far more
// than the 2D canvas: the page reads each WebGL frame back for a compositor
// that works in software too. There the page takes the 2D canvas, unless
// asked for WebGL (the page's ?webgl=on; ?webgl=off never takes it).
'use strict';

window.zozezPresenters = (function () {
  // The crosshair where no cursor file gave one: a plain white cross.
  const kPlainCrossSide = 17;
  function plainCross() {
    const side = kPlainCrossSide, middle = (side - 1) / 2;
    const bytes = new Uint8ClampedArray(side * side * 4);
    for (let i = 0; i < side; ++i) {
      for (const at of [middle * side + i, i * side + middle]) bytes.fill(255, 4 * at, 4 * at + 4);
    }
    return { bytes, width: side, height: side, hotX: middle, hotY: middle };
  }

  // ---- Which way: WebGL unless it runs in software ----

  const kSoftwareRenderers = /SwiftShader|llvmpipe|softpipe|Software|Basic Render/i;

  // Asks a canvas of its own, so that the scene's canvas stays free for either.
  function webglDrawnBySoftware() {
    const probe = document.createElement('canvas');
    const gl = probe.getContext('webgl2') || probe.getContext('webgl');
    if (!gl) return false;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return kSoftwareRenderers.test(renderer);
  }

  // ---- WebGL: the 16-bit frame as a texture ----

  const kVertexShader = `
    attribute vec2 corner;
    uniform vec4 place;    // left, top, width, height in scene pixels
    uniform vec2 scene;    // the scene's width and height
    varying vec2 at;
    void main() {
      vec2 point = place.xy + corner * place.zw;
      at = corner;
      gl_Position = vec4(2.0 * point.x / scene.x - 1.0, 1.0 - 2.0 * point.y / scene.y, 0.0, 1.0);
    }`;
  // The channels widened as the desktop widens them (the top bits repeated
  // in the low ones), not as the GPU would round them: the same pixels.
  const kSceneShader = `
    precision mediump float;
    uniform sampler2D picture;
    varying vec2 at;
    void main() {
      vec3 bits = floor(texture2D(picture, at).rgb * vec3(31.0, 63.0, 31.0) + 0.5);
      vec3 wide = bits * vec3(8.0, 4.0, 8.0) + floor(bits / vec3(4.0, 16.0, 4.0));
      gl_FragColor = vec4(wide / 255.0, 1.0);
    }`;
  const kCrosshairShader = `
    precision mediump float;
    uniform sampler2D picture;
    varying vec2 at;
    void main() { gl_FragColor = texture2D(picture, at); }`;

  const kContextOptions = {
    alpha: false, antialias: false, depth: false, stencil: false,
    preserveDrawingBuffer: false, powerPreference: 'low-power',
  };

  // A program and where its uniforms are.
  function compile(gl, vertexSource, fragmentSource) {
    const program = gl.createProgram();
    for (const [type, source] of [[gl.VERTEX_SHADER, vertexSource],
      [gl.FRAGMENT_SHADER, fragmentSource]]) {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    }
    gl.bindAttribLocation(program, 0, 'corner');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) {
      throw new Error('WebGL: ' + gl.getProgramInfoLog(program));
    }
    return { program, place: gl.getUniformLocation(program, 'place'),
             scene: gl.getUniformLocation(program, 'scene') };
  }

  function makeTexture(gl) {
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST],
      [gl.TEXTURE_MAG_FILTER, gl.NEAREST], [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE],
      [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) {
      gl.texParameteri(gl.TEXTURE_2D, name, value);
    }
    return texture;
  }

  // The rows the rectangles cover, joined where they meet: [top, bottom) pairs.
  function rowBands(changed) {
    const bands = [];
    for (const [, y, , h] of [...changed].sort((a, b) => a[1] - b[1])) {
      const last = bands[bands.length - 1];
      if (last && y <= last[1]) last[1] = Math.max(last[1], y + h);
      else bands.push([y, y + h]);
    }
    return bands;
  }

  function webglPresenter(canvas) {
    let gl = canvas.getContext('webgl2', kContextOptions);
    const kind = gl ? 'webgl2' : 'webgl';
    if (!gl) gl = canvas.getContext('webgl', kContextOptions);
    if (!gl) return null;
    let crosshairPicture = plainCross();
    let resources = null;
    let cursorShown = null;
    let tellFrameLost = () => {};

    function setUp() {
      const quad = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, quad);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
      const scene = makeTexture(gl);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, canvas.width, canvas.height, 0, gl.RGB,
        gl.UNSIGNED_SHORT_5_6_5, null);
      resources = {
        scene, crosshair: makeTexture(gl),
        sceneProgram: compile(gl, kVertexShader, kSceneShader),
        crosshairProgram: compile(gl, kVertexShader, kCrosshairShader),
      };
      uploadCrosshair();
    }

    function uploadCrosshair() {
      const { bytes, width, height } = crosshairPicture;
      gl.bindTexture(gl.TEXTURE_2D, resources.crosshair);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE,
        new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length));
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
    }

    // WebGL 2 takes each rectangle straight from the frame; WebGL 1 knows no
    // row length, so it takes the rows the rectangles cover, whole.
    function upload(frame, changed) {
      gl.bindTexture(gl.TEXTURE_2D, resources.scene);
      if (kind === 'webgl2') {
        gl.pixelStorei(gl.UNPACK_ROW_LENGTH, frame.rowPixels);
        for (const [x, y, w, h] of changed) {
          gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGB, gl.UNSIGNED_SHORT_5_6_5,
            frame.pixels, y * frame.rowPixels + x);
        }
        gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
        return;
      }
      // Rows of the frame lie back to back only where it has no padding.
      const rowsAtOnce = frame.rowPixels === frame.width;
      for (const [top, bottom] of rowBands(changed)) {
        for (let y = top; y < bottom; y += rowsAtOnce ? bottom - top : 1) {
          const rows = rowsAtOnce ? bottom - top : 1;
          const from = y * frame.rowPixels;
          gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y, frame.width, rows, gl.RGB,
            gl.UNSIGNED_SHORT_5_6_5, frame.pixels.subarray(from, from + rows * frame.rowPixels));
        }
      }
    }

    function drawQuad({ program, place, scene }, texture, left, top, width, height) {
      gl.useProgram(program);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.uniform4f(place, left, top, width, height);
      gl.uniform2f(scene, canvas.width, canvas.height);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }

    // The whole canvas anew: the scene, then the crosshair over it.
    function draw() {
      gl.viewport(0, 0, canvas.width, canvas.height);
      drawQuad(resources.sceneProgram, resources.scene, 0, 0, canvas.width, canvas.height);
      if (!cursorShown) return;
      const { width, height, hotX, hotY } = crosshairPicture;
      gl.enable(gl.BLEND);
      drawQuad(resources.crosshairProgram, resources.crosshair, cursorShown.x - hotX,
        cursorShown.y - hotY, width, height);
      gl.disable(gl.BLEND);
    }

    // A lost context takes the textures with it: once it is back, the page
    // asks the game for a whole frame.
    canvas.addEventListener('webglcontextlost', (event) => {
      event.preventDefault();
      resources = null;
    });
    canvas.addEventListener('webglcontextrestored', () => {
      setUp();
      tellFrameLost();
    });
    setUp();

    return {
      kind,
      pixelFormat: 'rgb565',
      setCrosshair(picture) {
        crosshairPicture = picture;
        if (resources) uploadCrosshair();
      },
      show(frame, changed, cursor) {
        cursorShown = cursor;
        if (!resources) return;
        upload(frame, changed);
        draw();
      },
      whenFrameLost(callback) { tellFrameLost = callback; },
      // The shown scene as R, G, B, A bytes, rows from the top: drawn again
      // and read back at once (the shown buffer is gone after compositing).
      read(x, y, width, height) {
        const bytes = new Uint8Array(width * height * 4);
        if (!resources) return bytes;
        draw();
        gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
        gl.readPixels(x, canvas.height - y - height, width, height, gl.RGBA, gl.UNSIGNED_BYTE,
          bytes);
        // WebGL's rows run from the bottom up.
        const rows = new Uint8Array(bytes.length), stride = width * 4;
        for (let row = 0; row < height; ++row) {
          const from = (height - 1 - row) * stride;
          rows.set(bytes.subarray(from, from + stride), row * stride);
        }
        return rows;
      },
    };
  }

  // ---- The 2D canvas: R, G, B, A bytes ----

  function canvasPresenter(canvas) {
    const context = canvas.getContext('2d', { alpha: false });
    if (!context) return null;
    let crosshairCanvas = null, hotX = 0, hotY = 0;
    let cursorCovers = null;  // the rectangle the crosshair covers, drawn over again once it moves
    let tellFrameLost = () => {};

    function setCrosshair(picture) {
      crosshairCanvas = document.createElement('canvas');
      crosshairCanvas.width = picture.width;
      crosshairCanvas.height = picture.height;
      crosshairCanvas.getContext('2d').putImageData(
        new ImageData(picture.bytes, picture.width, picture.height), 0, 0);
      hotX = picture.hotX;
      hotY = picture.hotY;
    }
    setCrosshair(plainCross());

    // A browser may drop a 2D canvas's pixels too (and give them back blank).
    canvas.addEventListener('contextrestored', () => {
      cursorCovers = null;
      tellFrameLost();
    });

    return {
      kind: '2d',
      pixelFormat: 'rgba',
      setCrosshair,
      // The changed rectangles and where the crosshair was, from the kept
      // scene; then the crosshair where it is now.
      show(frame, changed, cursor) {
        const scene = new ImageData(frame.pixels, frame.rowPixels, frame.height);
        const redrawn = cursorCovers ? changed.concat([cursorCovers]) : changed;
        for (const [x, y, w, h] of redrawn) context.putImageData(scene, 0, 0, x, y, w, h);
        cursorCovers = null;
        if (!cursor) return;
        const left = cursor.x - hotX, top = cursor.y - hotY;
        context.drawImage(crosshairCanvas, left, top);
        cursorCovers = [left, top, crosshairCanvas.width, crosshairCanvas.height];
      },
      whenFrameLost(callback) { tellFrameLost = callback; },
      read(x, y, width, height) {
        return new Uint8Array(context.getImageData(x, y, width, height).data.buffer);
      },
    };
  }

  return {
    // webgl: 'on', 'off', or 'auto' (WebGL where the browser draws it on a
    // GPU). Falls back to the 2D canvas; null without either.
    open(canvas, webgl = 'auto') {
      const tryWebgl = webgl === 'on' || (webgl !== 'off' && !webglDrawnBySoftware());
      return (tryWebgl && webglPresenter(canvas)) || canvasPresenter(canvas);
    },
  };
})();
