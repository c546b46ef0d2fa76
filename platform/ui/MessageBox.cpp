/*
 * Shows Win32-style message boxes with QMessageBox and returns the Win32 answer code. ButtonsOf
 * picks the buttons for the type flags, and BuildBox lays out the box. ShowBox either runs the box
 * modally or, when the modal hook is enabled, takes a prepared answer instead and records the box.
 * AfxMessageBox, ::MessageBox and CWnd::MessageBox differ only in the owner widget and the caption
 * they pass.
 */
#include "platform/ui/MessageBox.h"

#include "platform/core/String.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace
{
struct BoxButton
{
    int id;
    QMessageBox::StandardButton qt;
};

// Buttons come in Win32 order, since the default-button flag indexes this list. Qt has no Try
// Again or Continue button, so Retry and Ignore carry IDTRYAGAIN and IDCONTINUE. MB_OK and any
// unknown type get OK alone.
std::vector<BoxButton> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
        return {
            {IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, QMessageBox::Cancel},
                {IDTRYAGAIN, QMessageBox::Retry},
                {IDCONTINUE, QMessageBox::Ignore}};
    default:
        return {{IDOK, QMessageBox::Ok}};
    }
}

// What closing the box (Escape, the window's close) answers.
int EscapeAnswer(UINT type)
{
    // MB_YESNO has no Cancel button, so closing answers No; MB_ABORTRETRYIGNORE answers Abort.
    switch (type & MB_TYPEMASK)
    {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

// Qt sizes a message box by its text and buttons and reckons little room for the caption, but
// a window manager's title bar puts an icon and three buttons beside it: a short text cut the
// caption short. The box keeps room for the caption in the title bar's bold font and for four
// square title-bar buttons with their spacing.
void KeepRoomForCaption(QMessageBox& box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Example: a caption 200 pixels wide, in a font 16 pixels high with 7-pixel average
    // characters, needs 200 + 4*26 + 4*7 = 332 pixels.
    const int room = metrics.horizontalAdvance(box.windowTitle()) + 4 * (metrics.height() + 10) + 4 * metrics.averageCharWidth();
    // A zero-height spacer in a new bottom row that spans every column makes the box at least that
    // wide without adding height.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
}

// A text of many lines (every value a damaged settings file lost, one a line) would make a box
// taller than the screen, its buttons below the screen's edge: such a text scrolls within the
// box, which keeps to three fifths of the screen's height.
void KeepTextOnScreen(QMessageBox& box)
{
    // The label is found by the object name QMessageBox gives its text label; if it, the grid or a
    // screen is missing, the box is left as it is.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || grid == nullptr || screen == nullptr)
        return;
    // Example: a screen 1000 pixels high lets the text use 600; text needing 900 pixels at the
    // chosen width moves into a scroll area, while text needing 500 stays.
    const int room = screen->availableGeometry().height() * 3 / 5;
    const int width = std::min(label->sizeHint().width(), screen->availableGeometry().width() * 3 / 5);
    const int need = label->hasHeightForWidth() ? label->heightForWidth(width) : label->sizeHint().height();
    if (need <= room)
        return;
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("qt_msgbox_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label->setWordWrap(true);
    scroll->setWidget(label);
    // The scroll bar's width is added so the wrapped text keeps the width measured above instead
    // of rewrapping beside the bar.
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), room);
    grid->addWidget(scroll, row, column, rows, columns);
}

// The box with its caption, text, icon and buttons; the buttons made, in the order of `buttons`.
std::vector<QAbstractButton*> BuildBox(QMessageBox& box, const CString& text, const CString& caption, UINT type,
                                       const std::vector<BoxButton>& buttons)
{
    box.setWindowTitle(caption.ToQString());
    box.setText(text.ToQString());
    switch (type & MB_ICONMASK)
    {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    std::vector<QAbstractButton*> made;
    for (const BoxButton& b : buttons)
        made.push_back(box.addButton(b.qt));
    // The default-button field counts in steps of 0x100: MB_DEFBUTTON2 gives 1, the second button,
    // and an index past the last button leaves Qt's default.
    const size_t def = (type & MB_DEFMASK) >> 8;
    if (def < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[def]));
    KeepRoomForCaption(box);
    KeepTextOnScreen(box);
    return made;
}

int ShowBox(QWidget* owner, const CString& text, const CString& caption, UINT type)
{
    MODAL_RECORD record;
    record.kind = MODAL_RECORD::MessageBox;
    record.caption = caption;
    record.text = text;
    record.flags = type;
    int result = IDCANCEL;
    bool found = false;
    ModalHook::MessageBoxShownAnswer shownAnswer;
    // With the hook enabled no modal box runs. A missing answer is reported and IDCANCEL returned.
    // With a shown-answer callback, the box is shown non-modally and given a few event passes so
    // it is laid out; the callback's return value is the answer.
    if (ModalHook::TakeMessageBoxAnswer(&result, &found, &shownAnswer))
    {
        if (!found)
        {
            CString message;
            message.Format("A message box was shown with no answer prepared: \"%s\"", text.GetString());
            ModalHook::ReportFailure(message);
        }
        else if (shownAnswer && qobject_cast<QApplication*>(QCoreApplication::instance()))
        {
            QMessageBox box(owner);
            BuildBox(box, text, caption, type, ButtonsOf(type));
            box.show();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            result = shownAnswer(&box);
            box.close();
        }
        record.result = result;
        record.answered = found;
        ModalHook::Record(record);
        return result;
    }
    // Without a GUI application no box can be shown, so the call answers as if the box were
    // closed, and nothing is recorded.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return EscapeAnswer(type);

    QMessageBox box(owner);
    const std::vector<BoxButton> buttons = ButtonsOf(type);
    const std::vector<QAbstractButton*> made = BuildBox(box, text, caption, type, buttons);
    box.exec();
    // The escape answer stands when the box closed without any of the made buttons being clicked.
    result = EscapeAnswer(type);
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            result = buttons[i].id;
    record.result = result;
    ModalHook::Record(record);
    return result;
}

CString AppCaption()
{
    // A null application name gives an empty caption.
    const char* name = AfxGetAppName();
    return CString(name ? name : "");
}
} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* main = AfxGetMainCWnd();
    // The third argument, a help id, is ignored.
    return ShowBox(main ? main->GetWidget() : nullptr, lpszText ? lpszText : "", AppCaption(), nType);
}

int MessageBox(HWND__* hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    CWnd* owner = CWnd::FromHandle(hWnd);
    return ShowBox(owner ? owner->GetWidget() : nullptr, lpText ? lpText : "",
                   lpCaption ? CString(lpCaption) : AppCaption(), uType);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ShowBox(GetWidget(), lpszText ? lpszText : "", lpszCaption ? CString(lpszCaption) : AppCaption(),
                   nType);
}
