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
    """What has the focus in her active window; a list's item only when nothing else says it has."""
    items = []
    for window in her_application():
        if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
            continue
        for accessible, _ in walk(window):
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                if accessible.getRoleName() != 'list item':
                    return accessible
                items.append(accessible)
    return items[0] if items else None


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


FIELD_ROLES = ('text', 'password text', 'list', 'combo box', 'table', 'tree', 'spin button')
BUTTON_ROLES = ('push button', 'check box', 'toggle button', 'radio button')

# Her picture controls by window, each of which a click presses.
PICTURE_CONTROLS = {
    'Tavisu': ['ﾊﾟﾈﾙﾎﾞﾀﾝ', 'タロット占い', 'ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ1', 'ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ2', 'ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ3', '付箋作成',
               '電卓', 'ｶﾚﾝﾀﾞｰ/今日の予定', '日付と時刻を挿入', 'ｺﾋﾟｰ先', 'Windows の終了パスワード'],
    'My  電卓': ['サイズ切替', '音声切替', '結果をコピー'],
}

failures = []


def fail(text):
    failures.append(text)
    print('FAIL: ' + text)


def showing_windows():
    return [window for window in her_application()
            if window is not None and window.getState().contains(pyatspi.STATE_SHOWING)]


def outside(box, frame):
    x, y, width, height = box
    left, top, frame_width, frame_height = frame
    if width <= 0 or height <= 0:
        return False
    return x + width <= left or y + height <= top or x >= left + frame_width or y >= top + frame_height


def check_window(window, when):
    frame = extents(window)
    for accessible, depth in walk(window):
        if depth == 0 or not accessible.getState().contains(pyatspi.STATE_SHOWING):
            continue
        # A combo box's own list is in a window of its own, shown when it drops down.
        if accessible.getRoleName() == 'list item' and accessible.parent is not None \
                and accessible.parent.parent is not None and accessible.parent.parent.getRoleName() == 'combo box':
            continue
        role = accessible.getRoleName()
        where = '%s, %s: %s' % (when, window.name, describe(accessible))
        if outside(extents(accessible), frame):
            fail('showing outside its window (' + where + ')')
        if role in FIELD_ROLES and not accessible.name:
            fail('a field without a name (' + where + ')')
        enabled = accessible.getState().contains(pyatspi.STATE_ENABLED)
        if role in BUTTON_ROLES and (not accessible.name or (enabled and not actions(accessible))):
            fail('a button without a name or an action (' + where + ')')
        # Tab reaches only what can be used: a label that takes the focus is one that is clicked.
        if role == 'label' and accessible.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail('a label that is clicked but cannot be pressed (' + where + ')')
    for name in PICTURE_CONTROLS.get(window.name, []):
        for accessible, _ in walk(window):
            if accessible.name == name and accessible.getState().contains(pyatspi.STATE_SHOWING) \
                    and accessible.getRoleName() not in ('frame',) and accessible is not window:
                if accessible.getRoleName() == 'push button':
                    continue
                if accessible.getRoleName() not in BUTTON_ROLES or 'Press' not in actions(accessible):
                    fail('%s, %s: "%s" is no button that can be pressed (%s)' % (when, window.name, name,
                                                                                describe(accessible)))


def check_all(when):
    for window in showing_windows():
        check_window(window, when)


def focus_name():
    accessible = focused()
    return accessible.name if accessible is not None else None


def tab_to(name, role=None, tabs=40):
    """Tabs until the focus is on the control named `name`."""
    seen = []
    for _ in range(tabs):
        accessible = focused()
        if accessible is not None and accessible.name == name and (role is None or accessible.getRoleName() == role):
            return True
        seen.append(accessible.name if accessible is not None else None)
        key('Tab')
    fail('Tab never reached "%s", only %s' % (name, sorted(set(map(str, seen)))))
    return False


def tab_to_role(role, tabs=40):
    for _ in range(tabs):
        accessible = focused()
        if accessible is not None and accessible.getRoleName() == role:
            return accessible
        key('Tab')
    fail('Tab never reached a %s' % role)
    return None


def expect_window(name, shown=True):
    window = window_named(name, 5.0 if shown else 0.5)
    if shown and window is None:
        fail('the window "%s" did not open' % name)
    if not shown:
        end = time.time() + 5
        while window is not None and time.time() < end:
            time.sleep(0.2)
            window = window_named(name, 0.2)
        if window is not None:
            fail('the window "%s" did not close' % name)
    return window


