/*
 * Holds the notes' wording as compile-time UTF-16 views of string literals, so a view stays valid
 * for the whole run and can be passed on without copying. A caller that needs a QString makes one
 * with toString(), and NoteWindow builds its longer prompts by joining these single lines with
 * blank ones between them.
 */
#pragma once

#include <QStringView>

// Every text the notes, their editor, the composer and the file chooser show.
namespace NoteTexts {

inline constexpr QStringView confirmTitle = u"確認しまーす。";
inline constexpr QStringView menuLine1 = u"時間を設定　＆　パスワード設定";
// The padding sets the two choices above the two answers in the next line: yes leads to the bell
// time, no to the password. NoteWindow::showMenu must keep that pairing.
inline constexpr QStringView menuLine3 = u" 時間　      ﾊﾟｽﾜｰﾄﾞﾓｰﾄﾞ";
inline constexpr QStringView menuLine4 = u"(はい)       (いいえ)";
inline constexpr QStringView passwordIsSet = u"パスワードが設定してあります。";
inline constexpr QStringView passwordBlocksBell = u"パスワードが設定してあります、設定出来ません。";
inline constexpr QStringView passwordBlocksDelete = u"パスワードが設定してあります、消去出来ません。";
inline constexpr QStringView bellTitle = u"アラーム 時計";
inline constexpr QStringView bellPrompt1 = u"アラーム時間入力";
inline constexpr QStringView bellPrompt2 = u"ベルが鳴ります、呼び出しの時間を設定して下さい。";
inline constexpr QStringView bellPrompt3 = u"年月日時間設定";
inline constexpr QStringView bellPrompt4 = u"YYYY/MM/NN hh:mm ";
inline constexpr QStringView badTime = u"時間の指定方法が正しくありません。";
inline constexpr QStringView setTitle = u"付箋パスワード設定";
inline constexpr QStringView setPrompt1 = u"付箋パスワードの入力";
inline constexpr QStringView setPrompt2 = u"パスワードを設定して下さい。";
inline constexpr QStringView confirmPasswordTitle = u"付箋パスワード確認";
inline constexpr QStringView confirmPrompt1 = u"付箋パスワードの確認";
inline constexpr QStringView confirmPrompt2 = u"確認のため再入力して下さい。";
// NoteWindow shows this both for two different entries and when no digest could be made of two
// equal ones; no password is set in either case.
inline constexpr QStringView mismatch = u"パスワードが合いません、解除します。";
inline constexpr QStringView releaseTitle = u"付箋パスワード解除";
inline constexpr QStringView releasePrompt1 = u"付箋パスワードの解除";
inline constexpr QStringView releasePrompt2 = u"解除キーを設定して下さい。";
inline constexpr QStringView wrongPassword = u"パスワードが正しくありません。";
inline constexpr QStringView deleteQuestion = u"消去しても良いですか？";
// Stands in for an empty bell time or file name when a note opens its editor.
inline constexpr QStringView notSet = u"未設定";
inline constexpr QStringView warningTitle = u"警告";
inline constexpr QStringView fileMissing = u"指定したファイルがありません。";
inline constexpr QStringView viewerMissing = u"MS-Windows対応画像ﾋﾞｭﾜｰ GV.EXEが必要です";
inline constexpr QStringView editorTitle = u"付箋 Text EDIT";
inline constexpr QStringView bellCaption = u"ﾀｲﾏｰ 設定値";
inline constexpr QStringView fileCaption = u"選択 ﾌｧｲﾙ";
inline constexpr QStringView update = u"更新";
inline constexpr QStringView cancel = u"ｷｬﾝｾﾙ";
inline constexpr QStringView noText = u"文章がありません。";
// The 60000 in this text is NoteStore::textLimit written out, so the two must change together.
inline constexpr QStringView textCut = u"この付箋のファイルは長すぎるため、先頭の60000バイトだけを表示しています。\r\n"
                                       u"更新すると、それより後ろの文章はファイルから消えます。";
inline constexpr QStringView create = u"付箋作成";
inline constexpr QStringView choose = u"選択";
inline constexpr QStringView noTextOrSlot = u"文章が無いか、付箋を使い果たしました。";
inline constexpr QStringView chooserTitle = u"実行したいﾌｧｲﾙを選んでね。♪";

// What the composer's and the editor's picture buttons and the note's tab are called, for screen readers and tool
// tips.
inline constexpr QStringView stampButton = u"日付と時刻を挿入";
inline constexpr QStringView sizeButton = u"文字サイズ切替";
inline constexpr QStringView textColourButton = u"文字色切替";
inline constexpr QStringView backgroundButton = u"背景色切替";
inline constexpr QStringView copyButton = u"コピー";
inline constexpr QStringView pasteButton = u"貼り付け";
inline constexpr QStringView cutButton = u"切り取り";
inline constexpr QStringView cutAllButton = u"全て切り取り";
inline constexpr QStringView copyAllButton = u"全てコピー";
inline constexpr QStringView noteName = u"付箋";
inline constexpr QStringView tabName = u"付箋のタブ";
// Has to agree with NoteWindow::tabReleased, where the left button folds or opens and the right
// one brings up the menu.
inline constexpr QStringView tabToolTip = u"左ｸﾘｯｸ: 折りたたむ/開く 右ｸﾘｯｸ: 時間を設定　＆　パスワード設定";

// Boxes that name no title of their own carry the program's.
inline constexpr QStringView programTitle = u"Tavisu";

} // namespace NoteTexts
