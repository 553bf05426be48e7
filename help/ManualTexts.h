#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The manual's fixed texts, kept as text files among the program's resources.
namespace ManualTexts {

struct Topic {
    QString button;
    QString textName; // file of the text, without ".txt"
};

QString introductionTitle();
QString text(const QString &textName);

// The document topics of the button column (the feature overview "使用説明" comes third).
const std::vector<Topic> &documentTopics();
const Topic &featureOverview();
const std::vector<Topic> &features();

} // namespace ManualTexts
