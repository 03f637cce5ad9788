#!/usr/bin/env python3
"""Assembles calc.html, one self-contained file: the page's markup with its
styles, scripts, the worker's source, the gzip-compressed WebAssembly
module, the window's skin (as PNG) and the help (the window's help page in
UTF-8, with the page's own keys section) inside.

    web/assemble_page.py MODULE.wasm OUTPUT.html"""

import base64
import gzip
import re
import struct
import sys
import zlib
from pathlib import Path

WEB = Path(__file__).resolve().parent
ROOT = WEB.parent


def png_of_bmp(bmp):
    """An 8-bit palette BMP (the skin) as a PNG of the same palette."""
    offset = struct.unpack_from("<I", bmp, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", bmp, 18)
    colours = struct.unpack_from("<I", bmp, 46)[0] or 256
    if bits != 8:
        raise SystemExit("the skin must be an 8-bit BMP")
    palette = b"".join(bmp[54 + 4 * i: 57 + 4 * i][::-1] for i in range(colours))
    stride = (width + 3) // 4 * 4
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride  # the BMP stores rows bottom up
        row = bmp[start:start + width]
        rows.append(b"\x01" + bytes((row[i] - (row[i - 1] if i else 0)) & 255 for i in range(width)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def help_body():
    """The window's help up to its keys section, then the page's keys."""
    page = (ROOT / "resources" / "Calc.htm").read_bytes().decode("cp1251")
    body = page[page.index("<h1>"):page.index('<h2 id="keys">')]
    keys = (WEB / "help_keys.html").read_text(encoding="utf-8")
    return body + keys[keys.index("-->") + 3:].lstrip()


def script_text(text):
    """A text that may stand inside a <script> element."""
    return re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE)


def main(module_path, output_path):
    parts = {
        "STYLE": (WEB / "page.css").read_text(encoding="utf-8").replace(
            "@SKIN@", "data:image/png;base64," + base64.b64encode(
                png_of_bmp((ROOT / "resources" / "skin.bmp").read_bytes())).decode()),
        "HELP": help_body(),
        "WORKER": script_text((WEB / "worker.js").read_text(encoding="utf-8")),
        "MODULE": base64.b64encode(gzip.compress(Path(module_path).read_bytes(), 9, mtime=0)).decode(),
        "SCRIPT": script_text("\n".join(
            (WEB / name).read_text(encoding="utf-8") for name in ("plot.js", "page.js"))),
    }
    page = (WEB / "page.html").read_text(encoding="utf-8")
    page = re.sub(r"@([A-Z]+)@", lambda m: parts[m.group(1)], page)
    Path(output_path).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
