/*
 * Gathers the wording of the calendar and the notice as inline constants, so that all files
 * including it share one object for each text. The notice takes its title, button captions and
 * delete question from here, and the calendar's controller plays the two notice voices.
 */
#pragma once

#include "resources/VoiceNames.h"

#include <QString>

// The calendar's and the notice's own words, and the voice files they play.
namespace ScheduleTexts {

inline const QString calendarTitle = QStringLiteral("スケジュールカレンダー");
inline const QString noticeTitle = QStringLiteral("今日の予定でぇーす。");

inline const QString previousYear = QStringLiteral("▲年");
inline const QString nextYear = QStringLiteral("▼年");
inline const QString previousMonth = QStringLiteral("△月");
inline const QString nextMonth = QStringLiteral("▽月");
inline const QString back = QStringLiteral("戻る");
inline const QString yearSuffix = QStringLiteral("年");
inline const QString monthSuffix = QStringLiteral("月");
// Sunday first, one character a day: QDate::dayOfWeek() % 7 is the index, as Sunday's 7 gives 0
// and Monday's 1 gives 1.
inline const QString weekdays = QStringLiteral("日月火水木金土");

inline const QString lockNone = QStringLiteral("未登録");
// The word means "release": it names the action on offer, not the state in the constant's name.
// lockOpen likewise reads "register".
inline const QString lockLocked = QStringLiteral("解除");
inline const QString lockOpen = QStringLiteral("登録");
inline const QString lockField = QStringLiteral("****");
// "４桁以下" includes four itself, so by this text the shortest password accepted has five characters.
inline const QString lockRefused = QStringLiteral("４桁以下は受け付けません。");
inline const QString lockWrong = QStringLiteral("パスワードが違います。");
inline const QString lockTitle = QStringLiteral("パスワード異常");
inline const QString lockEraseQuestion = QStringLiteral("登録してあるパスワードを抹消します。");
inline const QString lockEraseTitle = QStringLiteral("マスターパスワード消去");

// The katakana here is half-width, where a voiced sound takes two characters: ﾓｰﾄﾞ has four, モード
// three. A search for the full-width word misses it.
inline const QString noticeMode = QStringLiteral("お知らせﾓｰﾄﾞ");
inline const QString standbyMode = QStringLiteral("待機モード");
inline const QString tidy = QStringLiteral("整理");
// Begins with a space and "年" because a year number belongs in front, as in "2024 年以降に…".
inline const QString tidyQuestion = QStringLiteral(" 年以降に登録済みスケジュールを消去します。");
inline const QString tidyTitle = QStringLiteral("前年スケジュール消去");
inline const QString save = QStringLiteral("作成");
inline const QString close = QStringLiteral("終了");
inline const QString cancel = QStringLiteral("ｷｬﾝｾﾙ");
inline const QString noDayChosen = QStringLiteral("日付が選択されていません。\r\n予定を書く日をクリックしてください。");
inline const QString discardQuestion
    = QStringLiteral("日付が選択されていないため、書いた予定は保存されません。\r\n終了しますか？");

// symbolOf() in the month marks has its own literals for ●, ★ and ■, so a changed symbol has to be
// changed there too.
inline const QString filledCircle = QStringLiteral("●");
inline const QString openCircle = QStringLiteral("○");
inline const QString star = QStringLiteral("★");
inline const QString square = QStringLiteral("■");
inline const QString eraseMark = QStringLiteral("消");

// What the style, clipboard and palette buttons are called, for screen readers and tool tips.
inline const QString fontSizeButton = QStringLiteral("文字サイズ切替");
inline const QString textColourButton = QStringLiteral("文字色切替");
inline const QString backgroundButton = QStringLiteral("背景色切替");
inline const QString copyButton = QStringLiteral("コピー");
inline const QString pasteButton = QStringLiteral("貼り付け");
inline const QString cutButton = QStringLiteral("切り取り");
inline const QString deleteDayButton = QStringLiteral("この日の予定を消去");
// In the order of the stored colour codes 1 to 3 (cyan, grey, green), so index 0 names code 1.
inline const QString markColourButtons[]
    = { QStringLiteral("印の色: 水色"), QStringLiteral("印の色: 灰色"), QStringLiteral("印の色: 緑") };
// The same order as symbol codes 1 to 3; reordering would give buttons the wrong names.
inline const QString markSymbolButtons[]
    = { QStringLiteral("印: ●"), QStringLiteral("印: ★"), QStringLiteral("印: ■") };
inline const QString eraseMarkButton = QStringLiteral("印を消す");

inline const QString noticeDelete = QStringLiteral("消去");
inline const QString noticeOk = QStringLiteral("確認OK");
inline const QString noticeDeleteQuestion = QStringLiteral("今日のスケジュール記録を消去します");

// The voice constants take their values from VoiceNames, so a renamed voice file is changed there.
inline const QString okVoice = VoiceNames::ok;
inline const QString haitVoice = VoiceNames::hait;
inline const QString wakariVoice = VoiceNames::wakari;
inline const QString noticeVoice1 = VoiceNames::twav_t5;
inline const QString noticeVoice2 = VoiceNames::twav_t3;

} // namespace ScheduleTexts
