// Serves the built page on 127.0.0.1 only, compressed where a .gz sits beside a file:
//   node web/serve.js SITE_DIR PORT
// Prints "serving http://127.0.0.1:PORT/" once listening (PORT 0 picks a free one).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const [site, portText] = process.argv.slice(2);
if (!site || portText === undefined || !/^[0-9]+$/.test(portText)) {
  console.error('usage: node serve.js SITE_DIR PORT');
  process.exit(2);
}
const root = fs.realpathSync(site);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

const server = http.createServer((req, res) => {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files directly in the site folder, by their plain names.
  const file = path.join(root, path.basename(name));
  if (path.dirname(name) !== '/' || !types[path.extname(file)] || !fs.existsSync(file)) {
    res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  const headers = {'Content-Type': types[path.extname(file)], 'Cache-Control': 'no-cache'};
  let body = file;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
    body = file + '.gz';
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = fs.statSync(body).size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(body).pipe(res);
});
server.listen(Number(portText), '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
