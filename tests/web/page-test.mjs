// The game as a browser shows it: headless Chromium loads the page from a loopback server, a
// desktop-sized window reaches the menu by mouse, and a phone-sized one with a touch screen plays
// level 1 by touch, keeps its profile over a reload and shows the app-open ad on its return from
// the background. SITE (default build/web/site) is what scripts/web.sh builds; SCREENSHOTS names
// a folder for the phone's menu and level pictures.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import pngjs from "pngjs";
import { closeAd, fingers, launch, open, probe, serve, tapWhenShown, until, centre } from "./page.mjs";

const site = path.resolve(process.env.SITE || "build/web/site");
const shots = process.env.SCREENSHOTS;
let served, browser;

before(async () => {
  served = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  served?.server.close();
});

/// PNG's pixels, with at(x, y) giving one's [r, g, b].
function pixels(png) {
  const picture = pngjs.PNG.sync.read(png);
  picture.at = (x, y) => picture.data.subarray((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 3);
  return picture;
}

/// Colours told apart at 5 bits a channel, over every other pixel of rows Y0..Y1 (all by default).
function colourCount(png, y0 = 0, y1 = Infinity) {
  const picture = pixels(png);
  const colours = new Set();
  for (let y = y0; y < Math.min(y1, picture.height); y += 2)
    for (let x = 0; x < picture.width; x += 2) {
      const [r, g, b] = picture.at(x, y);
      colours.add((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
    }
  return colours.size;
}

/// A landscape a player would call drawn: many colours, a sky band at the top unlike the ground below.
function assertLandscape(png, what) {
  const picture = pixels(png);
  const mean = (y0, y1) => {
    const sum = [0, 0, 0];
    let n = 0;
    for (let y = y0; y < y1; y += 2)
      for (let x = 0; x < picture.width; x += 2, n++) picture.at(x, y).forEach((v, i) => (sum[i] += v));
    return sum.map((v) => v / n);
  };
  const sky = mean(0, Math.floor(picture.height * 0.15));
  const ground = mean(Math.floor(picture.height * 0.75), picture.height);
  const colours = colourCount(png);
  assert.ok(colours > 200, `${what}: ${colours} colours, a blank or flat picture`);
  const apart = sky.reduce((d, v, i) => d + Math.abs(v - ground[i]), 0);
  assert.ok(apart > 40, `${what}: the top (${sky.map(Math.round)}) looks like the bottom (${ground.map(Math.round)})`);
  assert.ok(sky[2] > sky[0], `${what}: the top is not sky-blue (${sky.map(Math.round)})`);
}

function keep(png, name) {
  if (shots) fs.writeFileSync(path.join(shots, name), png);
}

test("a desktop-sized window reaches the main menu by mouse, says nothing is wrong and opens a link in a new tab", async () => {
  const page = await open(browser, served.url, { width: 1280, height: 720, touch: false });
  const click = (at) => page.mouse.click(at.x, at.y);
  assert.equal(await closeAd(page, click), "App open");
  await until(page, "", (a) => a.scene === "MainMenu", "the main menu", 15);
  await until(page, "MainMenu/PrivacyPanel", (a) => a.shown, "the privacy notice");
  const errors = page.lines.filter((l) => /error|pageerror/i.test(l));
  assert.deepEqual(errors, [], "no error line in the console");

  // A link opens in a tab of its own, which cannot reach back into the game's page.
  await tapWhenShown(page, click, "MainMenu/PrivacyPanel/AcceptBtn");
  await tapWhenShown(page, click, "MainMenu/BonusPanel/CloseBtn");
  await until(page, "MainMenu/BonusPanel", (a) => !a.shown, "the bonus panel closed", 5);
  await tapWhenShown(page, click, "MainMenu/Menu/LinksBtn");
  // The tab asks for the link (no such host answers here).
  const asked = page.context().waitForEvent("request", (r) => r.url().startsWith("https://"));
  const opened = page.context().waitForEvent("page");
  await tapWhenShown(page, click, "MainMenu/LinksPanel/Promo4");
  const tab = await opened;
  assert.equal((await asked).url(), "https://store.quadtrail-games.example/details?id=com.quadtrailgames.farmtractor&q=farm+tractor");
  assert.notEqual(tab, page);
  assert.equal(await tab.evaluate(() => window.opener), null, "the link's tab can reach the game");
  assert.equal((await probe(page)).scene, "MainMenu", "the game's page left the menu");
  await page.context().close();
});

test("a phone plays level 1 by touch, keeps its profile over a reload and shows the app-open ad on return", async () => {
  const page = await open(browser, served.url, { width: 915, height: 412, touch: true });
  const touch = await fingers(page);
  assert.equal(await closeAd(page, touch.tap), "App open");
  await until(page, "", (a) => a.scene === "MainMenu", "the main menu", 15);
  await tapWhenShown(page, touch.tap, "MainMenu/PrivacyPanel/AcceptBtn");
  await tapWhenShown(page, touch.tap, "MainMenu/BonusPanel/CloseBtn");
  await until(page, "MainMenu/BonusPanel", (a) => !a.shown, "the bonus panel closed", 5);
  const menuShot = await page.screenshot();
  keep(menuShot, "web-menu-915x412.png");
  assert.ok(colourCount(menuShot) > 50, "the menu is drawn");
  const coins = (await probe(page, "profile:coins")).value;

  await tapWhenShown(page, touch.tap, "MainMenu/Menu/PlayBtn");
  assert.equal(await closeAd(page, touch.tap), "Interstitial");
  // The loading cover over the menu takes every tap until it goes.
  await until(page, "MainMenu/loading", (a) => !a.shown, "the loading cover gone", 5);
  await tapWhenShown(page, touch.tap, "MainMenu/ModesPanel/Mode0");
  await tapWhenShown(page, touch.tap, "MainMenu/Level/levels/Level1");
  await tapWhenShown(page, touch.tap, "MainMenu/Level/PlayBtn");
  assert.equal(await closeAd(page, touch.tap), "Interstitial");
  await until(page, "", (a) => a.scene === "demo", "level 1", 20);
  // The first level's guide to the keys, closed as a player does.
  await tapWhenShown(page, touch.tap, "Canvas/InstructionPanel/OkButton", 5);
  const start = await until(page, "Quad0", (a) => a.shown, "the quad", 10);
  const gas = await until(page, "JSInputController/Canvas/accelerateButton", (a) => a.shown, "the GAS pedal", 10);
  const right = await until(page, "JSInputController/Canvas/rightButton", (a) => a.shown, "the steering", 10);
  // The right thumb holds GAS while the left one steers: two fingers down at once.
  await touch.hold([{ ...centre(gas.rect), id: 1 }, { ...centre(right.rect), id: 2 }], 3);
  const moved = (await probe(page, "Quad0")).position;
  const travel = Math.hypot(moved[0] - start.position[0], moved[2] - start.position[2]);
  assert.ok(travel > 2, `the quad moved ${travel.toFixed(2)} m on 3 s of GAS`);
  const levelShot = await page.screenshot();
  keep(levelShot, "web-level1-915x412.png");
  assertLandscape(levelShot, "level 1");

  // Hidden and shown again, as a phone's app switcher does: back from the background, the app-open ad.
  const visibility = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await visibility(true);
  await page.waitForTimeout(500);
  await visibility(false);
  assert.equal(await closeAd(page, touch.tap), "App open");

  // The profile was written to IndexedDB: a reload keeps the privacy answer and the coins.
  await page.reload();
  await page.waitForFunction(() => window.quadtrailFirstFrameAt !== undefined, null, { timeout: 60000 });
  await closeAd(page, touch.tap);
  await until(page, "MainMenu/Menu", (a) => a.scene === "MainMenu" && a.shown, "the menu after the reload", 15);
  assert.equal((await probe(page, "MainMenu/PrivacyPanel")).shown, false, "the privacy notice shows again");
  assert.equal((await probe(page, "profile:coins")).value, coins, "the coins changed over the reload");
  await page.context().close();
});

test("a browser that refuses IndexedDB says once that progress cannot be saved, and the game plays on", async () => {
  // As a private window with no storage does: the database will not open.
  const refuse = () => {
    indexedDB.open = () => {
      throw new DOMException("The user denied permission to access the database.", "SecurityError");
    };
  };
  const page = await open(browser, served.url, { width: 915, height: 412, touch: true, before: refuse });
  const touch = await fingers(page);
  await closeAd(page, touch.tap);
  await until(page, "", (a) => a.scene === "MainMenu", "the main menu", 15);
  const notices = await page.evaluate(() => [...document.querySelectorAll("#notice:not([hidden])")].map((n) => n.textContent));
  assert.deepEqual(notices, ["Progress cannot be saved in this browser"]);
  await tapWhenShown(page, touch.tap, "MainMenu/PrivacyPanel/AcceptBtn");
  await until(page, "MainMenu/BonusPanel", (a) => a.shown, "the bonus panel after the privacy answer");
  // Kept in memory only: after a reload the privacy notice asks again.
  await page.reload();
  await page.waitForFunction(() => window.quadtrailFirstFrameAt !== undefined, null, { timeout: 60000 });
  await closeAd(page, touch.tap);
  await until(page, "MainMenu/PrivacyPanel", (a) => a.scene === "MainMenu" && a.shown, "the privacy notice again", 15);
  await page.context().close();
});

test("a phone held upright is asked to turn, and the game waits until it does", async () => {
  const page = await open(browser, served.url, { width: 412, height: 915, touch: true });
  const turn = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  assert.equal(await turn(), "flex", "no \"Turn your phone\" in portrait");
  const before = (await probe(page)).frames;
  await page.waitForTimeout(1000);
  assert.equal((await probe(page)).frames, before, "frames ran in portrait");
  await page.setViewportSize({ width: 915, height: 412 });
  assert.equal(await turn(), "none", "\"Turn your phone\" stays in landscape");
  await until(page, "", (a) => a.frames > before + 10, "frames once turned", 5);
  await page.context().close();
});
