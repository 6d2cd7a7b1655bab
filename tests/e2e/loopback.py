# SPDX-License-Identifier: MIT
"""A web server on the loopback for the tests and the benchmarks: each request goes to the
`answer` given, with the request's handler (its command, path, headers and wfile) to answer on.
It serves from threads of its own until stop()."""

import http.server
import threading

VERSION_PATH = "/download/Perchly/version"


class LoopbackServer:
    def __init__(self, answer, methods=("GET",)):
        class Handler(http.server.BaseHTTPRequestHandler):
            def _answer(self):
                answer(self)

            def log_message(self, *args):
                pass

        for method in methods:
            setattr(Handler, "do_" + method, Handler._answer)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self.own = f"127.0.0.1:{self._server.server_address[1]}"
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    @property
    def url(self):
        """The version file's address on this server."""
        return f"http://{self.own}{VERSION_PATH}"

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


def send_empty(handler, status):
    """An answer without a body, after which the connection closes."""
    handler.send_response(status)
    handler.send_header("Content-Length", "0")
    handler.send_header("Connection", "close")
    handler.end_headers()
    handler.close_connection = True
