/*
 * Lays out the manual once, in the constructor: a column of buttons at the left and, to its right,
 * two frames sharing one rectangle. showDocument and showFeatures each hide the other's frame
 * before showing their own, so only one is in view. Document buttons load their text into the
 * first frame, and feature buttons load theirs into the text box inside the second. Closing only
 * hides the window, and open starts again at the introduction.
 */
#include "ManualWindow.h"

#include "ManualTexts.h"

#include "core/AppContext.h"
#include "core/settings/ServiceSettings.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/EscapeButton.h"
#include "platform/forms/ReleaseLabel.h"
#include "platform/ports/BitmapFile.h"
#include "platform/ports/Platform.h"
#include "platform/ports/SystemProbe.h"
#include "resources/ResourceNames.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int columnWidth = 124;
// Both frames use this rectangle, which begins at x = 132, right of the button column.
constexpr QRect frameRect { columnWidth + 8, 6, 500, 372 };
constexpr int buttonHeight = 30;
constexpr int featureColumns = 4;

QPlainTextEdit *readOnlyText(QWidget *parent)
{
    auto *text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Focus by click only keeps the text boxes out of the Tab order, so Tab moves between the
    // buttons.
    text->setFocusPolicy(Qt::ClickFocus);
    QFont font = text->font();
    font.setPixelSize(12);
    text->setFont(font);
    return text;
}

} // namespace

ManualWindow::ManualWindow(AppContext &context)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_picture(new ReleaseLabel(this))
    , m_textFrame(new QGroupBox(this))
    , m_text(readOnlyText(m_textFrame))
    , m_featureFrame(new QGroupBox(this))
    , m_featureText(readOnlyText(m_featureFrame))
{
    setObjectName(QStringLiteral("READM"));
    setWindowTitle(QStringLiteral("Tavisu 説明書"));
    m_text->setAccessibleName(QStringLiteral("説明書 本文"));
    m_featureText->setAccessibleName(QStringLiteral("説明書 機能"));

    // Her picture heads the column; clicking it brings back the introduction.
    const qreal ratio = devicePixelRatioF();
    const QImage sheet = readBitmap(context.programDirectory + ResourceNames::characterSheet.name(), ratio);
    m_picture->setGeometry(8, 6, columnWidth - 8, 96);
    m_picture->setAlignment(Qt::AlignCenter);
    // Without a readable sheet the label stays blank but still takes clicks.
    if (!sheet.isNull()) {
        // The picture is scaled in device pixels and then marked with the ratio, which keeps it
        // sharp: at ratio 2 it may fill 232 x 192 pixels and still shows within the label's 116 x
        // 96.
        QImage cell = cutOut(sheet, QRect(QPoint(0, 0), ResourceNames::cellShown))
                          .scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cell.setDevicePixelRatio(ratio);
        m_picture->setPixmap(QPixmap::fromImage(cell));
    }
    connect(m_picture, &ReleaseLabel::released, this,
            [this] { showDocument(ManualTexts::introductionTitle(), QStringLiteral("intro")); });
    describeControl(m_picture, context.service.characterName(), ManualTexts::introductionTitle());

    int top = 110;
    // Each call places a button below the previous one and moves `top` on by 38, so the order of
    // the calls is the order of the column and of m_topicButtons.
    const auto addTopic = [&](const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setGeometry(8, top, columnWidth - 8, buttonHeight);
        top += buttonHeight + 8;
        m_topicButtons.push_back(button);
        return button;
    };
    const std::vector<ManualTexts::Topic> &documents = ManualTexts::documentTopics();
    // The feature overview is slipped in before the third document: documents A, B, C give the
    // column A, B, overview, C. With fewer than three documents it would get no button.
    for (size_t i = 0; i < documents.size(); ++i) {
        if (i == 2)
            connect(addTopic(ManualTexts::featureOverview().button), &QPushButton::clicked, this,
                    &ManualWindow::showFeatures);
        const ManualTexts::Topic topic = documents[i];
        connect(addTopic(topic.button), &QPushButton::clicked, this,
                [this, topic] { showDocument(topic.button, topic.textName); });
    }
    // Made through addTopic, the cancel button stands at the foot of the column and is the last
    // element of m_topicButtons.
    QPushButton *cancel = addTopic(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    pressOnEscape(*this, *cancel);

    m_textFrame->setGeometry(frameRect);
    m_text->setGeometry(8, 20, frameRect.width() - 16, frameRect.height() - 28);

    m_featureFrame->setGeometry(frameRect);
    const std::vector<ManualTexts::Topic> &features = ManualTexts::features();
    // (500 - 16) / 4 gives columns 121 wide; the buttons take 119 of that, leaving a gap of 2.
    const int featureWidth = (frameRect.width() - 16) / featureColumns;
    for (size_t i = 0; i < features.size(); ++i) {
        auto *button = new QPushButton(m_featureFrame);
        QFont small = button->font();
        small.setPixelSize(11);
        button->setFont(small);
        // Its caption comes when the feature frame is brought into view; a screen reader needs the name before.
        describeControl(button, features[i].button);
        // Buttons fill row by row: i = 5 is column 1 of row 1, at x = 129 and y = 48.
        button->setGeometry(8 + int(i % featureColumns) * featureWidth, 20 + int(i / featureColumns) * 28,
                            featureWidth - 2, 26);
        const QString textName = features[i].textName;
        connect(button, &QPushButton::clicked, this,
                [this, textName] { m_featureText->setPlainText(ManualTexts::text(textName)); });
        m_featureButtons.push_back(button);
    }
    // The row count is rounded up so that a part-filled last row keeps its space: 9 features make
    // 3 rows, and the text starts at 20 + 84 + 4 = 108.
    const int featureTop = 20 + int((features.size() + featureColumns - 1) / featureColumns) * 28 + 4;
    m_featureText->setGeometry(8, featureTop, frameRect.width() - 16, frameRect.height() - featureTop - 8);
    m_featureFrame->hide();

    // The window fits the taller of the frame and the button column, `top` being by now below the
    // last button.
    setFixedSize(frameRect.right() + 8, std::max(frameRect.bottom(), top) + 8);
}

ManualWindow::~ManualWindow() = default;

void ManualWindow::open()
{
    // A manual already on screen keeps its topic and its place.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    showDocument(ManualTexts::introductionTitle(), QStringLiteral("intro"));
    const QSize screen = m_context.platform.probe->screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    activateWindow();
}

void ManualWindow::showDocument(const QString &title, const QString &textName)
{
    // Hidden first, since the two frames lie on top of each other.
    m_featureFrame->hide();
    m_textFrame->setTitle(title);
    m_text->setPlainText(ManualTexts::text(textName));
    m_textFrame->show();
}

void ManualWindow::showFeatures()
{
    m_textFrame->hide();
    m_featureFrame->setTitle(QStringLiteral("機能使用説明"));
    // The captions are matched by index, which holds because the constructor made one button per
    // feature from this same list, in the same order.
    const std::vector<ManualTexts::Topic> &features = ManualTexts::features();
    for (size_t i = 0; i < features.size(); ++i)
        m_featureButtons[i]->setText(features[i].button);
    // Each visit starts with the overview text, replacing that of a feature chosen earlier.
    m_featureText->setPlainText(ManualTexts::text(ManualTexts::featureOverview().textName));
    m_featureFrame->show();
}
