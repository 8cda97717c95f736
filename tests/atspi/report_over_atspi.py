#!/usr/bin/python3
"""The whole app read and worked through AT-SPI alone, as a screen reader's user works it.

Starts a display of its own (Xvfb picks a free number), the development price service and the
app with its accessibility bridge on, all under the private session bus that dbus-run-session
gives this script. Through the accessibility tree alone it signs in as 4711, closes the
information screen, types a competitor's price on the number pad, sends the report and reads the
verdict from the alert; the password never shows in the tree. Every wait is on a condition, with
a deadline; every process it started is stopped at the end.

    dbus-run-session -- report_over_atspi.py --app APP --service SERVICE
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# libatspi's Python names for the interfaces are marked deprecated in favour of each other.
warnings.filterwarnings("ignore", category=DeprecationWarning)

DEADLINE = 60.0  # seconds for any one step; generous for two loaded cores
PASSWORD = "demo4711"


class Failure(Exception):
    pass


def wait_for(what, condition, deadline=DEADLINE):
    """Polls the condition until it gives something true; fails naming what was awaited."""
    end = time.monotonic() + deadline
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        # The events that came meanwhile are handed to the listeners; the short pause between
        # polls gives the app the processor, nothing here stands in for a condition.
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        select.select([], [], [], 0.05)


def start_display(processes):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "480x800x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes.append(xvfb)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        ready, _, _ = select.select([pipe], [], [], DEADLINE)
        if not ready:
            raise Failure("Xvfb gave no display number")
        number = pipe.readline().strip()
    if not number:
        raise Failure("Xvfb gave no display number")
    return ":" + number.decode()


def start_service(service, data, processes):
    process = subprocess.Popen([service, "serve", "--data", data, "--port", "0"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    processes.append(process)
    ready, _, _ = select.select([process.stdout], [], [], DEADLINE)
    line = process.stdout.readline() if ready else ""
    match = re.search(r"listening on (http://127\.0\.0\.1:\d+)", line)
    if not match:
        raise Failure("the price service did not start: " + line)
    return match.group(1)


def fresh(node):
    # Without a main loop the client's cache misses the tree's changes: read it anew.
    node.clear_cache()
    return node


def walk(node):
    yield node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, test=None):
    for node in walk(fresh(root)):
        try:
            if node.get_role() != role:
                continue
            if name is not None and node.get_name() != name:
                continue
            if test is not None and not test(node):
                continue
            return node
        except GLib.Error:
            continue  # a node that went away while the tree was read
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def press(node):
    action = node.get_action_iface()
    if action is None:
        raise Failure("%s \"%s\" has no action" % (node.get_role_name(), node.get_name()))
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    if "Press" not in names:
        raise Failure("%s \"%s\" offers %s, not Press" % (node.get_role_name(), node.get_name(),
                                                          names))
    action.do_action(names.index("Press"))


def press_named(root, role, name):
    node = wait_for("%s \"%s\"" % (role.value_nick, name),
                    lambda: find(root, role, name, showing))
    press(node)


def type_on_keys(root, keyboard_name, keys):
    keyboard = wait_for("the %s" % keyboard_name,
                        lambda: find(root, Atspi.Role.PANEL, keyboard_name, showing)
                        or find(root, Atspi.Role.GROUPING, keyboard_name, showing))
    for key in keys:
        press_named(keyboard, Atspi.Role.PUSH_BUTTON, key)


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else ""


def dump(node, depth=0):
    """The tree as a screen reader's user would hear it, one node a line."""
    try:
        states = [state.value_nick for state in node.get_state_set().get_states()
                  if state in (Atspi.StateType.SENSITIVE, Atspi.StateType.FOCUSED,
                               Atspi.StateType.SELECTED, Atspi.StateType.CHECKED,
                               Atspi.StateType.EDITABLE)]
        action = node.get_action_iface()
        actions = [action.get_action_name(i) for i in range(action.get_n_actions())] \
            if action else []
        line = "%s%s \"%s\"" % ("  " * depth, node.get_role_name(), node.get_name())
        if node.get_description():
            line += " (%s)" % node.get_description()
        if text_of(node):
            line += " text=%r" % text_of(node)
        print(line, " ".join(states), " ".join(actions))
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                dump(child, depth + 1)
    except GLib.Error as error:
        print("  " * depth + "(gone: %s)" % error)


