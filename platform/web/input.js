// The page's input for web_input.cpp: touches on the canvas (each finger by its identifier), the
// mouse for desktop browsers, Escape and the browser's back gesture as the back key. Positions are
// mapped through the canvas's place on the page into the game's 1920 x 1080 space. Touch events
// are kept from the browser (no scrolling, zooming or made-up mouse events), and mouse events soon
// after a touch are passed by, so a tap is never seen twice. Events wait in a queue until the next
// tick takes them: kind (1 down, 2 move, 3 up, 4 back, 5 let go of everything, 6 back pressed,
// 7 Enter pressed, 8 Enter released), finger (-1 the mouse), x, y.
var LibraryKvInput = {
  $KvInput: {
    // The kinds of event, as web_input.h numbers them.
    kinds: {down : 1, move : 2, up : 3, back : 4, letGo : 5, backDown : 6, enterDown : 7, enterUp : 8},
    mouse: -1,
    queue: [],
    lastTouchMs: -1e9,
    push: function(kind, finger, x, y) {
      KvInput.queue.push(kind, finger || 0, x || 0, y || 0);
    },
    // A client point in the game's display space.
    toDisplay: function(canvas, clientX, clientY) {
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return [ 0, 0 ];
      return [ (clientX - box.left) * 1920 / box.width, (clientY - box.top) * 1080 / box.height ];
    },
    // A history entry of the page's own, so the browser's back gesture comes to the game as the
    // back key instead of leaving the page; armed again after each back.
    armBack: function() {
      if (history.state && history.state.korvane) return;
      history.pushState({korvane : true}, "");
    },
    mouseIsFromTouch: function(e) {
      return (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) ||
             performance.now() - KvInput.lastTouchMs < 1000;
    },
    listenToTouches: function(canvas) {
      var touches = function(kind) {
        return function(e) {
          e.preventDefault();
          KvInput.lastTouchMs = performance.now();
          for (var i = 0; i < e.changedTouches.length; i++) {
            var t = e.changedTouches[i];
            var p = KvInput.toDisplay(canvas, t.clientX, t.clientY);
            KvInput.push(kind, t.identifier, p[0], p[1]);
          }
          if (kind === KvInput.kinds.down) KvInput.armBack();
        };
      };
      var options = {passive : false};
      canvas.addEventListener("touchstart", touches(KvInput.kinds.down), options);
      canvas.addEventListener("touchmove", touches(KvInput.kinds.move), options);
      canvas.addEventListener("touchend", touches(KvInput.kinds.up), options);
      canvas.addEventListener("touchcancel", touches(KvInput.kinds.up), options);
    },
    // The left button; moves and the release are followed outside the canvas too.
    listenToTheMouse: function(canvas) {
      var mouse = function(kind) {
        return function(e) {
          if (kind !== KvInput.kinds.move && e.button !== 0) return;
          if (KvInput.mouseIsFromTouch(e)) return;
          var p = KvInput.toDisplay(canvas, e.clientX, e.clientY);
          KvInput.push(kind, KvInput.mouse, p[0], p[1]);
          if (kind !== KvInput.kinds.down) return;
          e.preventDefault();
          canvas.focus();
          KvInput.armBack();
        };
      };
      canvas.addEventListener("mousedown", mouse(KvInput.kinds.down));
      window.addEventListener("mousemove", mouse(KvInput.kinds.move));
      window.addEventListener("mouseup", mouse(KvInput.kinds.up));
      canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    },
    listenToKeys: function() {
      var kinds = KvInput.kinds;
      window.addEventListener("keydown", function(e) {
        if (e.repeat) return;
        if (e.key === "Escape") KvInput.push(kinds.backDown);
        if (e.key === "Enter") KvInput.push(kinds.enterDown);
      });
      window.addEventListener("keyup", function(e) {
        if (e.key === "Escape") KvInput.push(kinds.back);
        if (e.key === "Enter") KvInput.push(kinds.enterUp);
      });
      window.addEventListener("popstate", function() {
        KvInput.push(kinds.backDown);
        KvInput.push(kinds.back);
        KvInput.armBack();
      });
    },
    // A page that loses the focus or is hidden lets go of every touch.
    listenToThePage: function() {
      var letGo = function() { KvInput.push(KvInput.kinds.letGo); };
      window.addEventListener("blur", letGo);
      document.addEventListener("visibilitychange", function() {
        if (document.hidden) letGo();
      });
    }
  },

  kv_web_input_start__deps: ['$KvInput'],
  kv_web_input_start: function() {
    var canvas = document.getElementById("game");
    KvInput.listenToTouches(canvas);
    KvInput.listenToTheMouse(canvas);
    KvInput.listenToKeys();
    KvInput.listenToThePage();
  },

  // Moves up to `capacity` waiting events (four numbers each) into `out`; the number moved.
  kv_web_input_take__deps: ['$KvInput'],
  kv_web_input_take: function(out, capacity) {
    var n = Math.min(capacity, KvInput.queue.length / 4);
    for (var i = 0; i < 4 * n; i++) HEAPF64[(out >> 3) + i] = KvInput.queue[i];
    KvInput.queue.splice(0, 4 * n);
    return n;
  }
};
mergeInto(LibraryManager.library, LibraryKvInput);
