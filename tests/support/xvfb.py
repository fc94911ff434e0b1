"""xvfb.py: a virtual X display (Xvfb) for the window tests and benchmarks.

    sys.path.insert(0, "tests/support"); import xvfb
    server, display = xvfb.start("1280x1024x24", log_path)   # display: ":N"
    ...  env=dict(os.environ, DISPLAY=display)
    xvfb.stop(server)

or `with xvfb.running(geometry, log_path) as display:`. Xvfb picks a free
display itself (-displayfd) and writes its number once it accepts clients;
start() waits for that line and raises XvfbError with the reason when
Xvfb ends first or stays silent. Standard library only.
"""
import contextlib
import os
import select
import signal
import subprocess
import time


class XvfbError(RuntimeError):
    pass


def log_tail(log_path):
    if not log_path:
        return ""
    try:
        with open(log_path, errors="replace") as f:
            lines = f.read().strip().splitlines()
    except OSError:
        return ""
    return (": " + " / ".join(lines[-3:])) if lines else ""


def read_display_number(server, read_end, timeout_s, log_path):
    """The line Xvfb writes once ready, or XvfbError."""
    number = b""
    deadline = time.monotonic() + timeout_s
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            raise XvfbError("Xvfb gave no display number within %g s%s" % (timeout_s, log_tail(log_path)))
        chunk = os.read(read_end, 16)
        if not chunk:
            raise XvfbError("Xvfb ended with status %s%s" % (server.wait(), log_tail(log_path)))
        number += chunk
    return ":" + number.decode().strip()


def start(geometry="1280x1024x24", log_path=None, timeout_s=10):
    """(server, display) of a new Xvfb with one screen of GEOMETRY
    (WIDTHxHEIGHTxDEPTH), its messages in log_path (or dropped)."""
    read_end, write_end = os.pipe()
    log = open(log_path, "w") if log_path else subprocess.DEVNULL
    try:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", geometry,
                                   "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                                  start_new_session=True)
    except OSError:
        os.close(read_end)
        raise
    finally:
        os.close(write_end)
        if log_path:
            log.close()
    try:
        return server, read_display_number(server, read_end, timeout_s, log_path)
    except BaseException:
        stop(server)
        raise
    finally:
        os.close(read_end)


def stop(server):
    """Ends the server (and anything it started) and waits for it."""
    if server.poll() is None:
        try:
            os.killpg(server.pid, signal.SIGTERM)
            server.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    server.wait()


@contextlib.contextmanager
def running(geometry="1280x1024x24", log_path=None, timeout_s=10):
    """The display of an Xvfb that ends when the block does."""
    server, display = start(geometry, log_path, timeout_s)
    try:
        yield display
    finally:
        stop(server)
