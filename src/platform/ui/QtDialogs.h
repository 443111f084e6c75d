#pragma once

// The program's dialogs: message boxes, input boxes, file, colour and list pickers as Qt windows.
// Every one is application-modal; while it is open, events of other windows wait (no handler starts).

#include "platform/ui/Dialogs.h"

namespace ui {

class QtDialogs final : public Dialogs {
public:
    int msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
               const QString& caption = {}) override;
    QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                     std::optional<int> xPosTwips = std::nullopt) override;
    QString openFile(const QString& title, const QString& filter, const QString& initialName = {}) override;
    QString saveFile(const QString& title, const QString& filter, const QString& initialName = {}) override;
    std::optional<uint32_t> pickColour(uint32_t initialOle) override;
    int pickItem(const QString& prompt, const QStringList& items, int preselected,
                 const QString& title = {}) override;
    // Qt's progress dialog, application-modal once it shows.
    std::unique_ptr<Progress> progress(const QString& title, int steps) override;
};

// The entry server's account (host with an optional ":port", user, password) and the encoding of names in
// its paths, kept together in one small dialog over the saved settings. OK saves all four (vb::Error 75
// when the settings cannot be written) and returns true; Cancel changes nothing.
bool editNetEntry();

// Line breaks as the system writes them (CR LF, CR or LF) in the form Qt shows ("\n").
QString displayLines(const QString& text);

} // namespace ui
