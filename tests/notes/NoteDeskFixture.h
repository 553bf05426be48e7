/*
 * Builds a NoteDesk over fake services and gives a test direct access to what the desk keeps on
 * disk. Settings go through the context's settings object, and the text of slot n is the file
 * PSTn.INI in the temporary directory. A test first writes keys and texts, then has the desk open
 * its notes, and later reads the same keys and files back. Calls recorded by the fake dialogs are
 * reduced to plain string lists for comparison.
 */
#pragma once

#include "notes/NoteDesk.h"
#include "notes/NoteEditor.h"
#include "notes/NoteHandOver.h"
#include "notes/NoteWindow.h"
#include "tests/support/TestContext.h"

#include <QFile>
#include <QWidget>

#include <memory>

// A desk of notes over a context of fakes, with a stand-in for the main window.
struct NoteDeskFixture {
    // Members are destroyed in reverse order, so desk, which is built over the three before it,
    // goes first; it must stay declared last.
    TestContext t;
    NoteHandOver handOver;
    QWidget mainWindow;
    std::unique_ptr<NoteDesk> desk = std::make_unique<NoteDesk>(t.context, handOver, mainWindow);

    void setKey(const QString &section, const QString &key, const QString &value)
    {
        t.settings.writeSetting(section, key, value);
    }
    QString key(const QString &section, const QString &key) const
    {
        // An absent key reads as "<missing>", which keeps it apart from a key stored empty.
        return t.settings.readSettingString(section, key, QStringLiteral("<missing>"), 4096);
    }
    void setText(int slot, const QByteArray &bytes)
    {
        QFile file(t.directory.filePath(QStringLiteral("PST%1.INI").arg(slot)));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray textBytes(int slot) const
    {
        QFile file(t.directory.filePath(QStringLiteral("PST%1.INI").arg(slot)));
        // An absent file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Marks the slot in use with a text and no bell, then reopens the notes as at start-up.
    void prepareSlot(int slot, const QByteArray &text)
    {
        setKey(QStringLiteral("FORMS1"), QStringLiteral("FOX_%1").arg(slot), QStringLiteral("1"));
        // A bell time the test has already set is kept; X is filled in just for a missing key.
        if (key(QStringLiteral("MOVEFORM_%1").arg(slot), QStringLiteral("TIME_1")) == u"<missing>")
            setKey(QStringLiteral("MOVEFORM_%1").arg(slot), QStringLiteral("TIME_1"), QStringLiteral("X"));
        setText(slot, text);
    }
    NoteWindow *note(int slot) const { return desk->noteWindow(slot); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageBoxCall &call : t.fakes.dialogs->messageBoxes())
            texts << call.text;
        return texts;
    }
    QStringList inputTitles() const
    {
        QStringList titles;
        for (const InputBoxCall &call : t.fakes.dialogs->inputBoxes())
            titles << call.title;
        return titles;
    }
};
