/*
 * Loads a translator held as a member, so it outlives its installation, and removes it on
 * destruction only if installing succeeded.
 */
#include "platform/ui/QtChineseTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace ui {

QtChineseTexts::QtChineseTexts() {
    if (m_translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

QtChineseTexts::~QtChineseTexts() {
    if (m_installed) QCoreApplication::removeTranslator(&m_translator);
}

} // namespace ui
