#!/usr/bin/env node
// Serves the browser build (a folder of static files) over HTTP, for `./play --web` and the
// browser tests. No dependencies beyond Node itself.
//   node scripts/serve-web.mjs [--port N] [--host H] [DIR]
// The port (default 8080) falls back to the next free one when taken.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};

function handler(root) {
  return (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      response.writeHead(400).end("bad address\n");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    // Stay inside the folder whatever the address says.
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end("outside the build\n");
      return;
    }
    let stats;
    try {
      stats = statSync(file);
    } catch {
      response.writeHead(404).end("not found\n");
      return;
    }
    if (!stats.isFile()) {
      response.writeHead(404).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": stats.size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  };
}

function listen(server, host, port) {
  return new Promise((resolveListen, reject) => {
    const onError = (error) => {
      server.off("listening", onListening);
      reject(error);
    };
    const onListening = () => {
      server.off("error", onError);
      resolveListen(server.address().port);
    };
    server.once("error", onError);
    server.once("listening", onListening);
    server.listen(port, host);
  });
}

/// Starts serving `dir` on `host`, trying `port` and the next 20 before any free port (port 0
/// asks for any free port at once). Resolves to { server, port, url }.
export async function startServer(dir, { host = "127.0.0.1", port = 8080 } = {}) {
  const root = resolve(dir);
  const server = createServer(handler(root));
  const tries = port === 0 ? [0] : [...Array(21).keys()].map((i) => port + i).concat([0]);
  for (const candidate of tries) {
    try {
      const bound = await listen(server, host, candidate);
      const shown = host === "0.0.0.0" ? "127.0.0.1" : host;
      return { server, port: bound, url: `http://${shown}:${bound}/` };
    } catch (error) {
      if (error.code !== "EADDRINUSE" && error.code !== "EACCES") throw error;
    }
  }
  throw new Error("no free port to serve on");
}

async function main(argv) {
  let port = 8080;
  let host = "127.0.0.1";
  let dir = "build/web";
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--port" || arg === "--host") {
      const value = argv[++i];
      if (value === undefined) throw new Error(`${arg} needs a value`);
      if (arg === "--host") {
        host = value;
      } else {
        port = Number(value);
        if (!Number.isInteger(port) || port < 0 || port > 65535)
          throw new Error(`--port: "${value}" is not a port number (0 to 65535)`);
      }
    } else {
      dir = arg;
    }
  }
  try {
    if (!statSync(join(dir, "index.html")).isFile()) throw new Error();
  } catch {
    throw new Error(`${dir}/index.html is missing: build first (./play --web --no-serve)`);
  }
  const { url, port: bound } = await startServer(dir, { host, port });
  if (port !== 0 && bound !== port) console.log(`port ${port} is taken; using ${bound}`);
  console.log(`Monster Outpost is served at ${url} (Ctrl+C stops)`);
  if (host === "0.0.0.0") console.log(`on a phone on the same network: http://<this machine's address>:${bound}/`);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`serve-web: ${error.message}`);
    process.exit(2);
  });
}
