#pragma once

#include "platform/shell/Desktop.h"

namespace shell {

// The real desktop: files open through the desktop's default programs.
class DesktopQt final : public Desktop {
public:
    void openTextFile(const QString& path) override;
    bool openFile(const QString& path) override;
    void sleepMs(int ms) override;
};

} // namespace shell
