#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The user of a benchmark that runs windows: answers every question Yes and every message OK, silently.
// Installs itself for its lifetime and restores the previous dialogs after.
class AnsweringDialogs final : public ui::Dialogs {
public:
    AnsweringDialogs() : m_previous(install(this)) {}
    ~AnsweringDialogs() override { install(m_previous); }
    AnsweringDialogs(const AnsweringDialogs&) = delete;
    AnsweringDialogs& operator=(const AnsweringDialogs&) = delete;

    int msgBox(const QString&, ui::MsgButtons buttons, const QString&) override {
        return buttons == ui::MsgButtons::OK ? ui::msg::OK : ui::msg::Yes;
    }
    QString inputBox(const QString&, const QString&, const QString& d, std::optional<int>) override {
        return d;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> pickColour(uint32_t) override { return std::nullopt; }
    int pickItem(const QString&, const QStringList&, int, const QString&) override { return -1; }

private:
    ui::Dialogs* m_previous;
};
