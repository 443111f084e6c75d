#pragma once

// Qt's own texts in Simplified Chinese for the length of a scope: the labels and buttons of its file,
// colour and font dialogs, of the standard buttons and of the edit menus of text boxes. They come from
// Qt's zh_CN translations (Debian's qt6-translations-l10n); without them those texts stay in English.

#include <QTranslator>

namespace ui {

class QtChineseTexts {
public:
    // Loads qtbase_zh_CN.qm from Qt's translations folder and installs it in the application.
    QtChineseTexts();
    // Removes it again.
    ~QtChineseTexts();
    QtChineseTexts(const QtChineseTexts&) = delete;
    QtChineseTexts& operator=(const QtChineseTexts&) = delete;

    bool isInstalled() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace ui
