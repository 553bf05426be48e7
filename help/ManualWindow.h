#pragma once

#include <QWidget>

#include <vector>

struct AppContext;
class QGroupBox;
class ReleaseLabel;
class QPlainTextEdit;
class QPushButton;

// The manual: a column of topic buttons beside a framed text; the topic "使用説明" brings in the feature frame
// with a button for each feature and its own text.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(AppContext &context);
    ~ManualWindow() override;

    // Shows the introduction, centred on the screen; an open manual is only raised.
    void open();

    QGroupBox *textFrame() const { return m_textFrame; }
    QPlainTextEdit *text() const { return m_text; }
    QGroupBox *featureFrame() const { return m_featureFrame; }
    QPlainTextEdit *featureText() const { return m_featureText; }
    ReleaseLabel *picture() const { return m_picture; }
    // The topic buttons of the column, top to bottom, and the feature buttons.
    const std::vector<QPushButton *> &topicButtons() const { return m_topicButtons; }
    const std::vector<QPushButton *> &featureButtons() const { return m_featureButtons; }

protected:
private:
    void showDocument(const QString &title, const QString &textName);
    void showFeatures();

    AppContext &m_context;
    ReleaseLabel *m_picture;
    QGroupBox *m_textFrame;
    QPlainTextEdit *m_text;
    QGroupBox *m_featureFrame;
    QPlainTextEdit *m_featureText;
    std::vector<QPushButton *> m_topicButtons;
    std::vector<QPushButton *> m_featureButtons;
};
