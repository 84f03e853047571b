// A static server for the browser build: the right content types, the isolation headers the game's
// threads need, no directory listings, nothing outside its folder. Extra folders can be mounted under
// a path prefix (the play driver serves the promo sample this way).
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};

// mounts: [{ prefix: "/", dir: "/abs/folder" }, ...], longest prefix first.
export function startServer({ mounts, host = "127.0.0.1", port = 0, log = null }) {
  const sorted = [...mounts].sort((a, b) => b.prefix.length - a.prefix.length);
  const server = createServer(async (request, response) => {
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cross-Origin-Resource-Policy": "same-origin",
      "X-Content-Type-Options": "nosniff",
      "Cache-Control": "no-cache",
    };
    const fail = (status, text) => {
      response.writeHead(status, { ...headers, "Content-Type": "text/plain; charset=utf-8" });
      response.end(text + "\n");
    };
    if (request.method !== "GET" && request.method !== "HEAD") return fail(405, "Method Not Allowed");
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      return fail(400, "Bad Request");
    }
    if (pathname.includes("\0")) return fail(400, "Bad Request");
    const mount = sorted.find((m) => pathname.startsWith(m.prefix));
    if (!mount) return fail(404, "Not Found");
    let relative = pathname.slice(mount.prefix.length);
    if (relative === "" || relative.endsWith("/")) relative += "index.html";
    const file = path.resolve(mount.dir, "." + path.posix.normalize("/" + relative));
    if (file !== mount.dir && !file.startsWith(mount.dir + path.sep)) return fail(403, "Forbidden");
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      return fail(404, "Not Found");
    }
    if (!stat.isFile()) return fail(404, "Not Found");
    headers["Content-Type"] = types[path.extname(file).toLowerCase()] || "application/octet-stream";
    headers["Content-Length"] = stat.size;
    headers["Last-Modified"] = stat.mtime.toUTCString();
    const since = request.headers["if-modified-since"];
    if (since && Math.floor(stat.mtimeMs / 1000) <= Math.floor(Date.parse(since) / 1000)) {
      delete headers["Content-Length"];
      response.writeHead(304, headers);
      return response.end();
    }
    response.writeHead(200, headers);
    if (log) log(`${request.method} ${pathname} 200 ${stat.size}`);
    if (request.method === "HEAD") return response.end();
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

// node serve.mjs DIR [--port N] [--host ADDR]
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const dir = path.resolve(args[0] || ".");
  let port = 8000;
  let host = "127.0.0.1";
  for (let i = 1; i < args.length; ++i) {
    if (args[i] === "--port") port = Number(args[++i]);
    else if (args[i] === "--host") host = args[++i];
    else {
      console.error(`serve.mjs: unknown option ${args[i]}`);
      process.exit(2);
    }
  }
  const server = await startServer({ mounts: [{ prefix: "/", dir }], host, port });
  const address = server.address();
  const shown = address.family === "IPv6" ? `[${address.address}]` : address.address;
  console.log(`Serving ${dir} at http://${shown}:${address.port}/`);
}
