/*
 * Turns mouse releases, keys and screen reader actions into one signal, released(), so a receiver
 * handles them all alike. The label stores its checked state but does not flip it on a press; that
 * takes a call to setChecked(). The accessible interface keeps no copy of the state and reads the
 * label at each query.
 */
#include "ReleaseLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// What a screen reader is told of a release label: a label's name and tip, with a button's role and actions.
class AccessibleReleaseLabel : public QAccessibleWidget {
public:
    explicit AccessibleReleaseLabel(ReleaseLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }

    // Asked each time, since a label is made a toggle after its interface may have been made.
    QAccessible::Role role() const override
    {
        return label()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // A name set on the widget wins, and the caption stands in only when there is none.
        return t == QAccessible::Name && text.isEmpty() ? label()->text() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = label()->isCheckable();
        state.checked = label()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!label()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList { pressAction(), showMenuAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Tested again here, because a client may send an action name it fetched while the label
        // was still enabled.
        if (!label()->isEnabled())
            return;
        if (actionName == pressAction())
            emit label()->released(Qt::LeftButton);
        else if (actionName == showMenuAction())
            emit label()->released(Qt::RightButton);
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    ReleaseLabel *label() const { return static_cast<ReleaseLabel *>(widget()); }
};

// Qt offers objects of other classes to this factory too; nullptr leaves those to the other
// factories or to Qt's own interfaces.
QAccessibleInterface *accessibleReleaseLabel(const QString &, QObject *object)
{
    auto *label = qobject_cast<ReleaseLabel *>(object);
    return label ? new AccessibleReleaseLabel(label) : nullptr;
}

} // namespace

ReleaseLabel::ReleaseLabel(QWidget *parent)
    : QLabel(parent)
{
    // The static initialiser installs the factory once, with the first label. The comma expression
    // supplies a value to store, as installFactory returns none.
    static const bool accessibleInstalled = (QAccessible::installFactory(&accessibleReleaseLabel), true);
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::TabFocus);
}

void ReleaseLabel::setCheckable(bool checkable)
{
    m_checkable = checkable;
}

void ReleaseLabel::setChecked(bool checked)
{
    // Setting the same state again must not announce a change.
    if (checked == m_checked)
        return;
    m_checked = checked;
    QAccessible::State changed;
    // The bits of this event say which states changed, not their new values, so it is true for
    // switching off as well. The client reads the value through state(), which is why m_checked is
    // stored first.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ReleaseLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        emit released(Qt::LeftButton);
    else if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier)
             || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier))
        emit released(Qt::RightButton);
    else
        QLabel::keyPressEvent(event);
}

void ReleaseLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Sliding off the label before letting go sends nothing. The base handler still runs after the
    // signal, so a receiver must not delete the label directly.
    if (rect().contains(event->position().toPoint()))
        emit released(event->button());
    QLabel::mouseReleaseEvent(event);
}
