#pragma once

#include "MainWindow.h"

#include <QString>

#include <array>

// What each picture of the main window is called and does, in the guide's words, for screen readers (the name)
// and for new users (the tool tip).
struct IconDescription {
    MainIcon icon;
    const char16_t *name;
    const char16_t *toolTip;

    QString accessibleName() const { return QString::fromUtf16(name); }
    QString toolTipText() const { return QString::fromUtf16(toolTip); }
};

inline constexpr std::array iconDescriptions {
    IconDescription { MainIcon::PanelButton, u"ﾊﾟﾈﾙﾎﾞﾀﾝ", u"左ｸﾘｯｸ: ﾊﾟﾈﾙ切替 右ｸﾘｯｸ: この図" },
    IconDescription { MainIcon::Tarot, u"タロット占い", u"タロット占い" },
    IconDescription { MainIcon::Pocket1, u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ1",
                      u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ (右ﾎﾞﾀﾝで中身を表示) 左ｸﾘｯｸで預ける/取り出す" },
    IconDescription { MainIcon::Pocket2, u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ2",
                      u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ (右ﾎﾞﾀﾝで中身を表示) 左ｸﾘｯｸで預ける/取り出す" },
    IconDescription { MainIcon::Pocket3, u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ3",
                      u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ (右ﾎﾞﾀﾝで中身を表示) 左ｸﾘｯｸで預ける/取り出す" },
    IconDescription { MainIcon::Composer, u"付箋作成", u"付箋作成" },
    IconDescription { MainIcon::Calculator, u"電卓", u"電卓" },
    IconDescription { MainIcon::Calendar, u"ｶﾚﾝﾀﾞｰ/今日の予定", u"ｶﾚﾝﾀﾞｰ/今日の予定" },
    IconDescription { MainIcon::Burn, u"燃やす", u"燃やす (削除)" },
    IconDescription { MainIcon::Keep, u"預かる", u"預かる (FILE_Xへ移動)" },
    IconDescription { MainIcon::Peek, u"のぞく", u"のぞく (先頭行を表示)" },
    IconDescription { MainIcon::Extract, u"LZH 解凍", u"LZH 解凍" },
    IconDescription { MainIcon::Exit, u"ﾊﾟｿｺﾝ終了", u"ﾊﾟｿｺﾝ終了 (時刻も設定)" },
    IconDescription { MainIcon::Restart, u"再起動", u"再起動" },
};

// Her picture, in the guide's words for the main screen.
inline constexpr char16_t characterPictureToolTip[] = u"左ｸﾘｯｸ: 彼女が反応します 右ｸﾘｯｸ: ｻｰﾋﾞｽ設定";
