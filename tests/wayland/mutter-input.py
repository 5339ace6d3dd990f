#!/usr/bin/python3
"""Pointer input through Mutter's remote-desktop service, as a user's mouse would give it.

    mutter-input.py STEP...

Steps: `at X Y` puts the pointer at a point of the screen, `by DX DY` moves it, `down` and `up`
press and release the left button, `wait MS` pauses. The session lives as long as this
program, so a gesture is given in one call.
"""
import sys
import time

import dbus

BTN_LEFT = 0x110  # evdev's code of the left button


def main(steps):
    bus = dbus.SessionBus()
    service = "org.gnome.Mutter.RemoteDesktop"
    desktop = bus.get_object(service, "/org/gnome/Mutter/RemoteDesktop")
    path = dbus.Interface(desktop, service).CreateSession()
    session = dbus.Interface(bus.get_object(service, path), service + ".Session")
    session.Start()
    try:
        while steps:
            step = steps.pop(0)
            if step == "at":
                x, y = float(steps.pop(0)), float(steps.pop(0))
                # Absolute motion needs a screen-cast stream; a move far beyond the top-left
                # corner stops at the screen's origin, and one from there lands exactly.
                session.NotifyPointerMotionRelative(-100000.0, -100000.0)
                session.NotifyPointerMotionRelative(x, y)
            elif step == "by":
                session.NotifyPointerMotionRelative(float(steps.pop(0)), float(steps.pop(0)))
            elif step in ("down", "up"):
                session.NotifyPointerButton(BTN_LEFT, step == "down")
            elif step == "wait":
                time.sleep(int(steps.pop(0)) / 1000)
            else:
                sys.exit(f"mutter-input: unknown step {step!r}")
        # Events are taken up after the call that brings them; a last empty move makes sure
        # the session is not stopped before the previous step has been.
        session.NotifyPointerMotionRelative(0.0, 0.0)
    finally:
        session.Stop()


if __name__ == "__main__":
    main(sys.argv[1:])
