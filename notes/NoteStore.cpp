/*
 * Maps a slot number to the note's text file and to its keys in the settings file, and reads and
 * writes both. The SlotKey constants are the one place where sections and keys are named, so
 * readers and writers cannot drift apart. Writers of several keys gather them in a SettingsBatch
 * and commit once at the end. No note data is kept between calls, and places and sizes are in
 * twips.
 */
#include "NoteStore.h"

#include "BellTime.h"
#include "core/ConflictCopy.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/FileLookup.h"
#include "platform/text/TextFile.h"

#include <QFile>

namespace {

// One key of a slot: the section is the prefix followed by the slot number.
struct SlotKey {
    QStringView sectionPrefix;
    QStringView key;
    // Given to the string reads of readSlot and textFileMode; number reads, writes and readInUse
    // do not use it.
    int capacity = 50;

    // For slot 3 the prefix "MOVEFORM_" gives the section "MOVEFORM_3".
    QString section(int slot) const { return sectionPrefix.toString() + QString::number(slot); }
};

constexpr SlotKey inUseKey { u"FORMS1", u"FOX_" };
constexpr SlotKey bellTimeKey { u"MOVEFORM_", u"TIME_1" };
constexpr SlotKey sizeKey { u"MOVEFORM_", u"PSTX_1" };
constexpr SlotKey textColourKey { u"MOVEFORM_", u"PSTX_2" };
constexpr SlotKey backgroundKey { u"MOVEFORM_", u"PSTX_3" };
constexpr SlotKey foldKey { u"MOVEFORM_", u"PSTX_4" };
constexpr SlotKey fileKey { u"MOVEFORM_", u"FILE_1", pathCapacity };
constexpr SlotKey passwordKey { u"MOVEFORM_", u"PASS", pathCapacity };
constexpr SlotKey noteLeftKey { u"Sample_FormPos", u"FormLeft" };
constexpr SlotKey noteTopKey { u"Sample_FormPos", u"FormTop" };
constexpr SlotKey editorWidthKey { u"Sample_FormPos", u"EDIT_W" };
constexpr SlotKey editorHeightKey { u"Sample_FormPos", u"EDIT_H" };
constexpr SlotKey editorTopKey { u"Sample_FormPos", u"EDIT_T" };
constexpr SlotKey editorLeftKey { u"Sample_FormPos", u"EDIT_L" };

// "FORMS1" holds all five flags: its section has no slot number, the key has.
QString inUseSection()
{
    return inUseKey.sectionPrefix.toString();
}

QString inUseName(int slot)
{
    // Slot 2 is the key "FOX_2" in the section "FORMS1".
    return inUseKey.key.toString() + QString::number(slot);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A value written with a two-digit year ("95/12/24 10:00") gets its century.
QString withCentury(const QString &bellTime)
{
    // Only a leading 9 is taken as a short year: "95/12/24 10:00" becomes "1995/12/24 10:00",
    // while "1995/12/24 10:00" and an empty value stay as they are.
    return bellTime.startsWith(u'9') ? QStringLiteral("19") + bellTime : bellTime;
}

// In the middle of a monitor's work area, wholly on it.
QRect centredEditor(QSize size, const QRect &area)
{
    // Counted from the area's own corner, so placedOn needs the area as well. An editor 400 wide
    // in an area 1000 wide gives 300; one wider than the area gives a negative offset.
    const QPoint fromCorner((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    return { WindowPlacement::placedOn(fromCorner, size, area), size };
}

} // namespace

// The settings and the saver are held by reference and must outlive the store.
NoteStore::NoteStore(SettingsFile &settings, FileSaver &saver, QString programDirectory)
    : m_settings(settings)
    , m_saver(saver)
    , m_programDirectory(std::move(programDirectory))
{
}

QString NoteStore::textFilePath(int slot) const
{
    // The directory is joined to the name as it is, so it has to end with a separator. Slot 3
    // gives "PST3.INI", looked up without regard to case.
    return findFileIgnoringCase(m_programDirectory + QStringLiteral("PST") + QString::number(slot)
                                + QStringLiteral(".INI"));
}

NoteSlot NoteStore::readSlot(int slot, const QRect &screenAreaTwips) const
{
    const auto text = [&](const SlotKey &key) {
        return m_settings.readSettingString(key.section(slot), key.key, QString(), key.capacity);
    };

    NoteSlot record;
    const NoteText noteText = readText(slot);
    record.text = noteText.text;
    record.textCut = noteText.cut;
    record.inUse = readInUse(slot);
    NoteSettings &settings = record.settings;
    settings.bellTime = withCentury(text(bellTimeKey));
    // Each code is a single character: a stored "12" counts as "1", and an empty value stays
    // empty.
    settings.look = { text(sizeKey).left(1), text(textColourKey).left(1), text(backgroundKey).left(1) };
    settings.fold = text(foldKey).left(1);
    settings.attachedFile = text(fileKey);
    settings.password = text(passwordKey);

    record.placement = readPlacement(slot, screenAreaTwips);
    return record;
}

NoteText NoteStore::readText(int slot) const
{
    QFile file(textFilePath(slot));
    // A file that is missing or cannot be opened gives a default NoteText, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte past the limit tells whether there is more, without reading a huge file whole.
    QByteArray bytes = file.read(textLimit + 1);
    NoteText text;
    // A file of exactly textLimit bytes is whole; one byte more marks it as cut.
    text.cut = bytes.size() > textLimit;
    bytes.truncate(textLimit);
    // An empty file, or a zero byte in the part read, makes the text incomplete. It is decoded all
    // the same, and the caller decides what to do with it.
    text.complete = !bytes.isEmpty() && !bytes.contains('\0');
    text.text = TextFile::decode(bytes);
    return text;
}

NotePlacement NoteStore::readPlacement(int slot, const QRect &screenAreaTwips) const
{
    const auto number = [&](const SlotKey &key, int defaultValue) {
        return m_settings.readSettingInt32(key.section(slot), key.key, defaultValue);
    };
    NotePlacement placement;
    placement.note = { number(noteLeftKey, defaultNotePosition.x()), number(noteTopKey, defaultNotePosition.y()) };
    const QSize editorSize(number(editorWidthKey, defaultEditorSize.width()),
                           number(editorHeightKey, defaultEditorSize.height()));
    // The size is read first because the centred place depends on it. Each key falls back on its
    // own: a saved size without a saved position is centred at that size.
    const QRect centred = centredEditor(editorSize, screenAreaTwips);
    placement.editor = QRect(number(editorLeftKey, centred.left()), number(editorTopKey, centred.top()),
                             editorSize.width(), editorSize.height());
    return placement;
}

bool NoteStore::readInUse(int slot) const
{
    // A missing key reads as empty and so means a free slot.
    return m_settings.readSettingString(inUseSection(), inUseName(slot), QString()).startsWith(u'1');
}

NewFileMode NoteStore::textFileMode(int slot) const
{
    // The password is looked up in the settings at each write, so a new one has to be stored
    // before the text is written for the mode to follow it.
    const bool hasPassword
        = !m_settings.readSettingString(passwordKey.section(slot), passwordKey.key, QString(), passwordKey.capacity)
               .isEmpty();
    return hasPassword ? NewFileMode::Private : NewFileMode::Shared;
}

SaveResult NoteStore::writeText(int slot, const QString &text) const
{
    // Replaces the file without comparing, which suits a slot that was free; writeTextOver is for
    // a text that was read before.
    return TextFile::write(m_saver, textFilePath(slot), text, textFileMode(slot));
}

NoteSave NoteStore::writeTextOver(int slot, const QString &text, const QString &basedOn, const QDateTime &now) const
{
    const NewFileMode mode = textFileMode(slot);
    const QString path = textFilePath(slot);
    // Cuts the bytes at the same limit as readText before decoding. Compared whole, a longer file
    // would not match the cut text that the editor was given.
    const auto stillRead = [&](QByteArrayView bytes) {
        return TextFile::decode(bytes.first(std::min(bytes.size(), textLimit))) == basedOn;
    };
    const KeptVersion kept = ConflictCopy::keepIfChanged(m_saver, path, stillRead, now, mode);
    // When the other program's version could not be kept, the file is left as it is and not
    // written over.
    if (!kept.result.ok())
        return { kept.result, kept.copyPath };
    return { TextFile::write(m_saver, path, text, mode), kept.copyPath };
}

void NoteStore::writeNoteSettings(int slot, const NoteLook &look, const QString &attachedFile) const
{
    SettingsBatch batch(m_settings);
    batch.writeSetting(inUseSection(), inUseName(slot), flag(true));
    batch.writeSetting(sizeKey.section(slot), sizeKey.key, look.sizeCode);
    batch.writeSetting(textColourKey.section(slot), textColourKey.key, look.textColourCode);
    batch.writeSetting(backgroundKey.section(slot), backgroundKey.key, look.backgroundCode);
    // The slot may still hold the bell time of an earlier note, which the new one must not take
    // over.
    batch.writeSetting(bellTimeKey.section(slot), bellTimeKey.key, BellTime::storedNone.toString());
    batch.writePath(fileKey.section(slot), fileKey.key, attachedFile);
    batch.commit();
}

void NoteStore::saveWindowState(int slot, const NoteWindowState &state) const
{
    SettingsBatch batch(m_settings);
    // Without a position the stored one stays, while the keys below are written in each case.
    if (state.position) {
        batch.writeSetting(noteLeftKey.section(slot), noteLeftKey.key, QString::number(state.position->x()));
        batch.writeSetting(noteTopKey.section(slot), noteTopKey.key, QString::number(state.position->y()));
    }
    batch.writeSetting(inUseSection(), inUseName(slot), flag(state.inUse));
    batch.writeSetting(bellTimeKey.section(slot), bellTimeKey.key,
                       state.bellTime.isEmpty() ? BellTime::storedNone.toString() : state.bellTime);
    batch.writeSetting(foldKey.section(slot), foldKey.key, state.fold);
    batch.writeSetting(passwordKey.section(slot), passwordKey.key, state.password);
    batch.commit();
}

void NoteStore::writePassword(int slot, const QString &password) const
{
    m_settings.writeSetting(passwordKey.section(slot), passwordKey.key, password);
}

void NoteStore::saveEditorPlacement(int slot, const QRect &editorTwips) const
{
    SettingsBatch batch(m_settings);
    const auto write = [&](const SlotKey &key, int value) {
        batch.writeSetting(key.section(slot), key.key, QString::number(value));
    };
    write(editorWidthKey, editorTwips.width());
    write(editorHeightKey, editorTwips.height());
    write(editorTopKey, editorTwips.top());
    write(editorLeftKey, editorTwips.left());
    batch.commit();
}

void NoteStore::resetEditorPlacement(int slot, const QRect &screenAreaTwips) const
{
    // Stores the computed place instead of removing the keys, so later reads find these values and
    // no longer centre on the area they are given.
    saveEditorPlacement(slot, centredEditor(defaultEditorSize, screenAreaTwips));
}
