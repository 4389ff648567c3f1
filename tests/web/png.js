// Reads and writes the PNG files the tests compare against: 8-bit RGB, RGBA
// or palette, not interlaced, as the golden frames, the snapshot tool and
// Chromium's screenshots are written. Pixels come back as RGBA bytes, as a canvas gives them.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(left, up, upLeft) {
    const p = left + up - upLeft;
    const pa = Math.abs(p - left);
    const pb = Math.abs(p - up);
    const pc = Math.abs(p - upLeft);
    if (pa <= pb && pa <= pc)
        return left;
    return pb <= pc ? up : upLeft;
}

// { width, height, rgba } from the bytes of a PNG file.
function decodePng(bytes, name = 'PNG') {
    if (!bytes.subarray(0, 8).equals(SIGNATURE))
        throw new Error(`${name}: not a PNG file`);
    let header = null;
    let palette = null;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR')
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colourType: body[9],
                interlace: body[12] };
        else if (type === 'PLTE')
            palette = body;
        else if (type === 'IDAT')
            data.push(body);
        else if (type === 'IEND')
            break;
        at += 12 + length;
    }
    if (!header)
        throw new Error(`${name}: no header`);
    const channels = { 2: 3, 3: 1, 6: 4 }[header.colourType];
    if (header.depth !== 8 || !channels || header.interlace !== 0 || (header.colourType === 3 && !palette))
        throw new Error(`${name}: only 8-bit RGB, RGBA or palette without interlace is read here`);

    const { width, height } = header;
    const raw = zlib.inflateSync(Buffer.concat(data));
    const rowBytes = width * channels;
    if (raw.length !== height * (rowBytes + 1))
        throw new Error(`${name}: image data of the wrong size`);
    const rows = Buffer.alloc(height * rowBytes);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (rowBytes + 1)];
        const source = y * (rowBytes + 1) + 1;
        const row = y * rowBytes;
        for (let i = 0; i < rowBytes; ++i) {
            const left = i >= channels ? rows[row + i - channels] : 0;
            const up = y > 0 ? rows[row - rowBytes + i] : 0;
            const upLeft = y > 0 && i >= channels ? rows[row - rowBytes + i - channels] : 0;
            let predicted;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) >> 1; break;
            case 4: predicted = paeth(left, up, upLeft); break;
            default: throw new Error(`${name}: unknown row filter ${filter}`);
            }
            rows[row + i] = (raw[source + i] + predicted) & 0xff;
        }
    }
    if (channels === 4)
        return { width, height, rgba: rows };
    const rgba = Buffer.alloc(width * height * 4);
    const source = channels === 1 ? palette : rows;
    for (let p = 0; p < width * height; ++p) {
        const colour = channels === 1 ? 3 * rows[p] : 3 * p;
        if (colour + 3 > source.length)
            throw new Error(`${name}: pixel ${p} names a colour the palette lacks`);
        rgba[4 * p] = source[colour];
        rgba[4 * p + 1] = source[colour + 1];
        rgba[4 * p + 2] = source[colour + 2];
        rgba[4 * p + 3] = 255;
    }
    return { width, height, rgba };
}

function readPng(file) {
    return decodePng(fs.readFileSync(file), file);
}

function crc32(bytes) {
    let crc = ~0;
    for (const byte of bytes) {
        crc ^= byte;
        for (let k = 0; k < 8; ++k)
            crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return ~crc >>> 0;
}

function chunk(type, body) {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
}

// Writes RGBA pixels as an RGBA PNG (for the images a failing test leaves).
function writePng(file, { width, height, rgba }) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;
    header[9] = 6;
    const raw = Buffer.alloc(height * (width * 4 + 1));
    for (let y = 0; y < height; ++y)
        Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
    fs.writeFileSync(file, Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)),
        chunk('IEND', Buffer.alloc(0))]));
}

module.exports = { decodePng, readPng, writePng };
