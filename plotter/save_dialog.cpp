#include "plotter/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/hooks.h"

namespace {

// "A|*.a|B|*.*" as a file dialog filter: "A (*.a);;B (*.*)".
std::string DialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) entries << parts[i] + " (" + parts[i + 1] + ")";
    return entries.join(";;").toStdString();
}

}  // namespace

std::optional<std::string> TSaveDialog::Execute() const {
    const std::string filter = DialogFilter(Filter);
    QString name;
    if (platform::TestHooks().saveFile) {
        const auto answer = platform::TestHooks().saveFile("", filter, "");
        if (answer) name = QString::fromStdString(*answer);
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += "." + QString::fromStdString(DefaultExt);
    } else {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QString::fromStdString(filter));
        dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().first();
    }
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}
