"""Does the lesson from the keyboard under Orca and checks what Orca speaks at each key, in
Russian, from its debug log. Usage, on a private X server and accessibility bus:
unshare --user --map-root-user --pid --fork --kill-child --mount-proc \
    tests/on_accessibility_bus.sh /usr/bin/python3 tests/hear_with_orca.py PROGRAM
(Orca runs once per user on a machine: a namespace of its own keeps it from any other, and all
it started ends with it.)"""

import os
import re
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
scratch = tempfile.TemporaryDirectory()
log_path = os.path.join(scratch.name, "orca.log")


def russian_locale():
    """A ru_RU.UTF-8 locale of the run's own, in a folder named by LOCPATH."""
    folder = os.path.join(scratch.name, "locales")
    os.mkdir(folder)
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                    os.path.join(folder, "ru_RU.UTF-8")], check=True)
    return {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8", "LOCPATH": folder}


def silent_speech():
    """Speech Dispatcher's user configuration: one module that takes each text and says nothing,
    its audio, had it any, on ALSA's null device, as there is no sound server here."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(os.path.join(folder, "modules"))
    with open(os.path.join(folder, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n')
    with open(os.path.join(folder, "modules", "silent.conf"), "w", encoding="utf-8") as conf:
        conf.write('GenericExecuteSynth "true"\nAddVoice "ru" "MALE1" "ru"\n')


def spoken(line):
    """A line as spoken, its spacing and closing full stop aside."""
    return " ".join(line.split()).removesuffix(".")


class Speech:
    """What Orca has spoken, read from its log as it grows."""

    pattern = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{[^{}]*\})?\s*$")

    def __init__(self):
        self.lines = []
        self.log = None
        self.unfinished = ""  # the end of the log, a line Orca is still writing

    def read(self):
        if self.log is None:
            if not os.path.exists(log_path):
                return
            self.log = open(log_path, encoding="utf-8", errors="replace")
        *finished, self.unfinished = (self.unfinished + self.log.read()).split("\n")
        for line in finished:
            found = self.pattern.search(line)
            if found:
                self.lines.append(spoken(found.group(1)))

    def hear(self, start, *lines, timeout=10.0):
        """The lines spoken from line start on, once each of lines is among them and Orca has
        then been quiet a moment; ends the test if they are not heard within timeout seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.read()
            if all(line in self.lines[start:] for line in lines):
                count = len(self.lines)
                time.sleep(0.3)
                self.read()
                if len(self.lines) == count:
                    return self.lines[start:]
            else:
                time.sleep(0.02)
        sys.exit(f"Orca did not say {lines!r}; it said {self.lines[start:]!r}")


speech = Speech()
steps = []  # (what the pupil did, what Orca said)


def press(key, *lines):
    """Presses key and waits to hear lines; what Orca said."""
    start = len(speech.lines)
    subprocess.run(["xdotool", "key", key], check=True)
    steps.append((key, speech.hear(start, *lines)))
    return steps[-1][1]


def type_answer(text):
    """Types text into the field in focus, Orca echoing each character."""
    start = len(speech.lines)
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)
    steps.append((text, speech.hear(start, text[-1])))


def needle_divisions(said):
    """Where the needle stands, in divisions, from what was said of the scene."""
    for line in said:
        found = re.search(r"стрелка на (\d+(,\d)?) делени", line)
        if found:
            return float(found.group(1).replace(",", "."))
    sys.exit(f"nothing said of the needle in {said!r}")


def stop(process):
    """Ends process, killing it if it has not ended a few seconds after being asked: Orca at
    times spins on after logging its shutdown complete."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


silent_speech()
orca = subprocess.Popen(
    ["/usr/bin/python3", os.path.join(here, "orca_log_flushed.py"), "--debug-file=" + log_path],
    env={**os.environ, **russian_locale()}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
program = None
try:
    speech.hear(0, "Чтение с экрана включено")  # Orca is up
    start = len(speech.lines)
    program = subprocess.Popen([sys.argv[1]], env={**os.environ, "QT_QPA_PLATFORM": "xcb"})
    subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.pid), "--name",
                    "Регулирование", "windowfocus", "--sync"], check=True)
    steps.append(("window", speech.hear(start, "Ход работы нажимаемая кнопка")))

    press("Tab", "Эксперимент нажимаемая кнопка")
    if "уведомление" in press("space", "пробел"):
        sys.exit("a notification with nothing to say as the experiment page opened")
    for button in ("Калькулятор", "Заставка", "Закрыть"):
        press("Tab", button + " нажимаемая кнопка")

    # The switch and the knob, in the Tab cycle while a screen reader runs: each with the scene
    # as it stands on arrival, each move's change told as it is made.
    press("Tab", "Выключатель цепи кнопка-флажок не отмечено",
          "15,8 Ом, стрелка на нуле, лампа не горит")
    press("space", "отмечено", "уведомление стрелка на 15,6 деления, лампа горит")
    press("Tab", "Ползунок реостата бегунок 362", "15,8 Ом, стрелка на 15,6 деления, лампа горит")
    press("Right", "363", "уведомление 15,7 Ом, лампа ярче")
    press("End", "520", "уведомление 0,0 Ом, стрелка на 40 делений, лампа ярче")
    # Where am I reads the scene as it stands.
    divisions = needle_divisions(press("KP_Enter", "0,0 Ом, стрелка на 40 делений, лампа горит"))

    press("Tab", "Проверить нажимаемая кнопка")
    press("Tab", "Сброс нажимаемая кнопка")
    press("Tab", "Цена деления амперметра, мА/дел текст")
    type_answer("2,5")
    press("Tab", "Текущее показание амперметра, мА текст")
    type_answer(f"{divisions * 2.5:g}".replace(".", ","))
    press("Tab", "Предел измерения амперметра, мА текст")
    type_answer("100")
    for control in ("Текущее показание амперметра, мА текст",
                    "Цена деления амперметра, мА/дел текст", "Сброс нажимаемая кнопка",
                    "Проверить нажимаемая кнопка"):
        press("shift+Tab", control)
    press("space", "уведомление Правильно")
finally:
    for step in steps:
        print(step[0], "|", " | ".join(step[1]))
    for process in (program, orca):
        if process:
            stop(process)
