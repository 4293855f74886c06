// Plays the web build in Debian's chromium, headless, driven by playwright-core (which never downloads a
// browser). On three screens, each a fresh browser profile, it serves build-web/ from a local server, waits for
// the menu, answers the advert question, goes Play, Mountain, stage 1 and runs the hero to the right, and fails
// on any page error, a step that does not come, or a hero that does not move:
//   phone held sideways (844x390) and phone upright (390x844): touch only, as a phone's browser sends it; sound
//   starts at the first touch; sideways, the phone is turned upright and back, and the picture follows; upright,
//   the advert question's privacy link opens in a new tab
//   desktop (1280x720): the mouse through the menus, the arrow key to run; then a reload, which must come back
//   with the advert answer kept (the data folder lasted in IndexedDB), and Quit, which must end in the goodbye card
// A phone that starts straight in Mountain 1 must show the on-screen controls before anything is touched, and a
// launch that cannot begin must say so on the page.
// It prints what it measured: time to the first frame and to the menu, frames a second in the stage, the wasm
// and JavaScript heaps, and the download's size.
//   node browser_check.mjs BUILD_WEB_DIR [CHROMIUM]
import { chromium } from 'playwright-core';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = process.argv[2];
const browserPath = process.argv[3] || '/usr/bin/chromium';
if (!root) {
  console.error('usage: node browser_check.mjs BUILD_WEB_DIR [CHROMIUM]');
  process.exit(2);
}

// The game's screen, in logical pixels, that it letterboxes into the page.
const kLogicalWidth = 640, kLogicalHeight = 360;
const kPaths = {
  consentNo: 'MenuCanvas/Dialogs/ConsentDialog/Panel/No',
  consentDialog: 'MenuCanvas/Dialogs/ConsentDialog',
  privacy: 'MenuCanvas/Dialogs/ConsentDialog/Panel/Privacy',
  play: 'MenuCanvas/Menu/MainScreen/Buttons/PlayButton',
  mountain: 'MenuCanvas/Menu/WorldScreen/MountainCard',
  stage1: 'MenuCanvas/Menu/MountainStages/Stage1',
  quit: 'MenuCanvas/Menu/MainScreen/Buttons/QuitButton',
  quitYes: 'MenuCanvas/Dialogs/ExitDialog/Panel/Yes',
  right: 'HUDandMenus/TouchControls/Right',
  hero: 'Wendlefox',
};

// --- a local server for the build ---------------------------------------------------------------------------
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(root, path === '/' ? 'index.html' : path);
  try {
    const size = statSync(file).size;
    response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                              'Content-Length': size, 'Cache-Control': 'no-store' });
    createReadStream(file).pipe(response);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

// --- talking to the game --------------------------------------------------------------------------------------
function probe(page, question) {
  return page.evaluate((q) => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('pokko_probe', 'string', ['string'], [q]));
  }, question);
}

