// One request over an engine's debugging WebSocket, with nothing but Node's own http and crypto
// modules (the Node.js of Debian 12 has no WebSocket client of its own): the client side of the
// protocol's handshake and text frames, enough to send one command and read its answer.
'use strict';
const crypto = require('crypto');
const http = require('http');

const kHandshakeGuid = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

// A client frame: final, the opcode, masked as clients must.
function clientFrame(opcode, payload) {
  const length = payload.length;
  let header;
  if (length < 126) {
    header = Buffer.from([0x80 | opcode, 0x80 | length]);
  } else if (length < 65536) {
    header = Buffer.alloc(4);
    header.writeUInt16BE(length, 2);
    header[1] = 0x80 | 126;
  } else {
    header = Buffer.alloc(10);
    header.writeBigUInt64BE(BigInt(length), 2);
    header[1] = 0x80 | 127;
  }
  header[0] = 0x80 | opcode;
  const mask = crypto.randomBytes(4);
  const masked = Buffer.alloc(length);
  for (let i = 0; i < length; ++i) masked[i] = payload[i] ^ mask[i % 4];
  return Buffer.concat([header, mask, masked]);
}

// Splits whole frames off the front of `buffer`: [{ fin, opcode, payload }], and the rest.
function readFrames(buffer) {
  const frames = [];
  for (;;) {
    if (buffer.length < 2) break;
    const masked = (buffer[1] & 0x80) !== 0;
    let length = buffer[1] & 0x7f;
    let offset = 2;
    if (length === 126) {
      if (buffer.length < 4) break;
      length = buffer.readUInt16BE(2);
      offset = 4;
    } else if (length === 127) {
      if (buffer.length < 10) break;
      length = Number(buffer.readBigUInt64BE(2));
      offset = 10;
    }
    const maskOffset = offset;
    if (masked) offset += 4;
    if (buffer.length < offset + length) break;
    let payload = buffer.subarray(offset, offset + length);
    if (masked) {
      const mask = buffer.subarray(maskOffset, maskOffset + 4);
      payload = Buffer.from(payload.map((byte, i) => byte ^ mask[i % 4]));
    }
    frames.push({ fin: (buffer[0] & 0x80) !== 0, opcode: buffer[0] & 0x0f, payload });
    buffer = buffer.subarray(offset + length);
  }
  return { frames, rest: buffer };
}

// Sends `message` (an object, as JSON) to the WebSocket at `address` and resolves with the first
// answer for which `isAnswer(parsed)` holds; rejects after `ms` or when the connection fails.
function request(address, message, isAnswer, ms) {
  return new Promise((resolve, reject) => {
    const url = new URL(address);
    const key = crypto.randomBytes(16).toString('base64');
    let socket = null;
    const finish = (error, value) => {
      clearTimeout(timer);
      if (socket) socket.destroy();
      if (error) reject(error); else resolve(value);
    };
    const timer = setTimeout(() => finish(new Error(`no answer within ${ms / 1000} s`)), ms);
    const upgrade = http.get({
      host: url.hostname, port: url.port, path: url.pathname + url.search,
      headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Key': key,
                 'Sec-WebSocket-Version': '13' },
    });
    upgrade.on('response', (response) => {
      response.resume();
      finish(new Error(`the debugging port answered ${response.statusCode}, not a WebSocket`));
    });
    upgrade.on('error', (error) => finish(new Error(`the debugging connection failed: ${error}`)));
    upgrade.on('upgrade', (response, upgraded, head) => {
      socket = upgraded;
      const accept = crypto.createHash('sha1').update(key + kHandshakeGuid).digest('base64');
      if (response.headers['sec-websocket-accept'] !== accept) {
        return finish(new Error('the debugging port answered a wrong handshake'));
      }
      let buffer = Buffer.from(head);
      let parts = [];
      const onData = (chunk) => {
        const read = readFrames(Buffer.concat([buffer, chunk]));
        buffer = read.rest;
        for (const frame of read.frames) {
          if (frame.opcode === 0x8) return finish(new Error('the debugging port closed'));
          if (frame.opcode === 0x9) {
            socket.write(clientFrame(0xa, frame.payload));
            continue;
          }
          if (frame.opcode !== 0x1 && frame.opcode !== 0x0) continue;
          parts.push(frame.payload);
          if (!frame.fin) continue;
          const text = Buffer.concat(parts).toString('utf8');
          parts = [];
          let parsed;
          try {
            parsed = JSON.parse(text);
          } catch {
            continue;
          }
          if (isAnswer(parsed)) return finish(null, parsed);
        }
      };
      socket.on('data', onData);
      socket.on('error', (error) => finish(new Error(`the debugging connection failed: ${error}`)));
      socket.on('close', () => finish(new Error('the debugging port closed')));
      socket.write(clientFrame(0x1, Buffer.from(JSON.stringify(message), 'utf8')));
      if (buffer.length) onData(Buffer.alloc(0));
    });
  });
}

module.exports = { request, clientFrame, readFrames };
