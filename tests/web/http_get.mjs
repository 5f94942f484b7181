// Plain HTTP requests to a test server on 127.0.0.1, the path sent exactly as given
// (no normalisation by the client), on a connection of their own.
import http from 'node:http';

// Resolves to { status, headers, body } once the whole response is in.
export function get(port, path, { method = 'GET', headers = {} } = {}) {
    return new Promise((resolve, reject) => {
        const request = http.request({ host: '127.0.0.1', port, path, method, headers, agent: false }, (response) => {
            const chunks = [];
            response.on('data', (c) => chunks.push(c));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
            response.on('error', reject);
        });
        request.on('error', reject);
        request.setTimeout(10000, () => request.destroy(new Error(`${method} ${path}: no answer within 10 s`)));
        request.end();
    });
}

// Starts a download and drops the connection once the first bytes of the body
// arrive; resolves to the status, or to the error when the server dropped it first.
export function abortedDownload(port, path, headers = {}) {
    return new Promise((resolve) => {
        const request = http.get({ host: '127.0.0.1', port, path, headers, agent: false }, (response) => {
            response.once('data', () => {
                request.destroy();
                resolve(response.statusCode);
            });
            response.on('end', () => resolve(response.statusCode));
            response.on('error', () => {});
        });
        request.on('error', (error) => resolve(error.code));
        request.setTimeout(10000, () => request.destroy());
    });
}
