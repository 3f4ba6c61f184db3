"""Reads the first tool bar on the accessibility bus as a screen reader would.

Writes one line per child of the tool bar, "role|name|states", and "actions|NAMES" after the
child named "More buttons" (the chevron), then presses the child named
"Save & Send" through its action interface and waits until the application's window title
says the command arrived ("pressed 513"); the last line is then "pressed". Usage: READER OUT.
"""
import sys
import time

import pyatspi


def find(accessible, role, depth=0):
    if accessible is None or depth > 12:
        return None
    if accessible.getRole() == role:
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), role, depth + 1)
        if found is not None:
            return found
    return None


def toolbar_of_desktop():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        bar = find(app, pyatspi.ROLE_TOOL_BAR)
        if bar is not None:
            return app, bar
    return None, None


def frame_names(app):
    return [app.getChildAtIndex(i).name for i in range(app.childCount)]


def main(out_path):
    deadline = time.time() + 30
    app = bar = None
    while bar is None or bar.childCount == 0:
        if time.time() > deadline:
            print("no tool bar on the accessibility bus", file=sys.stderr)
            return 1
        time.sleep(0.2)
        app, bar = toolbar_of_desktop()
    lines = []
    target = None
    for i in range(bar.childCount):
        child = bar.getChildAtIndex(i)
        states = child.getState()
        shown = [name for name, state in (("disabled", pyatspi.STATE_ENABLED),
                                          ("checked", pyatspi.STATE_CHECKED),
                                          ("hidden", pyatspi.STATE_SHOWING))
                 if (name in ("disabled", "hidden")) != states.contains(state)]
        role = child.getRoleName()
        name = child.name
        if child.getRole() == pyatspi.ROLE_TEXT:
            name = child.queryText().getText(0, -1)
        lines.append("%s|%s|%s" % (role, name, ",".join(shown)))
        if child.name == "More buttons":
            action = child.queryAction()
            lines.append("actions|" + ",".join(action.getName(i) for i in range(action.nActions)))
        if child.name == "Save & Send":
            target = child
    if target is not None:
        action = target.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" in names:
            action.doAction(names.index("Press"))
        while time.time() < deadline:
            if "pressed 513" in frame_names(app):
                lines.append("pressed")
                break
            time.sleep(0.2)
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
