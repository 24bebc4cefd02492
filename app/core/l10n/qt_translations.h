#pragma once

#include <QLocale>
#include <QMetaObject>
#include <QString>
#include <QTranslator>

namespace tavrin {

class Localization;

// Qt's own texts (the standard buttons, the print and file dialogs) in the active language: the
// translations Qt ships are installed into the application while Arabic is active and removed
// for English, whose texts are Qt's own.
class QtTranslations {
public:
    // `directory` holds Qt's "qt_<language>.qm" catalogues; by default Qt's translations folder.
    explicit QtTranslations(Localization& localization, QString directory = defaultDirectory());
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    [[nodiscard]] static QString defaultDirectory();
    [[nodiscard]] bool isInstalled() const { return m_installed; }

private:
    void follow(const QLocale& locale);

    QString m_directory;
    QTranslator m_translator;
    bool m_installed = false;
    QMetaObject::Connection m_connection;
};

} // namespace tavrin
