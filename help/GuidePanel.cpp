/*
 * Paints a help picture of the main window in one panel state, with labels around it and red lines
 * from each label to the spot it explains. A fixed table gives each state its window width, label
 * boxes and target points. The constructor turns the chosen entry into child labels and
 * precomputed lines; painting then draws the window from pictures in the program directory, and
 * the lines over it. Label boxes are in panel coordinates but targets are in client coordinates,
 * so the client origin must be known before any line is made.
 */
#include "GuidePanel.h"

#include "core/PanelIcons.h"
#include "platform/forms/FittedLabel.h"
#include "platform/ports/BitmapFile.h"
#include "resources/ResourceNames.h"

#include <QLabel>
#include <QPainter>

#include <array>

namespace {

// The drawn copy of a fixed-size label, laid out as the label itself would be.
void drawFitted(QPainter &painter, const QRect &box, const QString &text)
{
    // The fit may pick another font than the painter's, so that font is used for the drawing and
    // the painter's own is put back for the texts that follow. The lines are already broken by the
    // fit; drawing adds no wrapping of its own.
    const FittedLabel::Fit fitted = FittedLabel::fit(text, painter.font(), box.size());
    const QFont font = painter.font();
    painter.setFont(fitted.font);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, fitted.lines.join(u'\n'));
    painter.setFont(font);
}

// One explanation. The label box is in the coordinates of the whole panel, unlike the target, so
// the two cannot be compared until the client origin is added to the target.
struct Callout {
    const char16_t *text;
    QRect label;
    QPoint target; // in the client area of the pictured main window
};

// The text pointers refer to string literals, which live as long as the program, so entries can be
// kept without owning their texts.
struct PanelLayout {
    PanelState mode;
    const char16_t *title;
    int clientWidth;
    std::vector<Callout> callouts;
};

// The wide client has the narrow one at its left and the storage list from x = 121 on. The
// coordinates in the drawing code rely on these widths: the list's outline ends at x = 222, the
// last column of 223.
constexpr int narrow = 121;
constexpr int wide = 223;
constexpr int clientHeight = 129;
constexpr int captionHeight = 16;

