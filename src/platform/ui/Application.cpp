/*
 * Wraps event delivery in a catch-all that reports a failed event as not handled and tells
 * showEscapedError() whether it was a paint.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Handler.h"

#include <exception>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showEscapedError(errorDescription(std::current_exception()), event->type() == QEvent::Paint);
    }
    return false;
}

} // namespace ui
