/*
 * Switches Qt's own texts to German or back, replacing whatever an earlier call installed.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

void UseQtTranslations(bool german) {
    // Becomes null if the translator dies with the application, so it is never removed twice.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (!german) return;
    // Owned by the application, so it goes with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load("qt_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without the file, Qt stays English.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

}  // namespace platform
