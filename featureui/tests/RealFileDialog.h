// The real file dialog a user's press opens, met as the user meets it: the test's answers put
// aside while it is up, the test's own steps run in it once it shows.
#pragma once

#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs `press`, which opens a file dialog, with the modal hook off, and `inDialog` in the dialog
// once it is up (it must end it); whatever shows after it is answered by the test again, so
// that a message box fails the test instead of waiting. True when a dialog came up.
inline bool InRealFileDialog(const std::function<void()>& press,
                             const std::function<void(QFileDialog*)>& inDialog)
{
    const auto answerInTheTest = [] {
        if (!ModalHook::IsEnabled())
            ModalHook::Enable([](const CString& message) { ADD_FAILURE() << message.GetString(); });
    };
    ModalHook::Disable();
    bool shown = false;
    // The press itself lets events through before the dialog is up: look until it is.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || shown)
            return;
        shown = true;
        poll.stop();
        answerInTheTest();
        inDialog(dialog);
    });
    poll.start();
    press();
    poll.stop();
    answerInTheTest();
    return shown;
}
