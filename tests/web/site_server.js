// A static web server for the site's tests and the bench, set up as a school's server would be:
// each file with its type and its date, and where a .br or .gz of it lies beside it and the
// browser takes that encoding, the compressed file sent in its place. Stopping it cuts the
// network for the pages it served.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const encodings = [["br", ".br"], ["gzip", ".gz"]];

class SiteServer {
  // Serves `folder` on 127.0.0.1 at a free port.
  static async start(folder) {
    const server = new SiteServer(folder);
    await new Promise((resolve) => server.http.listen(0, "127.0.0.1", resolve));
    server.url = `http://127.0.0.1:${server.http.address().port}`;
    return server;
  }

  constructor(folder) {
    this.folder = path.resolve(folder);
    this.requests = []; // the paths asked for, in order
    this.http = http.createServer((request, response) => this.answer(request, response));
  }

  answer(request, response) {
    const wanted = decodeURIComponent(new URL(request.url, "http://server").pathname);
    this.requests.push(wanted);
    let file = path.join(this.folder, wanted);
    if (wanted.endsWith("/"))
      file = path.join(file, "index.html");
    if (!file.startsWith(this.folder + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const modified = fs.statSync(file).mtime;
    modified.setMilliseconds(0);
    if (new Date(request.headers["if-modified-since"]) >= modified) {
      response.writeHead(304).end();
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Last-Modified": modified.toUTCString(),
      "Cache-Control": "no-cache",
      "Vary": "Accept-Encoding",
    };
    const accepted = (request.headers["accept-encoding"] || "").split(/\s*,\s*/);
    const [encoding, suffix] =
      encodings.find(([name, suffix]) => accepted.includes(name) && fs.existsSync(file + suffix)) || [];
    if (encoding) {
      file += suffix;
      headers["Content-Encoding"] = encoding;
    }
    headers["Content-Length"] = fs.statSync(file).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD")
      response.end();
    else if (this.held && wanted.endsWith(this.held.suffix))
      this.sendHalfway(file, encoding, response);
    else
      fs.createReadStream(file).pipe(response);
  }

  // The next file asked for whose path ends with `suffix` is sent up to its middle, and the rest
  // held back until `release()`: a download caught halfway on a slow line. `reached` gives the
  // encoding sent ("" for none) and the bytes sent so far, once they are.
  holdHalfway(suffix) {
    let release, reached;
    const released = new Promise((resolve) => (release = resolve));
    this.held = { suffix, released, reached: new Promise((resolve) => (reached = resolve)), reach: reached };
    return { reached: this.held.reached, release };
  }

  async sendHalfway(file, encoding, response) {
    const { released, reach } = this.held;
    this.held = null;
    const bytes = fs.readFileSync(file);
    const half = Math.floor(bytes.length / 2);
    response.write(bytes.subarray(0, half), () => reach({ encoding: encoding || "", sent: half }));
    await released;
    response.end(bytes.subarray(half));
  }

  async stop() {
    if (!this.http.listening)
      return;
    const closed = new Promise((resolve) => this.http.close(resolve));
    this.http.closeAllConnections();
    await closed;
  }
}

module.exports = { SiteServer };
