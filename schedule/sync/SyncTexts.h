#pragma once

#include <QString>

// The calendar sync's own words.
namespace SyncTexts {
inline const QString unreachable = QStringLiteral("カレンダーのサーバーに つながりません。\n"
                                                  "つながりしだい、この間に書いた予定も 送ります。");
inline const QString unauthorized = QStringLiteral("カレンダーのサーバーが ユーザー名かパスワードを 受け付けません。\n"
                                                   "「カレンダー同期」で 確かめてください。");
inline const QString insecureUrl = QStringLiteral("暗号化しない http:// でつなぐのは、このコンピューターの中のサーバー"
                                                  "だけです。\nhttps:// で始まる URL にしてください。");
inline const QString certificate = QStringLiteral("カレンダーのサーバーの証明書を 確かめられません。\n"
                                                  "「カレンダー同期」で 証明書を確かめてください。");
inline const QString tooLarge = QStringLiteral("カレンダーのサーバーの答えが 5 MB を超えたので、読みませんでした。");
inline const QString malformed
    = QStringLiteral("カレンダーのサーバーに 読めない予定が ありました。その予定は 飛ばします。");
inline const QString notFound = QStringLiteral("その URL に カレンダーが 見つかりません。");
inline const QString otherFailure = QStringLiteral("カレンダーのサーバーが 予定を受け付けません (HTTP %1)。");
inline const QString saveFailed = QStringLiteral("%1年%2月%3日の予定を ファイルに書けませんでした。");
inline const QString conflict = QStringLiteral("%1年%2月%3日の予定が ほかの所でも 変えられていました。\n"
                                               "新しい方を上に、もう一方を線の下に 残しました。");
// Between the newer text and the other one when both sides changed a day.
inline const QString separator = QStringLiteral("――――――――――");
} // namespace SyncTexts
