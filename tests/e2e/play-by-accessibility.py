# SPDX-License-Identifier: MIT
"""Plays a short game to a win through AT-SPI alone: the fields filled through their editable
text, every press through an action. Checks the names a listener hears on the way."""

import time

import pyatspi

from atspi_window import Window, fail

window = Window()
control, press, expect = window.control, window.press, window.expect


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
expect("label", "Palavra a adivinhar", "Palavra a adivinhar, _ _ _ _ 4")

# The hidden field keeps the word to itself.
hidden = word.queryText().getText(0, -1)
if hidden:
    fail(f"the hidden word field reads '{hidden}'")

press("push button", "B")
expect("label", "Número de erros", "Número de erros, 1")
expect("label", "Letras erradas", "Letras erradas, B,")
# A tried letter greys, and says so.
tried = control("push button", "B").getState()
if tried.contains(pyatspi.STATE_ENABLED) or tried.contains(pyatspi.STATE_SENSITIVE):
    fail("the tried letter B is still enabled")
if control("image", "Perna direita").getState().contains(pyatspi.STATE_VISIBLE):
    fail("the right leg is still there after a miss")

for key, mask in [("D", "D _ _ _"), ("A", "D A _ _"), ("V", "D A V _"), ("I", "D A V I")]:
    press("push button", key)
    expect("label", "Palavra a adivinhar", f"Palavra a adivinhar, {mask} 4")
expect("label", "Resultado", "Resultado, Você ganhou está livre da forca.")

# Won: the board is greyed, and its actions do nothing.
press("push button", "C")
time.sleep(0.3)
expect("label", "Número de erros", "Número de erros, 1")
print("won a game through AT-SPI actions alone")
