// Decodes an 8-bit PNG (grey, RGB, palette, grey+alpha or RGBA; not interlaced) to
// RGBA bytes, so two PNGs written by different encoders compare pixel by pixel.
import { inflateSync } from 'node:zlib';

const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

export function decodePng(bytes) {
    if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let width, height, type, palette, transparency;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const kind = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            type = body[9];
            if (body[8] !== 8 || !(type in channels) || body[12] !== 0) {
                throw new Error(`unsupported PNG: depth ${body[8]}, colour type ${type}, interlace ${body[12]}`);
            }
        } else if (kind === 'PLTE') palette = body;
        else if (kind === 'tRNS') transparency = body;
        else if (kind === 'IDAT') data.push(body);
        at += 12 + length;
    }
    const n = channels[type];
    const stride = width * n;
    const raw = inflateSync(Buffer.concat(data));
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let x = 0; x < stride; ++x) {
            const a = x >= n ? out[x - n] : 0;
            const b = up[x];
            const c = x >= n ? up[x - n] : 0;
            let predicted = 0;
            if (filter === 1) predicted = a;
            else if (filter === 2) predicted = b;
            else if (filter === 3) predicted = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[x] = (line[x] + predicted) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        const px = rows.subarray(i * n, i * n + n);
        let rgb, alpha = 255;
        if (type === 3) {
            rgb = [palette[px[0] * 3], palette[px[0] * 3 + 1], palette[px[0] * 3 + 2]];
            if (transparency && px[0] < transparency.length) alpha = transparency[px[0]];
        } else if (type === 0 || type === 4) {
            rgb = [px[0], px[0], px[0]];
            if (type === 4) alpha = px[1];
        } else {
            rgb = [px[0], px[1], px[2]];
            if (type === 6) alpha = px[3];
        }
        rgba.set([...rgb, alpha], i * 4);
    }
    return { width, height, rgba };
}

// How two pictures differ: null when equal, else a sentence naming the first difference.
export function pictureDifference(a, b) {
    if (a.width !== b.width || a.height !== b.height) return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
    let count = 0, first = -1;
    for (let i = 0; i < a.rgba.length; i += 4) {
        if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) {
            if (first < 0) first = i;
            ++count;
        }
    }
    if (!count) return null;
    const x = (first / 4) % a.width, y = Math.floor(first / 4 / a.width);
    const hex = (p) => p.rgba.subarray(first, first + 4).toString('hex');
    return `${count} pixels differ, the first at (${x}, ${y}): ${hex(a)} against ${hex(b)}`;
}
