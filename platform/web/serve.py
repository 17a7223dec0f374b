#!/usr/bin/python3
"""Serves the published folder of the web page as a static host would,
with each file's precompressed form (FILE.br, FILE.gz) where the browser
takes that encoding, and "no-cache", so that a browser asks for a new
version at every visit (the page's service worker keeps it offline).

usage: serve.py FOLDER [PORT]   (on 127.0.0.1; PORT 8017 unless given)"""

import email.utils
import functools
import http.server
import os
import sys

ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm",
                             ".js": "text/javascript",
                             ".webmanifest": "application/manifest+json"})

    def accepted(self):
        return {part.split(";")[0].strip() for part in
                self.headers.get("Accept-Encoding", "").split(",")}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        for encoding, suffix in ENCODINGS:
            if encoding in self.accepted() and os.path.isfile(path + suffix):
                return self.send_encoded(path, encoding, suffix)
        return super().send_head()

    def send_encoded(self, path, encoding, suffix):
        f = open(path + suffix, "rb")
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified",
                         email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)


def server(folder, port=0, verbose=False):
    handler = functools.partial(Handler, directory=folder)
    s = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    s.verbose = verbose
    return s


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    s = server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8017,
               verbose=True)
    print("serve.py: the page is on http://127.0.0.1:%d/ (Ctrl-C ends)" %
          s.server_address[1], flush=True)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass
