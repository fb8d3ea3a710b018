// The browser build's page in headless Chromium, for the test and the benchmark: a loopback server
// over build/web/site (gzip, as a web server sends it) and the system's Chromium driven through
// playwright-core, with the page's own probe (Module.quadtrailProbe) to find what to touch.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

/// Serves SITE on HOST:PORT (PORT 0: any free one); gzip when the client takes it. Resolves
/// to { server, url, sent } where sent counts the bytes of every body sent.
export async function serve(site, port = 0, host = "127.0.0.1") {
  const sent = { bytes: 0 };
  const packed = new Map();  // file -> { time, body }: each file compressed once while it stays the same
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://host").pathname);
    const file = path.join(site, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const time = fs.statSync(file).mtimeMs;
      if (packed.get(file)?.time !== time) packed.set(file, { time, body: zlib.gzipSync(body, { level: 9 }) });
      body = packed.get(file).body;
      headers["Content-Encoding"] = "gzip";
    }
    sent.bytes += body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((resolve) => server.listen(port, host, resolve));
  return { server, url: `http://${host}:${server.address().port}/`, sent };
}

/// The system's Chromium, headless, drawing WebGL 2 with SwiftShader, with nothing that reaches
/// past the machine. CHROMIUM names another browser.
export async function launch() {
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--autoplay-policy=user-gesture-required",
    // No name resolves but the loopback server's: a link the game opens goes nowhere.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
  ];
  const { chromium } = await import("playwright-core");
  // Chromium's sandbox will not start as root; anyone else keeps it.
  const sandbox = process.getuid?.() !== 0;
  return chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args, chromiumSandbox: sandbox });
}

/// A page of BROWSER at WIDTH×HEIGHT; TOUCH: a phone's touch screen; BEFORE: a function run in
/// the page before its own script. Console lines are kept in page.lines.
export async function open(browser, url, { width, height, touch, before }) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.quadtrailFirstFrameAt !== undefined, null, { timeout: 60000 });
  page.firstFrameMs = Date.now() - started;
  return page;
}

/// The probe's answer for PATH (a scene path, "profile:KEY", or "" for the scene and ad alone).
export function probe(page, what = "") {
  return page.evaluate((p) => Module.quadtrailProbe(p), what);
}

/// Waits up to SECONDS for TEST(probe answer for WHAT) to hold; the last answer, or throws naming WHY.
export async function until(page, what, test, why, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let answer;
  while (Date.now() < end) {
    answer = await probe(page, what);
    if (test(answer)) return answer;
    await page.waitForTimeout(100);
  }
  throw new Error(`${why}: not within ${seconds} s (last: ${JSON.stringify(answer)})`);
}

export const centre = (rect) => ({ x: (rect[0] + rect[2]) / 2, y: (rect[1] + rect[3]) / 2 });

/// Touches, as a phone's fingers make them, through the DevTools protocol.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
  return {
    tap: async (at) => {
      await send("touchStart", [at]);
      await page.waitForTimeout(60);
      await send("touchEnd", []);
      await page.waitForTimeout(100);
    },
    /// POINTS held down together for SECONDS, then lifted.
    hold: async (points, seconds) => {
      await send("touchStart", points);
      await page.waitForTimeout(seconds * 1000);
      await send("touchEnd", []);
    },
  };
}

/// The full-screen test ad on screen closed with its close button, once its countdown ran out.
export async function closeAd(page, tap) {
  const shown = await until(page, "", (a) => a.ad && a.ad.secondsLeft === 0, "a test ad counted down", 30);
  await tap(centre(shown.ad.close));
  await until(page, "", (a) => !a.ad, "the test ad closed", 5);
  return shown.ad.format;
}

/// The object at PATH tapped once it is shown.
export async function tapWhenShown(page, tap, objectPath, seconds = 15) {
  const found = await until(page, objectPath, (a) => a.shown, `${objectPath} shown`, seconds);
  await tap(centre(found.rect));
}
