#pragma once

// The program's saved settings, kept under the application's title ("Kestrune") in the user's
// configuration folder. Every call opens the store afresh, so a change of XDG_CONFIG_HOME (tests) takes
// effect at once.

#include <QString>

namespace settings {

// The file that holds the settings: $XDG_CONFIG_HOME (or ~/.config) /Kestrune/Kestrune.conf.
QString storeFile();

// A value of a section, or def when none is stored.
QString getSetting(const QString& section, const QString& key, const QString& def);
// Stores a value; raises vb::Error 75 when the store cannot be written.
void saveSetting(const QString& section, const QString& key, const QString& value);

// "Output/Folder": the folder for workbooks and PDFs; empty means the default output folder.
QString outputFolderSetting();
void saveOutputFolderSetting(const QString& folder);

// "Print/ToPdf": printouts go to a PDF in the output folder instead of the printer.
bool printToPdf();
void savePrintToPdf(bool toPdf);

// Group "NetEntry": the entry-exchange server and how names are encoded in its paths.
struct NetEntry {
    QString host = QStringLiteral("127.0.0.1"); // may carry ":port", the FTP service's
    QString user = QStringLiteral("kestrune");
    QString password;
    QString nameEncoding = QStringLiteral("GBK"); // "GBK" or "UTF-8"
    QString webPort;                              // the web service's port on the same host; empty for 80

    // The web service's host: the host's name with the web port, when one is set.
    QString webHost() const;
};
NetEntry netEntry();
void saveNetEntry(const NetEntry& entry);

} // namespace settings
