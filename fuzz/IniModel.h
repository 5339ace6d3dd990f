#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pomelk::fuzz {

// The settings file's text as plainly as its rules read, written apart from the program's
// copy so that the fuzz target and the tests can hold that copy against it. A section: its
// name and its lines, a key line as its key, "=" and its value.
struct ModelSection {
    QString name;
    QStringList lines;

    bool operator==(const ModelSection&) const = default;
};
using ModelSections = QList<ModelSection>;

ModelSections parseModel(const QString& text);
QString buildModel(const ModelSections& sections);

} // namespace pomelk::fuzz
