# SPDX-License-Identifier: MIT
"""Plays a won and a lost game by keyboard alone while Orca listens; each step waits until the game
has told its notification and Orca has sent it to speech. Usage: screen-reader.py ORCA_LOG"""

import subprocess
import sys

import pyatspi

from atspi_window import Window, wait_for

orca_log = sys.argv[1]
window = Window()


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def typed(text, delay=100):
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True)


def told():
    for child in window:
        if child.getRoleName() == "notification":
            return child.name
    return None


def spoken(text):
    with open(orca_log, encoding="utf-8", errors="replace") as log:
        return any(f"SPEECH OUTPUT: 'notification {text}'" in line for line in log)


def caught_up(marker=None):
    """Orca has taken every event queued so far, and, when a marker is given, dequeued one whose
    log line holds it."""
    queued = dequeued = pruned = 0
    seen = marker is None
    with open(orca_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "EVENT MANAGER: Queueing " in line:
                queued += 1
            elif "EVENT MANAGER: Dequeued " in line:
                dequeued += 1
                seen = seen or marker in line
            elif " events pruned. New size: " in line:
                pruned += int(line.split("EVENT MANAGER: ")[1].split()[0])
    return seen and queued > 0 and queued == dequeued + pruned


def settled(field, text):
    """Orca has taken the field's last change and every event before it."""
    return caught_up(f"Dequeued object:text-caret-moved [text | {field}] ({len(text)},")


def field_text(field):
    text = window.control("text", field).queryText()
    return text.getText(0, text.characterCount)


def typed_and_heard(field, text):
    typed(text)
    wait_for(f"'{text}' in {field}", lambda: field_text(field) == text)
    wait_for(f"Orca to take '{text}' and every event before it",
             lambda: settled(field, text), seconds=30)


def fast(*parts):
    """As a practised typist: 50 ms a key; Tab and Return by name, the rest typed."""
    for part in parts:
        if part in ("Tab", "Return"):
            subprocess.run(["xdotool", "key", "--delay", "50", part], check=True)
        else:
            typed(part, 50)


def expect(text):
    wait_for(f"the notification '{text}'", lambda: told() == text, seconds=20)
    wait_for(f"Orca to speak '{text}'", lambda: spoken(text), seconds=30)


def blanks(n):
    return f"{n} letras, " + ", ".join(["traço"] * n)


window.control("text", "Palavra")
subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Forca da Zubeca$",
                "windowactivate", "--sync"], check=True)
wait_for("the focus in Palavra", lambda: window.control("text", "Palavra").getState().contains(
    pyatspi.STATE_FOCUSED))

# Won: a miss, then hits. The focus starts on A; Space presses the focused letter, Tab moves on.
# As a practised typist once Orca has read the window: 50 ms a key, Return at once, Orca still
# taking the typing in.
wait_for("Orca to take the new window in", caught_up, seconds=60)
fast("Davi", "Tab", "rei", "Return")
expect(f"Jogo iniciado. Dica, rei. {blanks(4)}.")
key("space")  # A, a hit; the focus goes on to B
expect("A tem na palavra. 4 letras, traço, A, traço, traço.")
key("space")  # B, a miss
expect("B não tem na palavra. 1 erro. 4 letras, traço, A, traço, traço.")
key("space", "space")  # C, a miss; D, a hit
expect("D tem na palavra. 4 letras, D, A, traço, traço.")
for _ in range(4):  # E F G H, then I
    key("Tab")
key("space")
expect("I tem na palavra. 4 letras, D, A, traço, I.")
for _ in range(12):  # K ... U, then V
    key("Tab")
key("space")
expect("V tem na palavra. Você ganhou está livre da forca. A palavra era Davi.")

# Lost: "Nova Palavra" has the focus after the win; Return resets, and the word field has it. At
# a steady pace, the hint heard before Return: a start typed fast while Orca lags more than about
# 25 events behind (a loaded machine) is pruned by Orca with the board's lighting in its queue.
key("Return")
wait_for("the word field again", lambda: window.control("text", "Palavra").getState().contains(
    pyatspi.STATE_SHOWING))
typed("Noe")
key("Tab")
typed_and_heard("Dica", "arca")
key("Return")
expect(f"Jogo iniciado. Dica, arca. {blanks(3)}.")
for letter, errors in zip("ABCD", range(1, 5)):
    key("space")
    count = "1 erro" if errors == 1 else f"{errors} erros"
    expect(f"{letter} não tem na palavra. {count}. {blanks(3)}.")
key("space")
expect("E tem na palavra. 3 letras, traço, traço, E.")
key("space")
expect("F não tem na palavra. 5 erros. 3 letras, traço, traço, E.")
key("space")
expect("G não tem na palavra. 6 erros. Você perdeu a cabeça. A palavra correta era Noe.")

# The order Orca spoke in: each verdict before the control the focus went on to, and nothing that
# it reads out as punctuation.
with open(orca_log, encoding="utf-8", errors="replace") as log:
    said = [line.split("SPEECH OUTPUT: '", 1)[1].split("'", 1)[0]
            for line in log if "SPEECH OUTPUT: '" in line]
# A focus spoken after a guess's key (or the start's Return) and before its verdict names a control
# other than the letter the verdict is about (the start's verdict is about none).
focus = None
for text in said:
    if text.endswith(" push button."):
        focus = text.removesuffix(" push button.")
    elif text.endswith(" text.") or text in ("space ", "return "):
        focus = None
    elif text.startswith("notification "):
        about = text.split()[1]
        if focus is not None and focus != about:
            print(f"FAIL: the focus on {focus} was spoken before '{text}'", file=sys.stderr)
            sys.exit(1)
        focus = None
for text in said:
    if any(mark in text for mark in ":;!?"):
        print(f"FAIL: '{text}' is read with its punctuation", file=sys.stderr)
        sys.exit(1)
