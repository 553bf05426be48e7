/*
 * Supplies the manual's button captions and texts. Each topic pairs a caption with the name of a
 * text, and text() turns such a name into the content of a resource file, read afresh at each
 * call. The topic lists are built on first use and live until the program ends, so callers may
 * hold references to them.
 */
#include "ManualTexts.h"

#include <QFile>

namespace ManualTexts {

QString introductionTitle()
{
    return QStringLiteral("はじめに");
}

QString text(const QString &textName)
{
    // The name "qa" becomes ":/manual/qa.txt". A file that cannot be opened gives an empty string,
    // so the reader gets a blank page and no error.
    QFile file(QStringLiteral(":/manual/") + textName + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString content = QString::fromUtf8(file.readAll());
    // The file is opened without QIODevice::Text, so carriage returns of CRLF line ends can still
    // be in the content.
    content.remove(u'\r');
    return content;
}

const std::vector<Topic> &documentTopics()
{
    static const std::vector<Topic> topics {
        { QStringLiteral("ﾌｧｲﾙ一覧ｲﾝｽﾄｰﾙ"), QStringLiteral("files") },
        { QStringLiteral("対応機種・環境"), QStringLiteral("system") },
        { QStringLiteral("ﾊﾞｰｼﾞｮﾝＵＰ暦"), QStringLiteral("history") },
        { QStringLiteral("ｴﾗｰ対策Ｑ＆Ａ"), QStringLiteral("qa") },
    };
    return topics;
}

const Topic &featureOverview()
{
    static const Topic overview { QStringLiteral("使用説明"), QStringLiteral("overview") };
    return overview;
}

const std::vector<Topic> &features()
{
    static const std::vector<Topic> topics {
        { QStringLiteral("ファイル関係"), QStringLiteral("feature-files") },
        { QStringLiteral("クリップボード機能"), QStringLiteral("feature-clipboard") },
        { QStringLiteral("５連ランチャー機能"), QStringLiteral("feature-launcher") },
        { QStringLiteral("サービス設定機能"), QStringLiteral("feature-service") },
        { QStringLiteral("ハートモード切替"), QStringLiteral("feature-heart") },
        { QStringLiteral("☆ポコ♪_タグ 機能"), QStringLiteral("feature-notes") },
        { QStringLiteral("ｶﾚﾝﾀﾞｰｽｹｼﾞｭｰﾗｰ"), QStringLiteral("feature-calendar") },
        { QStringLiteral("電卓機能"), QStringLiteral("feature-calculator") },
        { QStringLiteral("タロット占い"), QStringLiteral("feature-tarot") },
        { QStringLiteral("その他"), QStringLiteral("feature-other") },
    };
    return topics;
}

} // namespace ManualTexts
