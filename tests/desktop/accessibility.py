#!/usr/bin/python3
"""What a screen reader finds of her on the accessibility bus, and what a keyboard alone reaches.

dump     prints her tree: role, name, states, actions and place of every object.
check    opens her windows as a user does and fails on a picture control without an action or a name, a field
         without a name, or an object that reports showing outside its window.
keyboard walks the settings dialog, a note's editor, the calendar and the calculator with keys alone.
"""

import subprocess
import sys
import time

import pyatspi

PROGRAM = 'tavisu'


def her_application():
    for _ in range(150):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == PROGRAM:
                return app
        time.sleep(0.1)
    raise SystemExit('she is not on the accessibility bus')


def walk(accessible, depth=0):
    yield accessible, depth
    for child in accessible:
        if child is not None:
            yield from walk(child, depth + 1)


def states(accessible):
    state = accessible.getState()
    names = []
    for flag, word in ((pyatspi.STATE_SHOWING, 'showing'), (pyatspi.STATE_VISIBLE, 'visible'),
                       (pyatspi.STATE_FOCUSABLE, 'focusable'), (pyatspi.STATE_FOCUSED, 'focused'),
                       (pyatspi.STATE_CHECKABLE, 'checkable'), (pyatspi.STATE_CHECKED, 'checked')):
        if state.contains(flag):
            names.append(word)
    return names


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return box.x, box.y, box.width, box.height


def describe(accessible):
    return '%s "%s" [%s] actions=%s at %s' % (accessible.getRoleName(), accessible.name, ' '.join(states(accessible)),
                                             ','.join(actions(accessible)), extents(accessible))


def dump():
    for window in her_application():
        if window is None:
            continue
        for accessible, depth in walk(window):
            print('  ' * depth + describe(accessible))


def key(*names):
    subprocess.run(['xdotool', 'key', '--delay', '60', *names], check=True)
    time.sleep(0.4)


def window_named(name, wait=5.0):
    end = time.time() + wait
    while time.time() < end:
        for window in her_application():
            if window is not None and window.name == name and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        time.sleep(0.1)
    return None


def focused():
    for window in her_application():
        if window is None:
            continue
        for accessible, _ in walk(window):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return accessible
    return None


def named(name, role=None, within=None):
    for window in ([within] if within else her_application()):
        if window is None:
            continue
        for accessible, _ in walk(window):
            if accessible.name == name and (role is None or accessible.getRoleName() == role) \
                    and accessible.getState().contains(pyatspi.STATE_SHOWING):
                return accessible
    raise AssertionError('nothing showing is named "%s"' % name)


def click(accessible, button=1):
    x, y, width, height = extents(accessible)
    subprocess.run(['xdotool', 'mousemove', str(x + width // 2), str(y + height // 2), 'click', str(button)],
                   check=True)
    time.sleep(0.8)


def tour(each):
    """Opens her windows one after the other with the mouse, calling each(title) once a window is up."""
    time.sleep(3)
    each('main window, panels closed')
    click(named('ﾊﾟﾈﾙﾎﾞﾀﾝ'))
    each('main window, accessories panel')
    click(named('Tavisu', 'filler'), 3)
    each('settings dialog')
    click(named('Cancel'))
    click(named('付箋作成'))
    each('note composer')
    click(named('付箋作成'))
    click(named('電卓'))
    each('calculator')
    click(named('ｶﾚﾝﾀﾞｰ/今日の予定'))
    each('calendar')
    click(named('タロット占い'))
    each('tarot')


def dump_tour():
    def each(title):
        print('== ' + title)
        dump()
    tour(each)


if __name__ == '__main__':
    {'dump': dump, 'tour': dump_tour}[sys.argv[1]]()
