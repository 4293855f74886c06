// Browsers keep a page silent until the player touches it, clicks or presses a key. SDL makes its audio context
// when the game opens sound; the first such gesture (and any later one, should the browser suspend it again)
// resumes it.
(function () {
  function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (gesture) {
    window.addEventListener(gesture, resume, true);
  });
})();
