/*
 * Reads and writes the program's settings in one INI file, with typed helpers layered over a plain
 * string getter and setter. Each read or save works on its own short-lived store object, so no
 * state is shared between calls except the file itself. Saves end in commit(), which turns a
 * failed write into a vb::Error; reads report nothing and fall back to the given default.
 */
#include "platform/settings/Settings.h"

#include "platform/vb/Error.h"

#include <QDir>
#include <QSettings>

namespace settings {

namespace {

const QString appTitle = QStringLiteral(KESTRUNE_APP_TITLE);

// QSettings' own per-user path is fixed the first time it is asked for; the store is opened by its
// file path instead so it always follows the current XDG_CONFIG_HOME.
QSettings openStore() {
    // QSettings cannot be copied or moved; returning the temporary directly builds it in the
    // caller's variable.
    return QSettings(storeFile(), QSettings::IniFormat);
}

// setValue() only changes memory, and the destructor would write without reporting failure, so the
// sync has to come before the status is checked.
void commit(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError)
        vb::raise(vb::err::FileAccess,
                  QStringLiteral("无法保存设置：") + QDir::toNativeSeparators(storeFile()));
}

QString keyPath(const QString& section, const QString& key) {
    return section + u'/' + key;
}

const QString netGroup = QStringLiteral("NetEntry");

} // namespace

QString storeFile() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME such as "conf" counts as unset, otherwise the file's place would
    // depend on the working directory.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + u'/' + appTitle + u'/' + appTitle + QStringLiteral(".conf");
}

QString getSetting(const QString& section, const QString& key, const QString& def) {
    const QSettings store = openStore();
    return store.value(keyPath(section, key), def).toString();
}

void saveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings store = openStore();
    store.setValue(keyPath(section, key), value);
    commit(store);
}

QString outputFolderSetting() {
    return getSetting(QStringLiteral("Output"), QStringLiteral("Folder"), QString());
}

void saveOutputFolderSetting(const QString& folder) {
    saveSetting(QStringLiteral("Output"), QStringLiteral("Folder"), folder);
}

bool printToPdf() {
    const QString text =
        getSetting(QStringLiteral("Print"), QStringLiteral("ToPdf"), QStringLiteral("false"));
    // "TRUE" and "1" switch it on; other text, such as "yes", counts as off.
    return text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1";
}

void savePrintToPdf(bool toPdf) {
    saveSetting(QStringLiteral("Print"), QStringLiteral("ToPdf"),
                toPdf ? QStringLiteral("true") : QStringLiteral("false"));
}

NetEntry netEntry() {
    const NetEntry defaults;
    NetEntry e;
    e.host = getSetting(netGroup, QStringLiteral("host"), defaults.host);
    e.user = getSetting(netGroup, QStringLiteral("user"), defaults.user);
    e.password = getSetting(netGroup, QStringLiteral("password"), defaults.password);
    const QString encoding = getSetting(netGroup, QStringLiteral("nameEncoding"), defaults.nameEncoding);
    // Whatever is stored, callers see one of two exact spellings: "utf-8" becomes "UTF-8", while
    // "UTF8" without the hyphen becomes "GBK".
    e.nameEncoding = encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ? QStringLiteral("UTF-8")
                                                                          : QStringLiteral("GBK");
    e.webPort = getSetting(netGroup, QStringLiteral("webPort"), defaults.webPort);
    return e;
}

QString NetEntry::webHost() const {
    // The FTP port a host may carry is not the web service's.
    const qsizetype colon = host.lastIndexOf(u':');
    const QString name = colon < 0 ? host : host.left(colon);
    return webPort.isEmpty() ? name : name + u':' + webPort;
}

void saveNetEntry(const NetEntry& entry) {
    QSettings store = openStore();
    // The group prefix yields the same "NetEntry/host" style keys that netEntry() reads through
    // keyPath(), so the names in both functions must stay in step.
    store.beginGroup(netGroup);
    store.setValue(QStringLiteral("host"), entry.host);
    store.setValue(QStringLiteral("user"), entry.user);
    store.setValue(QStringLiteral("password"), entry.password);
    store.setValue(QStringLiteral("nameEncoding"),
                   entry.nameEncoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ? QStringLiteral("UTF-8")
                                                                                  : QStringLiteral("GBK"));
    store.setValue(QStringLiteral("webPort"), entry.webPort);
    store.endGroup();
    commit(store);
}

} // namespace settings
