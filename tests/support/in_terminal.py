#!/usr/bin/env python3
"""Runs a command on a terminal of its own, as a user at a terminal would.

    in_terminal.py TRANSCRIPT [--interrupt-after TEXT] -- COMMAND [ARGUMENT]...

The command's standard input, output and error are a new pseudo-terminal,
which is its controlling terminal. Everything it writes there goes to the
file TRANSCRIPT as it came, escapes and carriage returns included. With
--interrupt-after, Ctrl+C is typed on the terminal once TEXT has appeared
(the terminal then sends SIGINT, as for a user). Prints "exit N" or
"signal N" for how the command ended; fails when it ran past 120 s.
"""
import os
import pty
import select
import sys
import time


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 3 or "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    transcript, options, command = arguments[0], arguments[1:split], arguments[split + 1:]
    interrupt_after = options[1].encode() if options[:1] == ["--interrupt-after"] else None

    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    seen = b""
    interrupted = False
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.1)
        if not ready:
            continue
        try:
            chunk = os.read(terminal, 65536)
        except OSError:  # the command has ended and closed the terminal
            break
        if not chunk:
            break
        seen += chunk
        if interrupt_after and not interrupted and interrupt_after in seen:
            os.write(terminal, b"\x03")
            interrupted = True
    else:
        os.kill(pid, 9)
        sys.exit("in_terminal.py: the command ran past 120 s")
    _, status = os.waitpid(pid, 0)
    with open(transcript, "wb") as file:
        file.write(seen)
    if os.WIFSIGNALED(status):
        print("signal", os.WTERMSIG(status))
    else:
        print("exit", os.WEXITSTATUS(status))


main()
