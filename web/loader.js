// The page's loader: checks that the browser can run the game, downloads the program and
// its data with a progress bar counting the bytes, then starts the game script with both.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var bar = document.getElementById('bar');
  var status = document.getElementById('status');

  function fail(text) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
    window.tornelProblem = text;
  }

  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which the game is made of. ' +
             'Open the page in a current Chrome, Edge or Firefox, or turn WebAssembly back on.';
    var probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl')))
      return 'This browser has no WebGL, which the game draws with. ' +
             'Turn on hardware acceleration in the browser\'s settings, or try another browser.';
    return '';
  }

  var problem = missing();
  if (problem) return fail(problem);

  var names = ['tornel.wasm', 'tornel.data'];
  var done = {};
  var total = 0;

  function show() {
    var got = 0;
    names.forEach(function (n) { got += done[n] || 0; });
    var share = total > 0 ? Math.min(1, got / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', Math.round(share * 100));
    status.textContent = 'Loading\u2026 ' + (got / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(length);
            var at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(step.value);
          length += step.value.length;
          done[name] = length;
          show();
          return next();
        });
      }
      return next();
    });
  }

  var started = performance.now();
  window.tornelTimes = {};
  fetch('files.json').then(function (r) { return r.json(); }).then(function (sizes) {
    names.forEach(function (n) { total += sizes[n] || 0; });
    show();
    return Promise.all(names.map(download));
  }).then(function (buffers) {
    status.textContent = 'Starting\u2026';
    window.tornelTimes.downloaded = performance.now() - started;
    var canvas = document.getElementById('canvas');
    window.Module = {
      canvas: canvas,
      // Settings from the page's address, named as the desktop's environment names them
      // (index.html?TORNEL_SETTING_AD_FAIL_LOAD=true): the page has no environment of its own.
      preRun: [function () {
        new URLSearchParams(location.search).forEach(function (value, name) {
          if (/^TORNEL_SETTING_[A-Z0-9_]+$/.test(name)) ENV[name] = value;
        });
      }],
      wasmBinary: buffers[0],
      getPreloadedPackage: function () { return buffers[1]; },
      onFirstFrameLoop: function () {
        window.tornelTimes.firstFrame = performance.now();
        loading.hidden = true;
        showFullscreenButton();
      },
      onAbort: function (what) { fail('The game stopped with an error: ' + what + '. Reload the page to try again.'); },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    };
    var script = document.createElement('script');
    script.src = 'tornel.js';
    script.onerror = function () { fail('The game\'s script could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }).catch(function (error) {
    fail('The game could not be downloaded (' + error.message + '). Check the connection and reload the page.');
  });

  function showFullscreenButton() {
    var button = document.getElementById('fullscreen');
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    button.hidden = !!document.fullscreenElement;
    button.addEventListener('click', function () {
      root.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
    });
    document.addEventListener('fullscreenchange', function () { button.hidden = !!document.fullscreenElement; });
  }
})();