async function waitFor(what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`waited ${timeoutMs / 1000} s for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Where a UI element's centre is on the page, once it is shown and has stopped moving (screens slide in).
async function centreOf(page, path) {
  let last = '';
  const rect = await waitFor(`${path} to be shown`, async () => {
    const answer = await probe(page, `object ${path}`);
    const now = answer && answer.screen ? answer.screen.join(',') : '';
    const settled = now && now === last;
    last = now;
    return settled ? answer.screen : null;
  });
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const scale = Math.min(box.w / kLogicalWidth, box.h / kLogicalHeight);
  const left = box.x + (box.w - kLogicalWidth * scale) / 2, top = box.y + (box.h - kLogicalHeight * scale) / 2;
  return { x: left + (rect[0] + rect[2] / 2) * scale, y: top + (rect[1] + rect[3] / 2) * scale };
}

// A finger, as a phone's browser reports it: touch events only, no mouse.
function fingerOn(cdp) {
  const send = (type, at) => cdp.send('Input.dispatchTouchEvent',
                                      { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  return {
    async tap(at) {
      await send('touchStart', at);
      await new Promise((resolve) => setTimeout(resolve, 80));
      await send('touchEnd');
    },
    async hold(at, ms) {
      await send('touchStart', at);
      await new Promise((resolve) => setTimeout(resolve, ms));
      await send('touchEnd');
    },
  };
}

function mouseOn(page) {
  return {
    async tap(at) { await page.mouse.click(at.x, at.y, { delay: 80 }); },
  };
}

async function heroX(page) {
  const hero = await probe(page, `object ${kPaths.hero}`);
  return hero && hero.found ? hero.world[0] : null;
}

// When the page's lasting copy of the store (IndexedDB, written by data_folder.js) last changed: the newest
// time stamp of the store's files there, 0 when there are none.
function storeCopiedAt(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => resolve(0);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(0);
      const files = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const all = files.openCursor();
      let newest = 0;
      all.onsuccess = () => {
        const cursor = all.result;
        if (!cursor) return resolve(newest);
        if (/\/store\.db/.test(String(cursor.key))) newest = Math.max(newest, Number(cursor.value.timestamp));
        cursor.continue();
      };
      all.onerror = () => resolve(0);
    };
  }));
}

async function tapThrough(page, pointer, path) {
  await pointer.tap(await centreOf(page, path));
}

// --- one screen -------------------------------------------------------------------------------------------------
async function playOn(browser, screen) {
  const context = await browser.newContext(screen.options);
  // The check never reaches beyond this machine: addresses the game opens are recorded, not fetched.
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort());
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
  });
  const figures = { screen: screen.name };
  try {
    if (screen.straightIn) {
      // Straight into a stage, nothing touched yet: a page's on-screen controls are there from the start.
      await page.goto(`${address}?stage=Mountain:1`);
      await waitFor('Mountain 1', async () => (await heroX(page)) !== null);
      await page.waitForTimeout(500);
      const control = await probe(page, `object ${kPaths.right}`);
      if (!control.drawn) throw new Error('the on-screen controls are hidden before anything was touched');
      figures.controlsFromTheStart = true;
      // A launch that cannot begin (no such scene) says why on the page instead of leaving it blank.
      await page.goto(`${address}?scene=Nowhere`);
      await page.waitForFunction(() => !document.getElementById('loading').hidden &&
                                       /could not start: there is no scene 'Nowhere'/.test(
                                           document.getElementById('status').textContent), null, { timeout: 20000 });
      figures.failedLaunchSaysSo = true;
      if (errors.length) throw new Error(errors.join('\n'));
      return figures;
    }
    const start = Date.now();
    await page.goto(address);
    await waitFor('the first frame', async () => ((await probe(page, 'scene')) || {}).frame > 0);
    figures.firstFrameMs = Date.now() - start;
    await waitFor('the menu', async () => ((await probe(page, 'scene')) || {}).scene === 'MainMenu');
    figures.menuMs = Date.now() - start;

    const pointer = screen.touch ? fingerOn(await context.newCDPSession(page)) : mouseOn(page);
    // A phone's browser holds sound back until the page is touched. Headless chromium's own rule differs from
    // run to run, so the check holds it back itself, as such a browser would, and the first touch must let it go.
    const audio = (suspend) => page.evaluate((hold) => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return 'none';
      if (hold) context.suspend();
      return context.state;
    }, suspend);
    await audio(true);
    await waitFor('the sound to be held back', async () => (await audio(false)) === 'suspended', 3000);
    if (screen.opensLinks) {
      // The advert question's privacy link opens in a new tab (the local analytics' record, shown as text).
      const privacy = await centreOf(page, kPaths.privacy);
      const [opened] = await Promise.all([context.waitForEvent('page', { timeout: 5000 }), pointer.tap(privacy)]);
      figures.privacyOpens = opened.url().split(':')[0];
      await opened.close();
    }
    const copiedBefore = await storeCopiedAt(page);
    await tapThrough(page, pointer, kPaths.consentNo);
    await waitFor('the first touch to let the sound play', async () => (await audio(false)) === 'running', 3000);
    // The answer is a save point: the store's lasting copy follows within moments, with the page still open.
    await waitFor('the saved answer to reach IndexedDB', async () => (await storeCopiedAt(page)) > copiedBefore, 5000);
    figures.savedToIndexedDB = true;
    figures.soundAfterFirstTouch = true;
    await tapThrough(page, pointer, kPaths.play);
    await tapThrough(page, pointer, kPaths.mountain);
    await tapThrough(page, pointer, kPaths.stage1);
    await waitFor('Mountain 1', async () => ((await probe(page, 'scene')) || {}).scene === 'MountainWorld' &&
                                             (await heroX(page)) !== null);
    const right = await centreOf(page, kPaths.right);

    // The hero stands on the ground once the stage has faded in; then it runs right for a second and a half.
    await page.waitForTimeout(1500);
    const before = await heroX(page);
    if (screen.touch) {
      await fingerOn(await context.newCDPSession(page)).hold(right, 1500);
    } else {
      await page.keyboard.down('ArrowRight');
      await page.waitForTimeout(1500);
      await page.keyboard.up('ArrowRight');
    }
    const after = await heroX(page);
    figures.heroMoved = Number((after - before).toFixed(2));
    if (!(after - before > 1)) throw new Error(`the hero did not run right (x ${before} -> ${after})`);

    // Frames a second in the stage, what a frame's own work costs (emscripten calls Module.preMainLoop and
    // postMainLoop around each), and the heaps.
    await page.evaluate(() => {
      const costs = (window.pokkoFrameCosts = []);
      let began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => { costs.push(performance.now() - began); };
    });
    const framesBefore = (await probe(page, 'scene')).frame, timeBefore = Date.now();
    await page.waitForTimeout(3000);
    figures.fps = Number((((await probe(page, 'scene')).frame - framesBefore) * 1000 / (Date.now() - timeBefore))
      .toFixed(1));
    const costs = await page.evaluate(() => window.pokkoFrameCosts.slice().sort((a, b) => a - b));
    figures.frameWorkMs = Number((costs.reduce((a, b) => a + b, 0) / costs.length).toFixed(2));
    figures.frameWorkP95Ms = Number(costs[Math.floor(costs.length * 0.95)].toFixed(2));
    const heaps = await page.evaluate(() => ({ wasm: Module.HEAP8.length,
                                               js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
    figures.wasmHeapMB = Number((heaps.wasm / 2 ** 20).toFixed(1));
    figures.jsHeapMB = Number((heaps.js / 2 ** 20).toFixed(1));

    if (screen.turns) {
      // Turned upright and back: the game's picture follows the page, in the screen's real pixels.
      for (const [width, height] of [[390, 844], [844, 390]]) {
        await page.setViewportSize({ width, height });
        const dpr = screen.options.deviceScaleFactor;
        await waitFor(`the picture to follow the page to ${width}x${height}`, () => page.evaluate(
          ([w, h]) => { const c = document.getElementById('canvas'); return c.width === w && c.height === h; },
          [width * dpr, height * dpr]), 3000);
      }
      figures.followsTurns = true;
    }
    if (screen.portrait) {
      // Upright, the picture fits letterboxed (the taps above reached it) and the page says it is bigger sideways.
      if (!(await page.isVisible('#turn'))) throw new Error('upright, the page does not suggest turning the phone');
    }
    if (screen.reload) {
      // The advert answer was saved; a reload reads it back from IndexedDB and asks no more.
      await page.reload();
      await waitFor('the menu after a reload', async () => ((await probe(page, 'scene')) || {}).scene === 'MainMenu');
      await centreOf(page, kPaths.play);
      const dialog = await probe(page, `object ${kPaths.consentDialog}`);
      if (dialog && dialog.screen) throw new Error('after a reload the advert question is asked again: progress was lost');
      figures.keptOverReload = true;
      // Quit, yes: a page cannot close itself, so it says goodbye and offers to play again.
      await tapThrough(page, pointer, kPaths.quit);
      await tapThrough(page, pointer, kPaths.quitYes);
      await page.waitForSelector('#ended', { state: 'visible', timeout: 5000 });
      figures.quitShowsGoodbye = true;
    }
    if (errors.length) throw new Error(errors.join('\n'));
    return figures;
  } catch (error) {
    await page.screenshot({ path: join(root, `browser-check-${screen.name}.png`) }).catch(() => {});
    throw new Error(`${screen.name}: ${error.message}${errors.length ? '\n' + errors.join('\n') : ''}`);
  } finally {
    await context.close();
  }
}

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const screens = [
  { name: 'phone-straight-in', straightIn: true, options: { ...phone, viewport: { width: 844, height: 390 } } },
  { name: 'phone-sideways', touch: true, turns: true, options: { ...phone, viewport: { width: 844, height: 390 } } },
  { name: 'phone-upright', touch: true, portrait: true, opensLinks: true, options: { ...phone, viewport: { width: 390, height: 844 } } },
  { name: 'desktop', touch: false, reload: true, options: { viewport: { width: 1280, height: 720 } } },
];

// Chromium refuses to run as root inside its sandbox; anywhere else the sandbox stays on.
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: browserPath, args });
let failed = false;
try {
  for (const screen of screens) {
    try {
      console.log(JSON.stringify(await playOn(browser, screen)));
    } catch (error) {
      failed = true;
      console.error(`browser check: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}

// What a first visit downloads, compressed as a web server would send it.
let raw = 0, compressed = 0;
for (const file of ['index.html', 'pokko-data.js', 'pokko.js', 'pokko.wasm', 'pokko.data']) {
  const bytes = readFileSync(join(root, file));
  raw += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}
console.log(JSON.stringify({ downloadMB: Number((raw / 2 ** 20).toFixed(2)),
                             downloadGzipMB: Number((compressed / 2 ** 20).toFixed(2)) }));
process.exit(failed ? 1 : 0);
