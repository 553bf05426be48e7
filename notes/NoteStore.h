#pragma once

#include "NoteCodes.h"
#include "platform/ports/FileSaver.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class SettingsFile;

// The settings of a slot ("MOVEFORM_" & n), as read: the bell time after the two-digit-year fix, and each code
// and the fold value cut to the one character that counts.
struct NoteSettings {
    QString bellTime;
    NoteLook look;
    QString fold;
    QString attachedFile;
    QString password;
};

// Where the note and its editor go ("Sample_FormPos" & n), in twips.
struct NotePlacement {
    QPoint note;
    QRect editor;
};

// A note's text as read: at most the first `NoteStore::textLimit` bytes of its file.
struct NoteText {
    QString text;
    bool cut = false; // the file holds more than was read; the rest stays on disk until the text is saved
    // The file is there, not empty and holds no NUL byte: not one a file-sync tool has only begun to write.
    bool complete = false;
};

// A save of a note's text over the version she read: when another program had changed the file meanwhile, that
// version was kept as `keptCopy` before the file was replaced.
struct NoteSave {
    SaveResult result;
    QString keptCopy;
};

struct NoteSlot {
    QString text;
    bool textCut = false;
    bool inUse = false;
    NoteSettings settings;
    NotePlacement placement;
};

// What the note window saves when it closes.
struct NoteWindowState {
    std::optional<QPoint> position; // twips; none while the window is not in its normal state
    bool inUse = false;
    QString bellTime; // empty is saved as "X"
    QString fold;
    QString password;
};

// The five note slots: text files "PST1.INI" … "PST5.INI" in the program directory and their keys in the
// settings file. Reads give the defaults for whatever is missing. A text that cannot be saved leaves its file as it
// was and says why; a note's keys are kept by the settings file until it can save them.
class NoteStore {
public:
    static constexpr QPoint defaultNotePosition { 1575, 1005 };
    static constexpr QSize defaultEditorSize { 6450, 3000 };
    static constexpr qsizetype textLimit = 60000; // bytes

    NoteStore(SettingsFile &settings, FileSaver &saver, QString programDirectory);

    QString textFilePath(int slot) const;
    NoteText readText(int slot) const;

    // The editor's default place centres it on the monitor whose work area is `screenAreaTwips`.
    NoteSlot readSlot(int slot, const QRect &screenAreaTwips) const;
    NotePlacement readPlacement(int slot, const QRect &screenAreaTwips) const;
    bool readInUse(int slot) const;

    SaveResult writeText(int slot, const QString &text) const;
    // As writeText, for a text edited from `basedOn`: a file that no longer holds it is kept as a conflict copy.
    NoteSave writeTextOver(int slot, const QString &text, const QString &basedOn, const QDateTime &now) const;
    // Creation: the in-use flag, the three codes, no bell and the attached file.
    void writeNoteSettings(int slot, const NoteLook &look, const QString &attachedFile) const;
    void saveWindowState(int slot, const NoteWindowState &state) const;
    void writePassword(int slot, const QString &password) const;
    void saveEditorPlacement(int slot, const QRect &editorTwips) const;
    void resetEditorPlacement(int slot, const QRect &screenAreaTwips) const;

private:
    // The text of a note with a password is created readable by the user alone.
    NewFileMode textFileMode(int slot) const;

    SettingsFile &m_settings;
    FileSaver &m_saver;
    QString m_programDirectory;
};
