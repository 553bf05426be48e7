#pragma once

#include "core/PanelState.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

// One panel of the main-screen guide: a picture of the main window in one of its modes, with explanation labels
// joined by lines to what they explain.
class GuidePanel : public QWidget {
public:
    // `mode` is the main window's panel state; the pictures are read from the program directory.
    GuidePanel(PanelState mode, const QString &programDirectory, const QString &caption, QWidget *parent);

    PanelState mode() const { return m_mode; }
    const QString &title() const { return m_title; }

    static constexpr QSize panelSize { 281, 274 };

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QPoint from;
        QPoint to;
    };

    void drawWindow(QPainter &painter) const;
    void drawModeElements(QPainter &painter) const;
    QPixmap picture(const QString &fileName) const;

    PanelState m_mode;
    QString m_title;
    QString m_programDirectory;
    QString m_caption;
    QPoint m_client;
    int m_clientWidth;
    std::vector<Line> m_lines;
};
