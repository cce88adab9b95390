#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 as any static host would: gzip for clients that take it,
revalidation by modification time (no-cache), the WebAssembly type. Prints the address.

  web_server.py FOLDER [--port N] [--log]    (port 0 picks a free one; --log prints one line
                                               per body sent: path, bytes)
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys

COMPRESSIBLE = (".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".json", ".txt", ".md")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm",
                             ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript", ".data": "application/octet-stream"})
    compressed = {}  # (path, mtime) -> gzip bytes

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    log = False

    def log_message(self, format, *args):
        pass

    @classmethod
    def compress(cls, path):
        key = (os.path.realpath(path), os.stat(path).st_mtime_ns)
        if key not in cls.compressed:
            with open(path, "rb") as file:
                cls.compressed[key] = gzip.compress(file.read(), 9)
        return cls.compressed[key]

    def copyfile(self, source, outputfile):
        body = source.read()
        outputfile.write(body)
        if self.log:
            print("response %s %d" % (self.path, len(body)), flush=True)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (not path.endswith(COMPRESSIBLE) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")
                or self.headers.get("If-Modified-Since")):
            return super().send_head()
        stat = os.stat(path)
        body = self.compress(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return io.BytesIO(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8600)
    parser.add_argument("--log", action="store_true")
    args = parser.parse_args()
    Handler.log = args.log
    # Compressed once before serving, as a static host or CDN keeps its compressed copies.
    for folder, _, names in os.walk(args.folder):
        for name in names:
            if name.endswith(COMPRESSIBLE):
                Handler.compress(os.path.join(folder, name))
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("Serving %s at http://127.0.0.1:%d/ (Ctrl+C stops)" % (args.folder, server.server_port),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
