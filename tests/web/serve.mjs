// Serves the browser build as a web server would, gzip included: node serve.mjs SITE HOST PORT.
import path from "node:path";
import { serve } from "./page.mjs";

const [site = "build/web/site", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
await serve(path.resolve(site), Number(port), host);