def activate_her_window():
    """What Alt+Tab does for a user: her window becomes the active one."""
    window = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Tavisu$'], capture_output=True,
                            text=True).stdout.split()
    if window:
        subprocess.run(['xdotool', 'windowactivate', '--sync', window[0]], check=False)
    time.sleep(0.5)


def check():
    """Her windows opened from the keyboard alone, each checked as a screen reader finds it."""
    time.sleep(3)
    main = window_named('Tavisu')
    if main is None:
        raise SystemExit('her window is not showing')
    activate_her_window()
    time.sleep(0.5)
    check_all('panels closed')

    # Her window takes the focus: the panel button first.
    if focus_name() != 'ﾊﾟﾈﾙﾎﾞﾀﾝ':
        fail('her window gave the focus to "%s", not the panel button' % focus_name())
    # Space on the panel button walks the panels as clicks do: each checked, then closed and the first opened again.
    for panel in ('accessories panel', 'launcher panel', 'CD panel', 'storage panel', 'management panel'):
        key('space')
        time.sleep(0.5)
        check_all(panel)
    key('space', 'space')
    time.sleep(0.5)

    # Shift+F10 opens the settings dialog as a right click does; Tab moves through it; Escape cancels it.
    key('shift+F10')
    if expect_window('サービス設定'):
        check_all('settings dialog')
        seen = []
        for _ in range(8):
            accessible = focused()
            seen.append(describe(accessible) if accessible is not None else None)
            key('Tab')
        print('settings dialog, Tab by Tab: %s' % seen)
        if len(set(seen)) < 6:
            fail('Tab did not move the focus through the settings dialog: %s' % sorted(map(str, seen)))
        key('Escape')
        expect_window('サービス設定', shown=False)

    # The calendar: opened by Return on its icon, today's text typed and Tab leaves it, Escape cancels.
    activate_her_window()
    time.sleep(0.3)
    if tab_to('ｶﾚﾝﾀﾞｰ/今日の予定'):
        key('Return')
        if expect_window('スケジュールカレンダー'):
            check_all('calendar')
            text = tab_to_role('text')
            if text is not None:
                if '月' not in text.name or '日' not in text.name:
                    fail('the day text does not say its day: "%s"' % text.name)
                key('Tab')
                if focused() is not None and focused().getRoleName() == 'text':
                    fail('Tab did not leave the day text')
            key('Escape')
            expect_window('スケジュールカレンダー', shown=False)

    # The calculator: opened from its icon, typed into, and Tab reaches its keys.
    activate_her_window()
    time.sleep(0.3)
    if tab_to('電卓'):
        key('Return')
        calculator = expect_window('My  電卓')
        if calculator:
            check_all('calculator')
            key('1', 'plus', '2', 'equal')
            # Each key is spoken before the next is taken.
            time.sleep(4)
            readout = [accessible.name for accessible, _ in walk(calculator) if accessible.getRoleName() == 'label']
            if '3' not in readout and '3.' not in readout:
                fail('the calculator did not show 3. after 1+2=: %s' % readout)
            key('Tab')
            if focused() is None or focused().getRoleName() != 'push button':
                fail('Tab did not reach the calculator\'s keys')
            if tab_to('OFF'):
                key('space')
                expect_window('My  電卓', shown=False)

    # A note made from the keyboard: the composer opened by its icon, text typed, "付箋作成" pressed by Return.
    activate_her_window()
    time.sleep(0.3)
    if tab_to('付箋作成', 'push button'):
        key('Return')
        time.sleep(1)
        check_all('note composer')
        if tab_to_role('text') is not None:
            subprocess.run(['xdotool', 'type', '--delay', '60', 'kaimono'], check=True)
            before = {window.name for window in showing_windows()}
            if tab_to('付箋作成', 'push button', tabs=5):
                key('Return')
                time.sleep(2)
                made = {window.name for window in showing_windows()} - before
                if not made:
                    fail('"付箋作成" pressed by Return made no note')
                print('windows made: %s' % sorted(made))
                check_all('a note made')
    print('%d failed' % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    {'dump': dump, 'tour': dump_tour, 'check': check}[sys.argv[1]]()
