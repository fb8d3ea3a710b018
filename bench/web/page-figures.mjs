// The browser build's figures in headless Chromium (SwiftShader's WebGL 2): the bytes sent for a
// first load (gzip, as served), the time from the page's request to its first frame, and the work
// of a frame of level 1 at Medium, 1280x720 (from the start of the animation-frame callback to
// the end of its GL work: a pixel read back), the quad driving off with W held. Run it on two cores, after
// scripts/web.sh --build-only:
//   taskset -c 0,1 node bench/web/page-figures.mjs [SITE]
import path from "node:path";
import { closeAd, launch, open, serve, tapWhenShown, until } from "../../tests/web/page.mjs";

const site = path.resolve(process.argv[2] || "build/web/site");
const served = await serve(site);
const browser = await launch();
const page = await open(browser, served.url, { width: 1280, height: 720, touch: false });
// From the navigation's start (performance.now's zero) to the first frame the engine ran.
const firstFrame = Math.round(
  await page.evaluate(
    () =>
      new Promise((resolve) => {
        const watch = () => (Module.quadtrailProbe("").frames > 0 ? resolve(performance.now()) : requestAnimationFrame(watch));
        watch();
      }),
  ),
);
await page.waitForLoadState("networkidle");
const transfer = served.sent.bytes;

const click = (at) => page.mouse.click(at.x, at.y);
await closeAd(page, click);
await until(page, "", (a) => a.scene === "MainMenu", "the main menu", 15);
for (const step of ["MainMenu/PrivacyPanel/AcceptBtn", "MainMenu/BonusPanel/CloseBtn"]) await tapWhenShown(page, click, step);
await until(page, "MainMenu/BonusPanel", (a) => !a.shown, "the bonus panel closed", 5);
await tapWhenShown(page, click, "MainMenu/Menu/PlayBtn");
await closeAd(page, click);
await until(page, "MainMenu/loading", (a) => !a.shown, "the loading cover gone", 5);
for (const step of ["MainMenu/ModesPanel/Mode0", "MainMenu/Level/levels/Level1", "MainMenu/Level/PlayBtn"])
  await tapWhenShown(page, click, step);
await closeAd(page, click);
await until(page, "", (a) => a.scene === "demo", "level 1", 20);
await tapWhenShown(page, click, "Canvas/InstructionPanel/OkButton", 5);
await page.keyboard.down("KeyW");
await page.waitForTimeout(1000);

// Emscripten calls these around every frame of its main loop.
const timed = await page.evaluate(
  (count) =>
    new Promise((resolve) => {
      const gl = document.getElementById("canvas").getContext("webgl2");
      // Chromium's gl.finish does not wait for its GPU process; reading a pixel back does.
      const pixel = new Uint8Array(4);
      const ms = [];
      const cpu = [];
      let start = 0;
      Module.preMainLoop = () => {
        start = performance.now();
      };
      Module.postMainLoop = () => {
        cpu.push(performance.now() - start);
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        ms.push(performance.now() - start);
        if (ms.length === count) {
          Module.preMainLoop = Module.postMainLoop = undefined;
          resolve({ ms, cpu });
        }
      };
    }),
  300,
);
const { ms: frames, cpu } = timed;
frames.sort((a, b) => a - b);
const at = (share) => frames[Math.min(frames.length - 1, Math.floor(share * frames.length))];
const average = (values) => values.reduce((s, v) => s + v, 0) / values.length;
const mean = average(frames);
console.log(`transfer (gzip, first load): ${(transfer / 1e6).toFixed(2)} MB`);
console.log(`navigation start to the first frame: ${firstFrame} ms`);
console.log(
  `level 1 at Medium, 1280x720, ${frames.length} frames: mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, ` +
    `p95 ${at(0.95).toFixed(2)} ms; of which the callback itself (game, GL calls) ${average(cpu).toFixed(2)} ms ` +
    `and the wait for the GL work to end ${(mean - average(cpu)).toFixed(2)} ms`,
);
await browser.close();
served.server.close();
