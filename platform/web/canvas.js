// The page side of WebCanvas (platform/web/web_canvas.cpp): draws on <canvas id="game">.
//
// Pictures live in numbered slots: an SVG (a file of the packed data, or SVG text) decoded by the
// browser from a Blob URL, a few at a time in the order asked, and rasterized once at its size into
// an offscreen canvas; or a shape's soft white image. A tinted picture is a copy per colour, made
// once (a few colours per picture are kept). Context state is set only when it changes. Fonts are
// web fonts made from the packed font files. Every function here is one draw call of the game and
// takes numbers only, besides a text's string.
//
// A browser may drop the contents of its canvases (the GPU's memory lost, a phone short of
// memory): the game's canvas gets its drawing state again, each picture is decoded again (a shape
// painted again), and tinted copies are made anew when next drawn.
//
// kvPicturesPending() on the page: pictures asked for and not decoded yet.

mergeInto(LibraryManager.library, {
  $KVC: {
    ctx: null,
    canvas: null,
    pics: [],       // slot -> picture
    freeSlots: [],
    byPath: {},     // "path|w|h" -> slot of a picture file
    queue: [],      // slots waiting to be decoded, in the order asked
    urgent: [],     // slots waiting that a frame wanted to draw: decoded first
    pending: 0,     // pictures asked for and not decoded yet
    decoding: 0,    // pictures being decoded
    maxDecoding: 6,
    fonts: [],      // slot -> font face
    fontByPath: {},
    fontsPending: 0,
    colours: null,  // rgb -> css colour (a Map, made with the context)
    scratch: null,  // a canvas to read a picture's pixels through
    frozen: null,
    // The context's state as last set.
    alpha: 1,
    op: 'source-over',
    fill: -1,       // rgb of the fill style, -1 when unknown (a gradient)
    stroke: -1,
    lineWidth: 1,
    font: '',
    align: 'left',
    kTintsKept: 32,      // tinted copies of a picture
    kShapeTintsKept: 256, // of a shape (small, and particles pass through many colours)
    kTurnSteps: 180,      // a turned frame every 2 degrees
    kTurnedBytes: 48 << 20, // of turned frames, all let go when passed
    turnedBytes: 0,
    turnedSources: [],    // the pictures and tinted copies that have turned frames

    css: function(rgb) {
      var s = KVC.colours.get(rgb);
      if (s === undefined) {
        s = '#' + (rgb | 0x1000000).toString(16).slice(1);
        KVC.colours.set(rgb, s);
      }
      return s;
    },
    setAlpha: function(a) {
      if (a !== KVC.alpha) { KVC.ctx.globalAlpha = a; KVC.alpha = a; }
    },
    setOp: function(op) {
      if (op !== KVC.op) { KVC.ctx.globalCompositeOperation = op; KVC.op = op; }
    },
    setFill: function(rgb) {
      if (rgb !== KVC.fill) { KVC.ctx.fillStyle = KVC.css(rgb); KVC.fill = rgb; }
    },
    setStroke: function(rgb, width) {
      if (rgb !== KVC.stroke) { KVC.ctx.strokeStyle = KVC.css(rgb); KVC.stroke = rgb; }
      if (width !== KVC.lineWidth) { KVC.ctx.lineWidth = width; KVC.lineWidth = width; }
    },
    identity: function() {
      KVC.ctx.setTransform(1, 0, 0, 1, 0, 0);
    },
    newCanvas: function(w, h) {
      var c = document.createElement('canvas');
      c.width = Math.max(1, w);
      c.height = Math.max(1, h);
      return c;
    },
    newSlot: function(pic) {
      var slot = KVC.freeSlots.length ? KVC.freeSlots.pop() : KVC.pics.length;
      KVC.pics[slot] = pic;
      pic.slot = slot;
      return slot;
    },
    picture: function(w, h) {
      return {state: 0, w: Math.max(1, w), h: Math.max(1, h), path: null, svg: null, canvas: null,
              tints: null, white: false, dropped: false, started: false, urgent: false,
              slot: -1, shape: null}; // a shape's ImageData
    },
    // The picture's canvas made and painted (a decoded SVG or a shape's pixels); made again if the
    // browser drops its contents.
    paint: function(pic, source) {
      var canvas = KVC.newCanvas(pic.w, pic.h), t = canvas.getContext('2d');
      if (pic.white) t.putImageData(source, 0, 0);
      else t.drawImage(source, 0, 0, pic.w, pic.h);
      pic.canvas = canvas;
      canvas.addEventListener('contextrestored', function() {
        if (pic.dropped || pic.canvas !== canvas) return;
        pic.tints = null;
        if (pic.white) {
          KVC.paint(pic, pic.shape);
          return;
        }
        pic.canvas = null;
        pic.state = 0;
        pic.started = pic.urgent = false;
        KVC.ask(pic.slot);
      });
    },
    // The context's drawing state as the game's canvas keeps it, and what is remembered of it.
    prepare: function() {
      var ctx = KVC.ctx;
      ctx.imageSmoothingEnabled = true;
      ctx.lineCap = 'butt';
      ctx.textBaseline = 'alphabetic';
      if ('fontKerning' in ctx) ctx.fontKerning = 'none';
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = 'source-over';
      ctx.textAlign = 'left';
      KVC.alpha = 1;
      KVC.op = 'source-over';
      KVC.fill = KVC.stroke = -1;
      KVC.lineWidth = ctx.lineWidth;
      KVC.font = '';
      KVC.align = 'left';
    },
    ask: function(slot) {
      KVC.pending++;
      KVC.queue.push(slot);
      KVC.pump();
    },
    // A picture a frame wanted to draw goes ahead of those only asked for.
    hurry: function(pic, slot) {
      if (pic.started || pic.urgent) return;
      pic.urgent = true;
      KVC.urgent.push(slot);
      KVC.pump();
    },
    pump: function() {
      while (KVC.decoding < KVC.maxDecoding && (KVC.urgent.length || KVC.queue.length)) {
        var pic = KVC.pics[KVC.urgent.length ? KVC.urgent.shift() : KVC.queue.shift()];
        if (pic && !pic.started && !pic.dropped) KVC.decode(pic);
      }
    },
    settle: function(pic, state) {
      pic.state = state;
      KVC.decoding--;
      KVC.pending--;
      KVC.pump();
    },
    decode: function(pic) {
      pic.started = true;
      KVC.decoding++;
      var text = pic.svg;
      if (text === null) {
        try {
          text = FS.readFile(pic.path, {encoding: 'utf8'});
        } catch (e) {
          console.warn('korvane: cannot read ' + pic.path);
          KVC.settle(pic, -1);
          return;
        }
      }
      var url = URL.createObjectURL(new Blob([text], {type: 'image/svg+xml'}));
      var img = new Image();
      img.decoding = 'async';
      img.onload = function() {
        URL.revokeObjectURL(url);
        if (!pic.dropped) KVC.paint(pic, img);
        KVC.settle(pic, 1);
      };
      img.onerror = function() {
        URL.revokeObjectURL(url);
        console.warn('korvane: not a picture: ' + (pic.path || 'generated picture'));
        KVC.settle(pic, -1);
      };
      img.src = url;
    },
    // The picture with its colours multiplied by rgb (its alpha kept): a white picture (a shape) is
    // the colour in its shape; any other is multiplied pixel by pixel, once. A shape's colour is
    // taken to 32 levels a channel (at most 4 off in 255), as particles fade through colours on
    // every frame and would otherwise make a copy a particle a frame.
    tinted: function(pic, rgb) {
      if (!pic.tints) pic.tints = new Map();
      if (pic.white) rgb = KVC.shapeLevel(rgb);
      var c = pic.tints.get(rgb);
      if (c !== undefined) return c;
      if (pic.tints.size >= (pic.white ? KVC.kShapeTintsKept : KVC.kTintsKept))
        pic.tints.delete(pic.tints.keys().next().value);
      c = KVC.newCanvas(pic.w, pic.h);
      var t = c.getContext('2d');
      t.drawImage(pic.canvas, 0, 0);
      if (pic.white) {
        t.globalCompositeOperation = 'source-in';
        t.fillStyle = KVC.css(rgb);
        t.fillRect(0, 0, c.width, c.height);
      } else {
        KVC.multiply(t, c.width, c.height, rgb);
      }
      pic.tints.set(rgb, c);
      return c;
    },
    // A turned picture drawn from a frame turned ahead, with a translation only: the browser's
    // raster turns and smooths a turned picture again on every draw, at several times the cost of
    // a plain one. The frame is the picture at the nearest of kTurnSteps angles and at its drawn
    // size in hundredths (as the desktop's turned frames are); only pictures turned and scaled
    // alike both ways, not mirrored, and of 256 x 256 pixels at most. False when drawn otherwise.
    drawTurned: function(pic, source, a, b, c, d, e, f) {
      var s = Math.sqrt(a * a + b * b);
      if (pic.white || pic.w * pic.h > 65536 || !(s > 0) || Math.abs(d - a) > 1e-6 * s ||
          Math.abs(c + b) > 1e-6 * s) return false;
      var step = Math.round(Math.atan2(b, a) / (2 * Math.PI) * KVC.kTurnSteps);
      step = ((step % KVC.kTurnSteps) + KVC.kTurnSteps) % KVC.kTurnSteps;
      var size = Math.round(s * 100);
      if (!source.turned) {
        source.turned = new Map();
        KVC.turnedSources.push(source);
      }
      var key = size * KVC.kTurnSteps + step;
      var frame = source.turned.get(key);
      if (!frame) {
        frame = KVC.turnFrame(source, pic.w, pic.h, step, size / 100);
        source.turned.set(key, frame);
      }
      KVC.ctx.setTransform(1, 0, 0, 1, e - frame.x, f - frame.y);
      KVC.ctx.drawImage(frame.canvas, 0, 0);
      return true;
    },
    turnFrame: function(source, w, h, step, scale) {
      var angle = 2 * Math.PI * step / KVC.kTurnSteps;
      var a = scale * Math.cos(angle), b = scale * Math.sin(angle);
      var xs = [0, a * w, -b * h, a * w - b * h], ys = [0, b * w, a * h, b * w + a * h];
      var left = Math.floor(Math.min.apply(null, xs)), top = Math.floor(Math.min.apply(null, ys));
      var canvas = KVC.newCanvas(Math.ceil(Math.max.apply(null, xs)) - left,
                                 Math.ceil(Math.max.apply(null, ys)) - top);
      var t = canvas.getContext('2d');
      t.imageSmoothingEnabled = true;
      t.setTransform(a, b, -b, a, -left, -top);
      t.drawImage(source, 0, 0);
      var frame = {canvas: canvas, x: -left, y: -top};
      canvas.addEventListener('contextrestored', function() { // its pixels are gone: made again
        if (source.turned) source.turned.forEach(function(f, k) { if (f === frame) source.turned.delete(k); });
      });
      KVC.turnedBytes += canvas.width * canvas.height * 4;
      if (KVC.turnedBytes > KVC.kTurnedBytes) KVC.dropTurned();
      return frame;
    },
    dropTurned: function() {
      KVC.turnedSources.forEach(function(source) { source.turned = null; });
      KVC.turnedSources = [];
      KVC.turnedBytes = 0;
    },
    shapeLevel: function(rgb) {
      var r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
      var level = function(v) { return Math.round(Math.round(v * 31 / 255) * 255 / 31); };
      return level(r) << 16 | level(g) << 8 | level(b);
    },
    multiply: function(t, w, h, rgb) {
      var r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
      try {
        var image = t.getImageData(0, 0, w, h), d = image.data;
        for (var i = 0; i < d.length; i += 4) {
          d[i] = (d[i] * r + 127) / 255;
          d[i + 1] = (d[i + 1] * g + 127) / 255;
          d[i + 2] = (d[i + 2] * b + 127) / 255;
        }
        t.putImageData(image, 0, 0);
      } catch (e) { // pixels that cannot be read: the blend, exact where the picture is solid
        var src = t.canvas;
        var keep = KVC.newCanvas(w, h);
        keep.getContext('2d').drawImage(src, 0, 0);
        t.globalCompositeOperation = 'multiply';
        t.fillStyle = KVC.css(rgb);
        t.fillRect(0, 0, w, h);
        t.globalCompositeOperation = 'destination-in';
        t.drawImage(keep, 0, 0);
      }
    },
    // A font's ascender and units per em from its hhea and head tables (0 when unreadable).
    faceMetrics: function(bytes) {
      var v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      var found = {ascender: 0, upem: 0};
      try {
        var tables = v.getUint16(4);
        for (var i = 0; i < tables; i++) {
          var rec = 12 + 16 * i;
          var tag = String.fromCharCode(v.getUint8(rec), v.getUint8(rec + 1), v.getUint8(rec + 2),
                                        v.getUint8(rec + 3));
          var at = v.getUint32(rec + 8);
          if (tag === 'hhea') found.ascender = v.getInt16(at + 4);
          if (tag === 'head') found.upem = v.getUint16(at + 18);
        }
      } catch (e) {
        return {ascender: 0, upem: 0};
      }
      return found;
    },
    // Width of a line as the browser sets it in the current font, remembered per font.
    measured: function(face, size, line) {
      var widths = face.widths[size];
      if (!widths) widths = face.widths[size] = new Map();
      var w = widths.get(line);
      if (w === undefined) {
        if (widths.size > 2000) widths.clear();
        w = KVC.ctx.measureText(line).width;
        widths.set(line, w);
      }
      return w;
    },
  },

  kvCanvasInit__deps: ['$KVC'],
  kvCanvasInit: function() {
    if (KVC.ctx) return 1;
    var canvas = document.getElementById('game');
    if (!canvas) return 0;
    var ctx = canvas.getContext('2d', {alpha: false});
    if (!ctx) return 0;
    KVC.canvas = canvas;
    KVC.ctx = ctx;
    KVC.colours = new Map();
    KVC.prepare();
    canvas.addEventListener('contextrestored', KVC.prepare);
    window.kvPicturesPending = function() {
      return KVC.pending;
    };
    return 1;
  },

  kvCanvasPending__deps: ['$KVC'],
  kvCanvasPending: function() {
    return KVC.pending;
  },

  // A picture file of the packed data at w x h; the same file at the same size is one slot.
  kvCanvasPictureFile__deps: ['$KVC'],
  kvCanvasPictureFile: function(path, w, h) {
    var p = UTF8ToString(path);
    var key = p + '|' + w + '|' + h;
    var slot = KVC.byPath[key];
    if (slot !== undefined) return slot;
    var pic = KVC.picture(w, h);
    pic.path = p;
    slot = KVC.newSlot(pic);
    KVC.byPath[key] = slot;
    KVC.ask(slot);
    return slot;
  },

  kvCanvasPictureSvg__deps: ['$KVC'],
  kvCanvasPictureSvg: function(text, w, h) {
    var pic = KVC.picture(w, h);
    pic.svg = UTF8ToString(text);
    var slot = KVC.newSlot(pic);
    KVC.ask(slot);
    return slot;
  },

  kvCanvasDropPicture__deps: ['$KVC'],
  kvCanvasDropPicture: function(slot) {
    var pic = KVC.pics[slot];
    if (!pic || pic.path !== null) return; // picture files stay: other canvases share them
    if (pic.state === 0 && !pic.started) KVC.pending--; // left in its queue, never decoded
    pic.dropped = true;
    if (pic.canvas) pic.canvas.turned = null;
    pic.canvas = null;
    pic.tints = null;
    pic.svg = null;
    KVC.pics[slot] = null;
    KVC.freeSlots.push(slot);
  },

  // A shape's soft white picture from its n x n coverage bytes.
  kvCanvasShapePicture__deps: ['$KVC'],
  kvCanvasShapePicture: function(alpha, n) {
    var pic = KVC.picture(n, n);
    var image = new ImageData(n, n), d = image.data;
    for (var i = 0; i < n * n; i++) {
      d[4 * i] = d[4 * i + 1] = d[4 * i + 2] = 255;
      d[4 * i + 3] = HEAPU8[alpha + i];
    }
    pic.white = true;
    pic.shape = image;
    KVC.paint(pic, image);
    pic.state = 1;
    return KVC.newSlot(pic);
  },

  // Draws a picture with its pixels mapped through (a b c d e f); 1 drawn, 0 not decoded yet,
  // -1 no picture.
  kvCanvasDraw__deps: ['$KVC'],
  kvCanvasDraw: function(slot, a, b, c, d, e, f, rgb, alpha) {
    var pic = KVC.pics[slot];
    if (!pic) return -1;
    if (pic.state === 0) KVC.hurry(pic, slot);
    if (pic.state !== 1) return pic.state;
    var source = rgb === 0xFFFFFF ? pic.canvas : KVC.tinted(pic, rgb);
    KVC.setAlpha(alpha);
    if ((b !== 0 || c !== 0) && KVC.drawTurned(pic, source, a, b, c, d, e, f)) return 1;
    KVC.ctx.setTransform(a, b, c, d, e, f);
    KVC.ctx.drawImage(source, 0, 0);
    return 1;
  },

  // A w x h box of one colour mapped through (a b c d e f).
  kvCanvasBox__deps: ['$KVC'],
  kvCanvasBox: function(a, b, c, d, e, f, w, h, rgb, alpha) {
    KVC.setAlpha(alpha);
    KVC.setFill(rgb);
    KVC.ctx.setTransform(a, b, c, d, e, f);
    KVC.ctx.fillRect(0, 0, w, h);
  },

  // A display-space rectangle with corner colours top-left, top-right, bottom-right, bottom-left.
  kvCanvasFill__deps: ['$KVC'],
  kvCanvasFill: function(x, y, w, h, c1, c2, c3, c4, alpha) {
    var ctx = KVC.ctx;
    KVC.identity();
    KVC.setAlpha(alpha);
    if (c1 === c2 && c2 === c3 && c3 === c4) {
      KVC.setFill(c1);
    } else {
      var g;
      if (c1 === c4 && c2 === c3) { // across
        g = ctx.createLinearGradient(x, 0, x + w, 0);
        g.addColorStop(0, KVC.css(c1));
        g.addColorStop(1, KVC.css(c2));
      } else { // down (corners that differ both ways: the top's and the bottom's first)
        g = ctx.createLinearGradient(0, y, 0, y + h);
        g.addColorStop(0, KVC.css(c1));
        g.addColorStop(1, KVC.css(c4 === c3 ? c4 : c3));
      }
      ctx.fillStyle = g;
      KVC.fill = -1;
    }
    ctx.fillRect(x, y, w, h);
  },

  // The outline of a display-space rectangle, `t` thick inside it.
  kvCanvasOutline__deps: ['$KVC'],
  kvCanvasOutline: function(x, y, w, h, t, rgb, alpha) {
    var ctx = KVC.ctx;
    KVC.identity();
    KVC.setAlpha(alpha);
    KVC.setFill(rgb);
    ctx.fillRect(x, y, w, t);
    ctx.fillRect(x, y + h - t, w, t);
    ctx.fillRect(x, y + t, t, h - 2 * t);
    ctx.fillRect(x + w - t, y + t, t, h - 2 * t);
  },

  // A disc from the centre colour to the rim colour, or (width > 0) a ring that wide inside r.
  kvCanvasCircle__deps: ['$KVC'],
  kvCanvasCircle: function(x, y, r, centre, rim, alpha, width) {
    var ctx = KVC.ctx;
    KVC.identity();
    KVC.setAlpha(alpha);
    ctx.beginPath();
    if (width > 0) {
      var band = Math.min(width, r);
      ctx.arc(x, y, r - band / 2, 0, 2 * Math.PI);
      KVC.setStroke(rim, band);
      ctx.stroke();
      return;
    }
    ctx.arc(x, y, r, 0, 2 * Math.PI);
    if (centre === rim) {
      KVC.setFill(rim);
    } else {
      var g = ctx.createRadialGradient(x, y, 0, x, y, r);
      g.addColorStop(0, KVC.css(centre));
      g.addColorStop(1, KVC.css(rim));
      ctx.fillStyle = g;
      KVC.fill = -1;
    }
    ctx.fill();
  },

  kvCanvasLine__deps: ['$KVC'],
  kvCanvasLine: function(x1, y1, x2, y2, width, rgb, alpha) {
    var ctx = KVC.ctx;
    KVC.identity();
    KVC.setAlpha(alpha);
    KVC.setStroke(rgb, width);
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.stroke();
  },

  // A font file of the packed data as a web font; the same file is one slot.
  kvCanvasFont__deps: ['$KVC'],
  kvCanvasFont: function(path) {
    var p = UTF8ToString(path);
    var slot = KVC.fontByPath[p];
    if (slot !== undefined) return slot;
    slot = KVC.fonts.length;
    var face = {family: 'kvface' + slot, loaded: false, ascender: 0, upem: 0, css: {}, widths: {}};
    KVC.fonts.push(face);
    KVC.fontByPath[p] = slot;
    var bytes;
    try {
      bytes = FS.readFile(p);
    } catch (e) {
      console.warn('korvane: cannot read ' + p);
      face.family = 'sans-serif';
      face.loaded = true;
      return slot;
    }
    var m = KVC.faceMetrics(bytes);
    face.ascender = m.ascender;
    face.upem = m.upem;
    KVC.fontsPending++;
    var font = new FontFace(face.family, bytes.slice().buffer);
    font.load().then(function() {
      document.fonts.add(font);
      face.loaded = true;
      KVC.fontsPending--;
    }, function() {
      console.warn('korvane: not a font: ' + p);
      face.family = 'sans-serif';
      face.loaded = true;
      KVC.fontsPending--;
    });
    return slot;
  },

  kvCanvasFontsPending__deps: ['$KVC'],
  kvCanvasFontsPending: function() {
    return KVC.fontsPending;
  },

  // A text's lines ("\n" between them) in font slot `font` at `size` pixels, mapped through
  // (a b c d e f) from the text's anchor; line i stands with its top at top + i * skip and is
  // stretched to widths[i] (the width the game measured); align 0 left, 1 centre, 2 right.
  kvCanvasText__deps: ['$KVC'],
  kvCanvasText: function(font, size, text, length, widths, a, b, c, d, e, f, align, top, skip, rgb, alpha) {
    var face = KVC.fonts[font];
    if (!face || !face.loaded) return;
    var ctx = KVC.ctx;
    var css = face.css[size];
    if (!css) css = face.css[size] = size + 'px ' + face.family;
    if (css !== KVC.font) { ctx.font = css; KVC.font = css; }
    var side = align === 1 ? 'center' : align === 2 ? 'right' : 'left';
    if (side !== KVC.align) { ctx.textAlign = side; KVC.align = side; }
    KVC.setAlpha(alpha);
    KVC.setFill(rgb);
    var ascent = face.upem > 0 ? Math.ceil(face.ascender * size / face.upem - 1e-6) : Math.round(0.93 * size);
    var all = UTF8ToString(text, length);
    var lines = all.indexOf('\n') < 0 ? [all] : all.split('\n');
    for (var i = 0; i < lines.length; i++) {
      var line = lines[i];
      if (!line) continue;
      var want = HEAPF64[(widths >> 3) + i], got = KVC.measured(face, size, line);
      var k = want > 0 && got > 0 ? want / got : 1;
      ctx.setTransform(a * k, b * k, c, d, e, f);
      ctx.fillText(line, 0, top + i * skip + ascent);
    }
  },

  kvCanvasBegin__deps: ['$KVC'],
  kvCanvasBegin: function(rgb) {
    KVC.identity();
    KVC.setOp('source-over');
    KVC.setAlpha(1);
    KVC.setFill(rgb);
    KVC.ctx.fillRect(0, 0, KVC.canvas.width, KVC.canvas.height);
  },

  kvCanvasBlend__deps: ['$KVC'],
  kvCanvasBlend: function(additive) {
    KVC.setOp(additive ? 'lighter' : 'source-over');
  },

  kvCanvasFreeze__deps: ['$KVC'],
  kvCanvasFreeze: function() {
    var w = KVC.canvas.width, h = KVC.canvas.height;
    if (!KVC.frozen || KVC.frozen.width !== w || KVC.frozen.height !== h) KVC.frozen = KVC.newCanvas(w, h);
    var t = KVC.frozen.getContext('2d');
    t.globalCompositeOperation = 'copy';
    t.drawImage(KVC.canvas, 0, 0);
  },

  kvCanvasDrawFrozen__deps: ['$KVC'],
  kvCanvasDrawFrozen: function(dim) {
    var ctx = KVC.ctx;
    KVC.identity();
    KVC.setOp('source-over');
    KVC.setAlpha(1);
    if (KVC.frozen) ctx.drawImage(KVC.frozen, 0, 0);
    if (dim > 0) {
      KVC.setAlpha(Math.min(1, dim));
      KVC.setFill(0);
      ctx.fillRect(0, 0, KVC.canvas.width, KVC.canvas.height);
    }
  },
});
