#pragma once

#include <QDir>
#include <QImage>
#include <QString>

namespace testsupport {

// Where pictures of windows go for people to look at: $KESTRUNE_SCREENSHOT_DIR, or nowhere when unset,
// so a test run writes nothing outside its temporary folders.
inline QString screenshotFolder() {
    return qEnvironmentVariable("KESTRUNE_SCREENSHOT_DIR");
}

inline void keepScreenshot(const QImage& image, const QString& name) {
    const QString folder = screenshotFolder();
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}

} // namespace testsupport
