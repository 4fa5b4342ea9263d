# SPDX-License-Identifier: MIT
"""The game's window as AT-SPI shows it: controls found by role and name, pressed through their
actions, as a screen reader or a switch user would."""

import sys
import time

import pyatspi

TITLE = "Forca da Zubeca"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree moves while the program starts
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail(f"waited {seconds} s for {what}")


def find_frame(title=TITLE):
    for app in pyatspi.Registry.getDesktop(0):
        for child in app or []:
            if child.getRoleName() == "frame" and child.name == title:
                return child
    return None


class Window:
    def __init__(self, title=TITLE, seconds=60):
        self.frame = wait_for(f"a frame named '{title}'", lambda: find_frame(title), seconds)

    def __iter__(self):
        return iter(self.frame)

    def control(self, role, name):
        for child in self.frame:
            if child.getRoleName() == role and child.name == name:
                return child
        fail(f"no {role} named '{name}'; there are: " +
             ", ".join(f"{c.getRoleName()} '{c.name}'" for c in self.frame))

    def named(self, role, prefix):
        """The name of the one control of `role` whose name starts with `prefix`."""
        for child in self.frame:
            if child.getRoleName() == role and child.name.startswith(prefix):
                return child.name
        return None

    def press(self, role, name):
        action = self.control(role, name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail(f"{role} '{name}' has no Press action, only {names}")
        action.doAction(names.index("Press"))

    def expect(self, role, prefix, wanted):
        wait_for(f"the {role} '{wanted}'", lambda: self.named(role, prefix) == wanted, seconds=10)

    def start(self, word, hint):
        """Starts a game on a typed word and hint."""
        self.control("text", "Palavra").queryEditableText().setTextContents(word)
        self.control("text", "Dica").queryEditableText().setTextContents(hint)
        self.press("push button", "Iniciar")
        self.expect("label", "Palavra a adivinhar",
                    "Palavra a adivinhar, " + " ".join("_" * len(word)) + f" {len(word)}")
