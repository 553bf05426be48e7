/*
 * Checks that HostText::decode undoes HostText::encode for text inside and outside code page 932,
 * and that encode gives the same bytes as Cp932::encode where that has a form for the text.
 */
#include "platform/text/HostText.h"
#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(HostText, EveryTextComesBackExact)
{
    const QString texts[] = {
        u"/usr/bin/calc"_s,
        u"/home/u/メモ帳/NOTEPAD.EXE"_s,
        u"/home/u/프로그램/메모장.EXE"_s,
        u"/opt/Café Noir/jeu"_s,
        u"/home/u/\U0001F431/run"_s, // outside the basic plane
        u"\uE000\uE001 user-defined"_s, // the text's own user-defined characters
        u"\uE000"_s,
        u""_s,
    };
    for (const QString &text : texts)
        EXPECT_EQ(HostText::decode(HostText::encode(text)), text) << qPrintable(text);
}

TEST(HostText, TextThatFitsIsPlainCodePage932)
{
    const QString text = u"C:/ツール/計算機.EXE ～"_s;
    EXPECT_EQ(HostText::encode(text), Cp932::encode(text).value());
    // Bytes of the original are read as before, a lone user-defined character included.
    EXPECT_EQ(HostText::decode("\x83\x81\x83\x82 \xF0\x40"), u"メモ \uE000"_s);
}

TEST(HostText, AForeignCharacterHoldsNoSeparatorOrDot)
{
    const QByteArray bytes = HostText::encode(u"메모장"_s);
    // Three characters give 12 bytes, six pairs of lead and trail byte, so the loop steps by two.
    EXPECT_EQ(bytes.size(), 12);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        EXPECT_TRUE(Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])));
        // A trail byte of 0x40 or more cannot be "." (0x2E) or "/" (0x2F); 0x5C, the byte of "\",
        // still passes.
        EXPECT_GE(static_cast<unsigned char>(bytes[i + 1]), 0x40);
    }
}