const std::array<PanelLayout, 7> &layouts()
{
    // Built on the first call and kept, so references to an entry stay valid. The closed state
    // must stay first, because it is the fallback for a state without an entry.
    static const std::array<PanelLayout, 7> panels { {
        { PanelState::Closed,
          u"ﾒｲﾝ画面",
          narrow,
          { { u"上へﾄﾞﾗｯｸﾞでﾒﾆｭｰ", { 2, 2, 74, 24 }, { 30, 2 } },
            { u"右上へﾄﾞﾗｯｸﾞでｽｸﾘｰﾝｾｰﾊﾞｰ", { 206, 2, 74, 36 }, { 100, 2 } },
            { u"左ｸﾘｯｸ: 彼女が反応します", { 2, 56, 74, 36 }, { 45, 55 } },
            { u"右ｸﾘｯｸ: ｻｰﾋﾞｽ設定", { 2, 104, 74, 24 }, { 40, 95 } },
            { u"ﾊﾟﾈﾙﾎﾞﾀﾝ 左ｸﾘｯｸ: ﾊﾟﾈﾙ切替 右ｸﾘｯｸ: この図", { 206, 50, 74, 62 }, { 104, 8 } },
            { u"ﾌｧｲﾙをﾄﾞﾛｯﾌﾟすると預かります", { 206, 128, 74, 36 }, { 95, 100 } },
            { u"ﾀﾞﾌﾞﾙｸﾘｯｸでﾊﾟﾈﾙを閉じます", { 60, 214, 160, 16 }, { 60, 120 } } } },
        { PanelState::DropPending,
          u"ﾌｧｲﾙ操作_ﾓｰﾄﾞ",
          narrow,
          { { u"燃やす (削除)", { 2, 150, 74, 24 }, { 16, 112 } },
            { u"預かる (FILE_Xへ移動)", { 30, 214, 100, 28 }, { 48, 120 } },
            { u"のぞく (先頭行を表示)", { 136, 214, 100, 28 }, { 80, 120 } },
            { u"LZH 解凍", { 206, 150, 74, 24 }, { 112, 112 } },
            { u"ﾄﾞﾛｯﾌﾟしたﾌｧｲﾙの扱いを選んでね", { 2, 40, 74, 50 }, { 40, 50 } } } },
        { PanelState::Accessories,
          u"ｱｸｾｻﾘｰ_ﾓｰﾄﾞ",
          narrow,
          { { u"タロット占い", { 206, 2, 74, 16 }, { 76, 12 } },
            { u"ｶﾚﾝﾀﾞｰ/今日の予定", { 206, 40, 74, 28 }, { 112, 48 } },
            { u"電卓", { 206, 82, 74, 16 }, { 112, 80 } },
            { u"付箋作成", { 206, 128, 74, 16 }, { 114, 112 } },
            { u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾎﾟｹｯﾄ (右ﾎﾞﾀﾝで中身を表示)", { 2, 110, 74, 62 }, { 16, 112 } },
            { u"左ｸﾘｯｸで預ける/取り出す", { 40, 214, 180, 16 }, { 48, 124 } } } },
        { PanelState::Launcher,
          u"ﾗﾝﾁｬｰ_ﾓｰﾄﾞ",
          narrow,
          { { u"ﾌﾟﾛｸﾞﾗﾑをﾄﾞﾛｯﾌﾟして登録", { 2, 120, 74, 36 }, { 12, 114 } },
            { u"ｸﾘｯｸで起動", { 206, 120, 74, 16 }, { 108, 114 } },
            { u"ﾀﾞﾌﾞﾙｸﾘｯｸで登録解除 ﾏｳｽを止めると名前を表示", { 40, 212, 200, 30 }, { 60, 120 } } } },
        { PanelState::Cd,
          u"ＣＤﾌﾟﾚｲﾔｰ_ﾓｰﾄﾞ",
          narrow,
          { { u"CDの再生・停止・選曲", { 2, 120, 74, 36 }, { 30, 117 } },
            { u"♪/♯ CDを開く/閉じる", { 206, 120, 74, 36 }, { 112, 117 } } } },
        { PanelState::Storage,
          u"ﾌｧｲﾙ保管_ﾓｰﾄﾟ",
          wide,
          { { u"選んだﾌｧｲﾙを燃やす", { 2, 184, 80, 28 }, { 16, 112 } },
            { u"右ｸﾘｯｸでｺﾋﾟｰ先を設定 左ｸﾘｯｸでｺﾋﾟｰ", { 88, 184, 100, 40 }, { 70, 112 } },
            { u"保管ﾌｧｲﾙの一覧", { 196, 184, 84, 16 }, { 170, 60 } } } },
        { PanelState::Management,
          u"WINDOWS管理ﾓｰﾄﾞ",
          narrow,
          { { u"ﾘｿｰｽ表示 ｸﾘｯｸで読み上げ", { 2, 60, 74, 36 }, { 12, 66 } },
            { u"終了時刻", { 2, 120, 74, 16 }, { 10, 102 } },
            { u"ﾊﾟｿｺﾝ終了 (時刻も設定)", { 40, 212, 100, 28 }, { 48, 118 } },
            { u"再起動", { 206, 128, 74, 16 }, { 96, 112 } } } },
    } };
    return panels;
}

const PanelLayout &layoutOf(PanelState mode)
{
    for (const PanelLayout &layout : layouts()) {
        if (layout.mode == mode)
            return layout;
    }
    return layouts().front();
}

// Clamps each coordinate on its own, which gives the point of the box closest to the target. For
// the box { 2, 2, 74, 24 } and a target at (100, 42) the result is (75, 25), since the right and
// bottom of a QRect are its last pixels. A target inside the box is returned unchanged, giving a
// line without length.
QPoint nearestEdge(const QRect &rect, QPoint towards)
{
    return { std::clamp(towards.x(), rect.left(), rect.right()), std::clamp(towards.y(), rect.top(), rect.bottom()) };
}

} // namespace

