#include "platform/ui/UiApp.h"

#include "platform/core/WinApp.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

QCoreApplication* AfxCreateWidgetsApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Each program carries its own icon as a resource of its executable; every window of the
    // program shows it. The desktop entry it is installed with is named after the program, so
    // that a desktop matches the running windows to that entry.
    const QString icon = QStringLiteral(":/program-icon.png");
    if (QFile::exists(icon))
    {
        QApplication::setWindowIcon(QIcon(icon));
        QGuiApplication::setDesktopFileName(QStringLiteral("survey-suite-") + QApplication::applicationName().toLower());
    }
    return app;
}

namespace
{
// Set before main; the core makes its factory variable on first use, whatever the order of the
// library's static initializers.
struct WidgetsApplicationInstaller
{
    WidgetsApplicationInstaller() { AfxSetApplicationFactory(&AfxCreateWidgetsApplication); }
};
const WidgetsApplicationInstaller g_installer;
} // namespace