def run(args, workdir, processes):
    display = start_display(processes)
    url = start_service(args.service, os.path.join(workdir, "service"), processes)
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    environment.pop("WAYLAND_DISPLAY", None)
    # What the password field's text events carry, to show that the password is never among it.
    said = []
    # The roles of what was announced as come on display: the screens, the alerts.
    appeared = []

    def note(event):
        try:
            # What the client's cache holds for the source may be an earlier object's, once
            # gone, that had the same path: read the source anew.
            source = fresh(event.source)
            if event.type == "object:state-changed:showing" and event.detail1 == 1:
                appeared.append((source.get_role(), source.get_name()))
            if event.type.startswith("object:text-changed") and \
                    source.get_role() == Atspi.Role.PASSWORD_TEXT:
                said.append(event.any_data if isinstance(event.any_data, str) else "")
        except GLib.Error:
            pass  # the source went away before it could be asked

    args.appeared = appeared
    # Registered before the app starts: an app asks the registry which events are listened to
    # when it joins the bus, and one registered while it joins may never be sent.
    listener = Atspi.EventListener.new(note)
    for kind in ("object:text-changed", "object:property-change", "object:state-changed",
                 "object:children-changed", "focus:", "object:text-caret-moved"):
        listener.register(kind)
    args.listener = listener

    # The registry answers before the app starts, so that the app's joining is not sent to a
    # registry that is still setting itself up.
    desktop = Atspi.get_desktop(0)
    fresh(desktop).get_child_count()

    # The app's log, shown when the test fails.
    args.app_log = os.path.join(workdir, "app.log")
    app_log = open(args.app_log, "w")
    app = subprocess.Popen([args.app, "--service-url", url, "--data-dir",
                            os.path.join(workdir, "app"), "--scale", "1"],
                           env=environment, stdout=subprocess.DEVNULL, stderr=app_log)
    processes.append(app)

    def the_app():
        for index in range(fresh(desktop).get_child_count()):
            candidate = desktop.get_child_at_index(index)
            if candidate is not None and candidate.get_process_id() == app.pid:
                return candidate
        return None

    def on_the_bus():
        names = []
        for index in range(fresh(desktop).get_child_count()):
            candidate = desktop.get_child_at_index(index)
            try:
                names.append("%s (process %d)" % (candidate.get_name(),
                                                  candidate.get_process_id()))
            except (AttributeError, GLib.Error) as error:
                names.append("? (%s)" % error)
        return names

    try:
        root = wait_for("the app on the accessibility bus", the_app)
    except Failure:
        print("on the bus: %r; the app is process %d" % (on_the_bus(), app.pid), file=sys.stderr)
        raise
    args.root = root
    if os.environ.get("ATSPI_DUMP"):
        wait_for("the sign-in screen", lambda: find(root, Atspi.Role.PUSH_BUTTON, "Log ind"))
        dump(fresh(root))

    # Sign in: the employee number on the number pad, the password on the text keyboard.
    number = wait_for("the employee number field",
                      lambda: find(root, Atspi.Role.TEXT, test=showing))
    press(number)
    type_on_keys(root, "Taltastatur", ["Slet"] * 4 + list("4711"))
    wait_for("4711 in the field", lambda: text_of(fresh(number)) == "4711")

    password = wait_for("the password field",
                        lambda: find(root, Atspi.Role.PASSWORD_TEXT, test=showing))
    press(password)
    type_on_keys(root, "Tastatur", list("demo") + ["123"] + list("4711"))
    press_named(root, Atspi.Role.PUSH_BUTTON, "Log ind")

    # The information screen of a first sign-in, then the reporting screen.
    press_named(root, Atspi.Role.PUSH_BUTTON, "Luk")
    field = wait_for("a competitor's BF92 field", lambda: find(
        root, Atspi.Role.TEXT, test=lambda n: showing(n) and n.get_name().endswith(", BF92")))
    competitor = field.get_name()
    press(field)
    type_on_keys(root, "Taltastatur", list("1098"))
    wait_for("the typed price in " + competitor,
             lambda: "1098" in text_of(fresh(field)).replace(",", "").replace(".", ""))
    press_named(root, Atspi.Role.PUSH_BUTTON, "Færdig")
    press_named(root, Atspi.Role.PUSH_BUTTON, "Indberet")

    alert = wait_for("the report's verdict", lambda: find(root, Atspi.Role.ALERT, test=showing))
    verdict = (alert.get_name(), alert.get_description())
    print("verdict read from the tree: %s / %s" % verdict)
    if not verdict[0] or not verdict[1]:
        raise Failure("the verdict has no title or message: %r" % (verdict,))

    for node in walk(fresh(root)):
        for shown in (node.get_name(), node.get_description(), text_of(node)):
            if PASSWORD in (shown or ""):
                raise Failure("the password shows in the tree: " + node.get_role_name())

    # Events come on their own time, after the tree already shows what they tell.
    wait_for("the verdict's announcement", lambda: (Atspi.Role.ALERT, verdict[0]) in appeared)
    wait_for("a screen's change announced",
             lambda: any(role == Atspi.Role.PANEL for role, _ in appeared))

    # The password field's changes were told (one a key) and carried only dots.
    wait_for("the password field's changes", lambda: len(said) >= len(PASSWORD))
    if any(character.isalnum() for text in said for character in text):
        raise Failure("the password shows in the field's events: %r" % said)

    reports = subprocess.run([args.service, "reports", "--data", os.path.join(workdir, "service")],
                             capture_output=True, text=True, timeout=DEADLINE).stdout
    if "oprettet_af=4711" not in reports and "4711" not in reports:
        raise Failure("the service holds no report of 4711: " + reports)
    press_named(alert, Atspi.Role.PUSH_BUTTON, "OK")
    wait_for("the alert to close", lambda: find(root, Atspi.Role.ALERT, test=showing) is None)


def stop(processes):
    for process in reversed(processes):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--service", required=True)
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("run under dbus-run-session", file=sys.stderr)
        return 2
    workdir = tempfile.mkdtemp(prefix="atspi-report-")
    processes = []
    try:
        run(args, workdir, processes)
        print("signed in, reported and read the verdict through AT-SPI")
        return 0
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        if getattr(args, "appeared", None) is not None:
            print("announced as showing: %r" % args.appeared, file=sys.stderr)
        if getattr(args, "root", None) is not None:
            dump(fresh(args.root))
        if getattr(args, "app_log", None) and os.path.exists(args.app_log):
            with open(args.app_log) as log:
                print("the app's log:\n" + log.read(), file=sys.stderr)
        return 1
    finally:
        stop(processes)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