GuidePanel::GuidePanel(PanelState mode, const QString &programDirectory, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_mode(layoutOf(mode).mode)
    , m_title(QString::fromUtf16(layoutOf(mode).title))
    , m_programDirectory(programDirectory)
    , m_caption(caption)
{
    const PanelLayout &layout = layoutOf(mode);
    resize(panelSize);
    m_clientWidth = layout.clientWidth;
    // Centres the client across the panel and puts its top at y = 40. A wide client starts 51
    // pixels further left than a narrow one, half the difference of 223 and 121, and its targets
    // move with it.
    m_client = QPoint((panelSize.width() - m_clientWidth) / 2, 24 + captionHeight);

    QFont small = font();
    small.setPixelSize(10);
    for (const Callout &callout : layout.callouts) {
        auto *label = new QLabel(this);
        // Box and font are set before the text, because fitting a text depends on both.
        label->setGeometry(callout.label);
        label->setFont(small);
        FittedLabel::setText(label, QString::fromUtf16(callout.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Mouse events over a label go to the panel beneath, as if the label were part of the
        // picture.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint target = m_client + callout.target;
        m_lines.push_back({ nearestEdge(callout.label, target), target });
    }
}

// Reads the file anew on each call, at the pixel ratio the widget has at that moment. Callers must
// expect a null pixmap.
QPixmap GuidePanel::picture(const QString &fileName) const
{
    return loadBitmap(m_programDirectory + fileName, devicePixelRatioF());
}

void GuidePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF, 0xFF, 0xE8));
    // The window comes first so that the lines lie over it, and before antialiasing is switched
    // on. It also leaves its own pen and brush in the painter, so those for the lines must be set
    // afterwards.
    drawWindow(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1));
    painter.setBrush(QColor(0xC0, 0x20, 0x20));
    for (const Line &line : m_lines) {
        painter.drawLine(line.from, line.to);
        painter.drawEllipse(QPointF(line.to), 2, 2);
    }
}

void GuidePanel::drawWindow(QPainter &painter) const
{
    const QRect client(m_client, QSize(m_clientWidth, clientHeight));
    // Two pixels of border on every side and the caption above: a narrow client of 121 by 129 gets
    // a frame of 125 by 149.
    const QRect frame = client.adjusted(-2, -2 - captionHeight, 2, 2);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    // An outline drawn with a one-pixel pen is one pixel larger than its rectangle, hence the
    // reduction by one here and for the buttons.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(frame.left() + 2, frame.top() + 2, frame.width() - 4, captionHeight - 2),
                     QColor(0x00, 0x00, 0x80));
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(frame.left() + 4, frame.top() + 2, frame.width() - 8, captionHeight - 2),
                     Qt::AlignVCenter | Qt::AlignLeft, m_caption);

    painter.save();
    // The clip is set while the painter still uses panel coordinates; after the translation the
    // same rectangle would be shifted twice. From there on, (0, 0) is the client's corner, as the
    // element positions expect. The restore at the end undoes both, or the callout lines would be
    // moved and cut off.
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.fillRect(QRect(QPoint(0, 0), client.size()), QColor(0xE8, 0xF4, 0xFF));
    const QImage sheet = readBitmap(m_programDirectory + ResourceNames::characterSheet.name(), devicePixelRatioF());
    // Without the sheet the plain background stays and the other elements are still drawn.
    if (!sheet.isNull()) {
        const QImage cell = cutOut(sheet, QRect(QPoint(0, 0), ResourceNames::cellShown));
        painter.drawImage(0, 0, fittedToRatio(cell, devicePixelRatioF()));
    }
    drawModeElements(painter);
    // Starts five pixels above the client, so the clip cuts off its top rows. It is drawn last and
    // covers whatever lies beneath it.
    painter.drawPixmap(87, -5, picture(ResourceNames::panelButton.name()));
    painter.restore();
}

