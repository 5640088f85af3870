// A WebSocket client for a server on this machine, on node's own `net`: text messages, no
// extensions. Node has a WebSocket of its own only from version 22 (20 behind a flag), and
// Debian 12 ships 18.
"use strict";
const crypto = require("node:crypto");
const net = require("node:net");

class WebSocketClient {
  // Opens `url` (ws://host:port/path) and resolves once the server has accepted it.
  static connect(url) {
    const { hostname, port, pathname } = new URL(url);
    const key = crypto.randomBytes(16).toString("base64");
    return new Promise((resolve, reject) => {
      const socket = net.connect(Number(port), hostname);
      socket.once("error", reject);
      socket.once("connect", () => socket.write(
        `GET ${pathname} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\n` +
        `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`));
      let head = Buffer.alloc(0);
      const readHead = (data) => {
        head = Buffer.concat([head, data]);
        const end = head.indexOf("\r\n\r\n");
        if (end < 0)
          return;
        socket.off("data", readHead);
        socket.off("error", reject);
        const status = head.toString("latin1", 0, head.indexOf("\r\n"));
        if (!/^HTTP\/1\.1 101 /.test(status)) {
          socket.destroy();
          reject(new Error(`${url}: ${status}`));
          return;
        }
        resolve(new WebSocketClient(socket, head.subarray(end + 4)));
      };
      socket.on("data", readHead);
    });
  }

  constructor(socket, rest) {
    this.socket = socket;
    this.onmessage = () => {};
    this.onclose = () => {};
    this.chunks = [];
    this.length = 0;
    this.needed = 0; // bytes the frame being received needs
    this.fragments = [];
    socket.on("data", (data) => this.receive(data));
    socket.on("close", () => this.onclose());
    socket.on("error", () => {}); // a close follows
    if (rest.length)
      this.receive(rest);
  }

  send(text) {
    const payload = Buffer.from(text, "utf8");
    const mask = crypto.randomBytes(4);
    let header;
    if (payload.length < 126) {
      header = Buffer.from([0x81, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      header = Buffer.from([0x81, 0x80 | 126, 0, 0]);
      header.writeUInt16BE(payload.length, 2);
    } else {
      header = Buffer.alloc(10);
      header.set([0x81, 0x80 | 127]);
      header.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    for (let i = 0; i < payload.length; ++i)
      payload[i] ^= mask[i & 3];
    this.socket.write(Buffer.concat([header, mask, payload]));
  }

  close() {
    this.socket.end();
  }

  // Frames come in pieces of any size; a frame is read once all its bytes are here.
  receive(data) {
    this.chunks.push(data);
    this.length += data.length;
    if (this.length < this.needed)
      return;
    let buffer = Buffer.concat(this.chunks);
    for (let frame; (frame = readFrame(buffer));) {
      this.handle(frame);
      buffer = buffer.subarray(frame.size);
    }
    this.chunks = [buffer];
    this.length = buffer.length;
    this.needed = frameSize(buffer);
  }

  handle({ final, opcode, payload }) {
    if (opcode === 0x8) {
      this.socket.end();
    } else if (opcode === 0x9) {
      const pong = Buffer.concat([Buffer.from([0x8a, 0x80 | payload.length]), Buffer.alloc(4), payload]);
      this.socket.write(pong); // a zero mask leaves the payload as it is
    } else if (opcode <= 0x2) {
      this.fragments.push(payload);
      if (final) {
        const message = Buffer.concat(this.fragments).toString("utf8");
        this.fragments = [];
        this.onmessage({ data: message });
      }
    }
  }
}

// The whole size of the frame at the start of `buffer`, or 0 while its header is incomplete.
function frameSize(buffer) {
  if (buffer.length < 2)
    return 0;
  const short = buffer[1] & 0x7f;
  if (short < 126)
    return 2 + short;
  if (short === 126)
    return buffer.length < 4 ? 0 : 4 + buffer.readUInt16BE(2);
  return buffer.length < 10 ? 0 : 10 + Number(buffer.readBigUInt64BE(2));
}

// The frame at the start of `buffer` (a server's frames are not masked), or null.
function readFrame(buffer) {
  const size = frameSize(buffer);
  if (!size || buffer.length < size)
    return null;
  const headerSize = (buffer[1] & 0x7f) < 126 ? 2 : (buffer[1] & 0x7f) === 126 ? 4 : 10;
  return { final: (buffer[0] & 0x80) !== 0, opcode: buffer[0] & 0x0f, size,
           payload: buffer.subarray(headerSize, size) };
}

module.exports = { WebSocketClient };
