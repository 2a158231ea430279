#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The Wayland counterpart of firstmap: starts a program and prints the
# milliseconds from its start until sway maps its first window. A Wayland
# window is mapped by its first frame, so this is its first drawing too. Then
# it ends the program.
#   waylandmap.py SWAYSOCK FOLDER PROGRAM [ARGUMENT ...]
# FOLDER is the program's working directory.
import json
import os
import signal
import struct
import socket
import subprocess
import sys
import time

MAGIC = b"i3-ipc"
SUBSCRIBE = 2


def message(kind, payload):
    return MAGIC + struct.pack("=II", len(payload), kind) + payload


def receive(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise SystemExit("sway closed its socket")
        data += chunk
    return data


def reply(connection):
    head = receive(connection, len(MAGIC) + 8)
    length, _ = struct.unpack("=II", head[len(MAGIC):])
    return json.loads(receive(connection, length))


def main():
    sway, folder, program = sys.argv[1], sys.argv[2], sys.argv[3:]
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(sway)
    connection.sendall(message(SUBSCRIBE, b'["window"]'))
    if not reply(connection).get("success"):
        raise SystemExit("sway did not subscribe")
    connection.settimeout(20)
    start = time.monotonic()
    game = subprocess.Popen(program, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    try:
        while True:
            event = reply(connection)
            if event.get("change") == "new" and event["container"].get("pid") == game.pid:
                print(f"{(time.monotonic() - start) * 1000:.1f}")
                return
    finally:
        os.killpg(game.pid, signal.SIGTERM)
        game.wait()


main()