void GuidePanel::drawModeElements(QPainter &painter) const
{
    using namespace ResourceNames;
    // Draws a picture at its place, or another picture there when one is given, as for the middle
    // pocket shown full. A picture that cannot be loaded becomes a grey box of its nominal size,
    // so the callout still points at something.
    const auto icon = [&](const PanelIcons::Place &place, const Picture *shown = nullptr) {
        const Picture &which = shown ? *shown : *place.picture;
        const QPixmap pixmap = picture(which.name());
        if (pixmap.isNull())
            painter.fillRect(QRect(place.shownAt, which.size), QColor(0xA0, 0xA0, 0xA0));
        else
            painter.drawPixmap(place.shownAt, pixmap);
    };
    const auto button = [&](const QRect &rect, const QString &text) {
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(QColor(0xD4, 0xD0, 0xC8));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        // A white line along the top and left, one pixel inside the outline, makes the button look
        // raised. For a button at (0, 104) of 24 by 24 the upper line runs from (1, 105) to (21,
        // 105).
        painter.drawLine(rect.topLeft() + QPoint(1, 1), rect.topRight() + QPoint(-2, 1));
        painter.drawLine(rect.topLeft() + QPoint(1, 1), rect.bottomLeft() + QPoint(1, -2));
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    QFont small = font();
    small.setPixelSize(9);
    // Replaces the bold caption font, which the painter still holds here.
    painter.setFont(small);

    switch (m_mode) {
    case PanelState::DropPending:
        for (const PanelIcons::Place &place : PanelIcons::actionRow)
            icon(place);
        break;
    case PanelState::Accessories:
        icon(PanelIcons::tarot);
        icon(PanelIcons::pockets[0]);
        icon(PanelIcons::pockets[1], &pocketFull);
        icon(PanelIcons::pockets[2]);
        icon(PanelIcons::composer);
        icon(PanelIcons::calculator);
        icon(PanelIcons::calendar);
        break;
    case PanelState::Launcher:
        for (int i = 0; i < 5; ++i)
            button(QRect(24 * i, 104, 24, 24), QString());
        break;
    case PanelState::Cd:
        // Five buttons of 21 pixels fill 0 to 104; the note button starts at 106 and ends at 120,
        // the last column of the narrow client.
        for (int i = 0; i < 5; ++i)
            button(QRect(i * 21, 107, 21, 20), QStringList { u"<<"_qs, u">"_qs, u"||"_qs, u"[]"_qs, u">>"_qs }.at(i));
        button(QRect(106, 108, 15, 20), QStringLiteral("♪"));
        break;
    case PanelState::Storage:
        icon(PanelIcons::burn);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(Qt::white);
        painter.drawRect(33, 96, 86, 31);
        painter.setPen(Qt::black);
        drawFitted(painter, QRect(35, 100, 82, 26), QStringLiteral("ｺﾋﾟｰ 先をﾏｳｽ 右ｸﾘｯｸで設定してね"));
        painter.setBrush(Qt::white);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawRect(121, 0, wide - 122, clientHeight - 1);
        painter.fillRect(QRect(122, 1, wide - 123, 13), QColor(0x00, 0x00, 0x80));
        painter.setPen(Qt::white);
        painter.drawText(QRect(124, 1, 96, 13), Qt::AlignVCenter, QStringLiteral(" 保管 ﾌｧｲﾙ"));
        painter.setPen(Qt::black);
        // Sample names in rows of 13 pixels, the first at y = 16, just below the list's title bar,
        // which ends at y = 13.
        for (int i = 0; i < 4; ++i)
            painter.drawText(QRect(125, 16 + i * 13, 94, 13), Qt::AlignVCenter,
                             QStringList { u"MEMO.TXT"_qs, u"PHOTO.BMP"_qs, u"REPORT.DOC"_qs, u"TOOLS.LZH"_qs }.at(i));
        break;
    case PanelState::Management:
        painter.setPen(QColor(0x00, 0x00, 0xC0));
        // The rows start at y = 50, 66 and 82 and end above the time at y = 98. The callouts for
        // this state point at these positions, so both must be moved together.
        for (int i = 0; i < 3; ++i)
            painter.drawText(QRect(0, 50 + 16 * i, 40, 14), Qt::AlignVCenter,
                             QStringList { u"S_80%"_qs, u"G_75%"_qs, u"U_90%"_qs }.at(i));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 98, 30, 12), Qt::AlignVCenter, QStringLiteral("23:00"));
        painter.drawText(QRect(0, 110, 30, 12), Qt::AlignVCenter, QStringLiteral("☆"));
        icon(PanelIcons::exit);
        icon(PanelIcons::restart);
        break;
    // Nothing to add: the character and the panel button are drawn for every state by the caller.
    case PanelState::Closed:
        break;
    }
}
