// The node twin runs headless (CI replays runs on it). SDL still looks for the browser's gamepads and screen
// when it starts; these stand in for them.
if (typeof navigator === 'undefined') globalThis.navigator = {};
if (!navigator.getGamepads) navigator.getGamepads = function () { return []; };
if (typeof window === 'undefined') {
  globalThis.window = {
    addEventListener: function () {},
    removeEventListener: function () {},
    devicePixelRatio: 1,
  };
}
