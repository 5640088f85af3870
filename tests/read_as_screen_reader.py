"""Reads the lab as a screen reader does, through AT-SPI: the tree's roles, names, values and
descriptions, then the lesson from the keyboard, with the events the program sends on the way.
Usage: /usr/bin/python3 tests/read_as_screen_reader.py PROGRAM (on an accessibility bus)."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, not {expected!r}")


def find(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda o: o is not None and o.name == name and (role is None or o.getRole() == role))


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(200):
        for app in desktop:
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        time.sleep(0.05)
    sys.exit("the program never showed itself on the accessibility bus")


program = subprocess.Popen([sys.argv[1]], env={**os.environ, "QT_QPA_PLATFORM": "xcb"})
try:
    app = application(program.pid)
    window = app[0]
    knob = find(window, "Ползунок реостата")
    switch = find(window, "Выключатель цепи")
    needle = find(window, "Стрелка амперметра")
    graph = find(window, "График зависимости силы тока от сопротивления")

    # The tree as it stands: the controls' roles, values and descriptions.
    check("knob's role", knob.getRole(), pyatspi.ROLE_SLIDER)
    value = knob.queryValue()
    check("knob's place and travel", (value.currentValue, value.minimumValue,
                                      value.maximumValue), (362.0, 320.0, 520.0))
    check("switch's role", switch.getRole(), pyatspi.ROLE_CHECK_BOX)
    check("switch focusable", switch.getState().contains(pyatspi.STATE_FOCUSABLE), True)
    check("ammeter's role", needle.getRole(), pyatspi.ROLE_IMAGE)
    check("ammeter's face told", "40 делений" in needle.description, True)
    check("needle at zero", needle.queryValue().currentValue, 0.0)
    check("empty plot", graph.description, "На графике ничего не построено")
    check("scene at the knob", knob.description, "15,8 Ом, стрелка на нуле, лампа не горит")
    for picture in ("Регулирование силы тока реостатом", "Фотография ползункового реостата",
                    "Схема электрической цепи"):
        check(f"picture {picture}", find(window, picture, pyatspi.ROLE_IMAGE) is not None, True)
    notice = pyatspi.findDescendant(window, lambda o: o.getRole() == pyatspi.ROLE_NOTIFICATION)
    check("a notification to tell", notice is not None, True)
    check("pages are no frames", [c.getRole() for c in window if c.getRole() ==
                                  pyatspi.ROLE_FRAME], [])

    # The lesson from the keyboard: what the program says at each key.
    heard = []  # (event, source's name, what it told, source's role)

    def listen(event):
        source = event.source
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        if event.type.startswith("object:state-changed:showing") and not event.detail1:
            return
        text = ""
        if "description" in event.type:
            text = source.description
        elif "value" in event.type:
            text = str(source.queryValue().currentValue)
        elif "checked" in event.type:
            text = str(event.detail1)
        heard.append((event.type, source.name, text, source.getRoleName()))

    pyatspi.Registry.registerEventListener(
        listen, "object:state-changed:focused", "object:state-changed:checked",
        "object:property-change:accessible-description",
        "object:property-change:accessible-value", "object:state-changed:showing",
        "object:property-change:accessible-name")

    keys = ["Tab", "space", "Tab", "Tab", "Tab", "Tab", "space", "Tab", "Right", "End", "Tab",
            "space"]

    # Each key in a turn of its own, so that what it caused is read before the next one.
    def press():
        if not keys:
            GLib.timeout_add(500, pyatspi.Registry.stop)
            return False
        subprocess.run(["xdotool", "key", keys.pop(0)], check=True)
        return True

    subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.pid), "--name",
                    "Регулирование", "windowfocus", "--sync"], check=True)
    GLib.timeout_add(300, press)
    pyatspi.Registry.start()

    def said(kind, name):
        return [text for (what, source, text, _) in heard if what.startswith(kind)
                and source == name]

    focused = [source for (what, source, _, _) in heard
               if what.startswith("object:state-changed:focused")]
    check("focus in turn", focused, ["Ход работы", "Эксперимент", "Калькулятор", "Заставка", "Закрыть",
                                     "Выключатель цепи", "Ползунок реостата", "Проверить"])
    check("switch turned", said("object:state-changed:checked", "Выключатель цепи"), ["1"])
    check("knob's values", said("object:property-change:accessible-value", "Ползунок реостата"),
          ["363.0", "520.0"])
    # Each move's change and the verdict, notifications shown.
    notices = [source for (what, source, _, role) in heard
               if what.startswith("object:state-changed:showing") and role == "notification"]
    check("changes and verdict told", notices,
          ["стрелка на 15,6 деления, лампа горит", "15,7 Ом, лампа ярче",
           "0,0 Ом, стрелка на 40 делений, лампа ярче", "Неправильно"])
    check("scene at the switch", switch.description,
          "0,0 Ом, стрелка на 40 делений, лампа горит")
    for line in heard:
        print(*line, sep=" | ")
finally:
    program.terminate()
    program.wait()

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
