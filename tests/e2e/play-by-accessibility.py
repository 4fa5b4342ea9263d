# SPDX-License-Identifier: MIT
"""Plays a short game to a win through AT-SPI alone: the fields filled through their editable
text, every press through an action. Checks the names a listener hears on the way."""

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


def frame():
    for app in pyatspi.Registry.getDesktop(0):
        for child in app or []:
            if child.getRoleName() == "frame" and child.name == TITLE:
                return child
    return None


window = wait_for(f"a frame named '{TITLE}'", frame, seconds=60)


def control(role, name):
    for child in window:
        if child.getRoleName() == role and child.name == name:
            return child
    fail(f"no {role} named '{name}'; there are: " +
         ", ".join(f"{c.getRoleName()} '{c.name}'" for c in window))


def named(role, prefix):
    """The name of the one control of `role` whose name starts with `prefix`."""
    for child in window:
        if child.getRoleName() == role and child.name.startswith(prefix):
            return child.name
    return None


def press(role, name):
    action = control(role, name).queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{role} '{name}' has no Press action, only {names}")
    action.doAction(names.index("Press"))


def expect(role, prefix, wanted):
    wait_for(f"the {role} '{wanted}'", lambda: named(role, prefix) == wanted, seconds=10)


# The site is a link with a name and no line break, greyed until a game starts.
links = [c for c in window if c.getRoleName() == "link"]
if len(links) != 1 or not links[0].name or "\r" in links[0].name or "\n" in links[0].name:
    fail(f"the site is not one link with a plain name: {[l.name for l in links]}")

# A greyed letter ignores its action.
letter_a = control("push button", "A")
if letter_a.getState().contains(pyatspi.STATE_ENABLED):
    fail("the letters are enabled before a game")
press("push button", "A")
time.sleep(0.3)
expect("label", "Letras erradas", "Letras erradas")

word = control("text", "Palavra")
word.queryEditableText().setTextContents("Davi")
control("text", "Dica").queryEditableText().setTextContents("Rei de Israel")
press("push button", "Iniciar")
expect("label", "Palavra a adivinhar", "Palavra a adivinhar: _ _ _ _ 4")

# The hidden field keeps the word to itself.
hidden = word.queryText().getText(0, -1)
if hidden:
    fail(f"the hidden word field reads '{hidden}'")

press("push button", "B")
expect("label", "Número de erros", "Número de erros: 1")
expect("label", "Letras erradas", "Letras erradas: B,")
if control("image", "Perna direita").getState().contains(pyatspi.STATE_VISIBLE):
    fail("the right leg is still there after a miss")

for key, mask in [("D", "D _ _ _"), ("A", "D A _ _"), ("V", "D A V _"), ("I", "D A V I")]:
    press("push button", key)
    expect("label", "Palavra a adivinhar", f"Palavra a adivinhar: {mask} 4")
expect("label", "Resultado", "Resultado: Você ganhou está livre da forca.")

# Won: the board is greyed, and its actions do nothing.
press("push button", "C")
time.sleep(0.3)
expect("label", "Número de erros", "Número de erros: 1")
print("won a game through AT-SPI actions alone")
