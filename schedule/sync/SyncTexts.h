/*
 * Holds the wording of the calendar sync in one place: messages about requests and conflicts, the
 * labels of the account window, and the lines for importing and exporting files. Texts with %1, %2
 * or %3 are templates. QString::arg fills the lowest number left, so chained calls must pass the
 * values in numeric order.
 */
#pragma once

#include <QString>

// The calendar sync's own words.
namespace SyncTexts {
// Promises that entries written while offline are sent once the connection is back.
inline const QString unreachable = QStringLiteral("カレンダーのサーバーに つながりません。\n"
                                                  "つながりしだい、この間に書いた予定も 送ります。");
inline const QString unauthorized = QStringLiteral("カレンダーのサーバーが ユーザー名かパスワードを 受け付けません。\n"
                                                   "「カレンダー同期」で 確かめてください。");
inline const QString insecureUrl = QStringLiteral("暗号化しない http:// でつなぐのは、このコンピューターの中のサーバー"
                                                  "だけです。\nhttps:// で始まる URL にしてください。");
inline const QString certificate = QStringLiteral("カレンダーのサーバーの証明書を 確かめられません。\n"
                                                  "「カレンダー同期」で 証明書を確かめてください。");
// The 5 MB is part of the sentence, so it must be changed by hand along with the limit it names.
inline const QString tooLarge = QStringLiteral("カレンダーのサーバーの答えが 5 MB を超えたので、読みませんでした。");
inline const QString malformed
    = QStringLiteral("カレンダーのサーバーに 読めない予定が ありました。その予定は 飛ばします。");
inline const QString notFound = QStringLiteral("その URL に カレンダーが 見つかりません。");
// failureText puts the status of the error in %1.
inline const QString otherFailure = QStringLiteral("カレンダーのサーバーが 予定を受け付けません (HTTP %1)。");
inline const QString saveFailed = QStringLiteral("%1年%2月%3日の予定を ファイルに書けませんでした。");
// Filled with 2024, 3 and 15 for 15 March 2024. It says that the newer text stands above the line
// and the other below, so it holds only while the merged day keeps that order.
inline const QString conflict = QStringLiteral("%1年%2月%3日の予定が ほかの所でも 変えられていました。\n"
                                               "新しい方を上に、もう一方を線の下に 残しました。");
// Between the newer text and the other one when both sides changed a day.
inline const QString separator = QStringLiteral("――――――――――");

// The account window.
inline const QString windowTitle = QStringLiteral("カレンダー同期");
inline const QString menuItem = QStringLiteral("カレンダー同期(&Y)...");
// The letter after & is the keyboard shortcut, so labels shown together need different ones: here
// U, N, P and T.
inline const QString urlLabel = QStringLiteral("URL(&U):");
inline const QString userLabel = QStringLiteral("ユーザー名(&N):");
inline const QString passwordLabel = QStringLiteral("パスワード(&P):");
inline const QString testButton = QStringLiteral("接続テスト(&T)");
inline const QString okButton = QStringLiteral("OK");
inline const QString cancelButton = QStringLiteral("ｷｬﾝｾﾙ");
// Also tells the user that an empty URL turns the sync off.
inline const QString explanation
    = QStringLiteral("カレンダーの URL（サーバーの URL でも、最初のカレンダーを探します）。"
                     "空にすると同期しません。");
inline const QString testing = QStringLiteral("つないでいます…");
inline const QString connected = QStringLiteral("つながりました: %1");
// Says that the password is used this time only and written nowhere, so code showing this must not
// store it.
inline const QString noSecretStore = QStringLiteral("パスワードをしまうキーリングが ありません。\n"
                                                    "パスワードは 今回だけ使い、どこにも書きません。");
inline const QString acceptCertificateTitle = QStringLiteral("証明書の確認");
// %1 is the fingerprint to compare. The text speaks of a Yes button and of accepting this one
// certificate alone, so the question must offer just that.
inline const QString acceptCertificate = QStringLiteral("このサーバーの証明書は 確かめられませんでした。\n"
                                                        "SHA-256: %1\n\n自分のサーバーの証明書に 間違いなければ、"
                                                        "「はい」で この証明書だけを 信用します。");

// iCalendar files.
inline const QString importItem = QStringLiteral("ｲﾝﾎﾟｰﾄ(&I)...");
inline const QString exportItem = QStringLiteral("ｴｸｽﾎﾟｰﾄ(&E)...");
inline const QString importTitle = QStringLiteral("ｲﾝﾎﾟｰﾄ");
inline const QString exportTitle = QStringLiteral("ｴｸｽﾎﾟｰﾄ");
inline const QString importPrompt = QStringLiteral("読み込む .ics ファイルの場所:");
inline const QString exportPrompt = QStringLiteral("予定を書き出す .ics ファイルの場所:");
inline const QString imported = QStringLiteral("%1 の予定を 読み込みました。");
inline const QString importUnreadable = QStringLiteral("%1 を 読めませんでした。");
inline const QString importNotACalendar = QStringLiteral("%1 には 予定が ありません。");
inline const QString importSaveFailed = QStringLiteral("%1 の予定を しまえませんでした。");
// %1 is the number of days written, %2 the file.
inline const QString exported = QStringLiteral("%1 日分の予定を %2 に 書き出しました。");
inline const QString exportFailed = QStringLiteral("%1 に 書き出せませんでした。");
} // namespace SyncTexts
