/*
 * Runs a date or time picker bound either to a caller's DateTimeDef or, with m_bSetClock, to the
 * computer's local clock. ShowDateTime chooses the display format from the picker's style and
 * copies the struct's fields in. ShowNotSet shows the not-set text at the picker's least value. A
 * valid pick either sets the local clock, restoring the display when that fails, or writes the
 * shown half into the struct and posts UM_EDIT_CLOCK and UM_EDIT_UPDATE to the parent. An event
 * filter selects the field under the cursor after focus, clicks and navigation keys.
 */
#include "orbisol/ui/EditClock.h"

#include "foundation/DateTime.h"
#include "foundation/WindowMessages.h"
#include "orbisol/ui/AngleShow.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace
{
// Makes the field under the cursor the one typed over, as a picker's fields behave on the
// desktop: without it the spin box inserts digits beside a full field and refuses them all.
class CClockFieldSelector : public QObject
{
public:
    // Parented to the edit, so Qt deletes the filter with it.
    explicit CClockFieldSelector(QDateTimeEdit* edit) : QObject(edit), m_pEdit(edit) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            SelectLater();
            break;
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)
                SelectLater();
            break;
        }
        default:
            break;
        }
        // Returning false lets every event reach the spin box; the filter only watches.
        return false;
    }

private:
    // After the spin box has placed its cursor for the event.
    void SelectLater()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_pEdit->currentSection() != QDateTimeEdit::NoSection)
                    m_pEdit->setSelectedSection(m_pEdit->currentSection());
            },
            Qt::QueuedConnection);
    }

    QDateTimeEdit* m_pEdit;
};
} // namespace

IMPLEMENT_DYNAMIC(CEditClock, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CEditClock, CDateTimeCtrl)
ON_NOTIFY_REFLECT(DTN_DATETIMECHANGE, &CEditClock::OnDateTimeChange)
END_MESSAGE_MAP()

bool CEditClock::IsTimePicker() const
{
    // Before the window exists this is false, so FormatString picks a date format.
    return GetSafeHwnd() && (GetStyle() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
}

// A time picker with format 0 gives "HH:mm" and with any other format adds seconds; a date picker
// with 1 or any unknown number falls to the default.
const char* CEditClock::FormatString(bool bTimePicker, int nFormat)
{
    if (bTimePicker)
        return nFormat == 0 ? "HH:mm" : "HH:mm:ss";
    switch (nFormat)
    {
    case 0:
        return "dd/MM/yyy";
    case 2:
        return "dd MMMM yyy";
    case 3:
        // The doubled backslashes are C escapes, so the format holds single backslash separators.
        return "MM\\dd\\yyy";
    default:
        return "dd MMM yyy";
    }
}

void CEditClock::SetDateTime(DateTimeDef* pDateTime)
{
    // Only the pointer is kept; later picks write into that struct, so it must outlive its binding
    // here.
    m_pDateTime = pDateTime;
    ShowDateTime();
}

void CEditClock::SelectFieldsAsTyped()
{
    auto* edit = qobject_cast<QDateTimeEdit*>(GetWidget());
    // The property marks the widget, so the repeated calls from ShowDateTime and ShowNotSet
    // install only one filter.
    if (!edit || edit->property("clockFieldSelector").toBool())
        return;
    edit->setProperty("clockFieldSelector", true);
    auto* selector = new CClockFieldSelector(edit);
    edit->installEventFilter(selector);
    // Installed on the inner line edits too, so that events delivered to them are also seen.
    for (QLineEdit* line : edit->findChildren<QLineEdit*>())
        line->installEventFilter(selector);
}

void CEditClock::ShowDateTime()
{
    if (!GetSafeHwnd())
        return;
    // Cleared first, so a value equal to the least one shows as a time rather than the not-set
    // text.
    ClearNotSet();
    SelectFieldsAsTyped();
    const bool time = IsTimePicker();
    SetFormat(FormatString(time, time ? m_nTimeFormat : m_nDateFormat));
    // Without a bound struct the format still changes, but the shown value stays as it is.
    if (!m_pDateTime)
        return;
    // Zero-initialised, so the milliseconds and day of week passed to SetTime are 0.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(m_pDateTime->nYear);
    st.wMonth = static_cast<WORD>(m_pDateTime->nMonth);
    st.wDay = static_cast<WORD>(m_pDateTime->nDay);
    st.wHour = static_cast<WORD>(m_pDateTime->nHour);
    st.wMinute = static_cast<WORD>(m_pDateTime->nMinute);
    st.wSecond = static_cast<WORD>(m_pDateTime->nSecond);
    SetTime(&st);
}

void CEditClock::ShowNotSet()
{
    auto* edit = qobject_cast<QDateTimeEdit*>(GetWidget());
    if (!edit)
        return;
    SelectFieldsAsTyped();
    // The picker's text stands for its least value; no pick is made, so none is told.
    const QSignalBlocker quiet(edit);
    edit->setSpecialValueText(kNotSetText);
    // Qt shows the special text while the value equals the minimum, which is why the minimum is
    // set here.
    edit->setDateTime(edit->minimumDateTime());
}

void CEditClock::ClearNotSet()
{
    if (auto* edit = qobject_cast<QDateTimeEdit*>(GetWidget()))
        if (!edit->specialValueText().isEmpty())
            edit->setSpecialValueText(QString());
}

void CEditClock::OnDateTimeChange(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(pNotifyStruct);
    // Any other flag, such as no value, changes neither the struct nor the parent.
    if (change->dwFlags != static_cast<DWORD>(GDT_VALID))
        return;
    // Picked, the value is the user's: the least one is a time like any other from here on.
    ClearNotSet();
    const SYSTEMTIME& picked = change->st;
    const bool time = IsTimePicker();
    // In clock mode the pick sets the system clock, and the parent is not told.
    if (m_bSetClock)
    {
        SYSTEMTIME clock{};
        // Reading the current time first keeps the fields the picker does not show: the date for a
        // time pick, the time of day for a date pick.
        GetLocalTime(&clock);
        if (time)
        {
            clock.wHour = picked.wHour;
            clock.wMinute = picked.wMinute;
            clock.wSecond = picked.wSecond;
            clock.wMilliseconds = 0;
        }
        else
        {
            clock.wYear = picked.wYear;
            clock.wMonth = picked.wMonth;
            clock.wDay = picked.wDay;
        }
        if (SetLocalTime(&clock))
            return;
        // The clock stays as it was, so the picker must not pretend otherwise.
        if (m_pDateTime)
            ShowDateTime();
        else
        {
            // The clock is read again, so the picker shows the time that stands.
            GetLocalTime(&clock);
            SetTime(&clock);
        }
        return;
    }
    if (m_pDateTime)
    {
        if (time)
        {
            m_pDateTime->nHour = picked.wHour;
            m_pDateTime->nMinute = picked.wMinute;
            m_pDateTime->nSecond = picked.wSecond;
            m_pDateTime->nMillisecond = 0;
        }
        else
        {
            m_pDateTime->nDay = picked.wDay;
            m_pDateTime->nMonth = picked.wMonth;
            m_pDateTime->nYear = picked.wYear;
        }
        CompleteDateTime(*m_pDateTime);
    }
    if (CWnd* parent = GetParent())
    {
        const WORD id = static_cast<WORD>(GetDlgCtrlID());
        // The control's id goes in the low word and the message's number in the high word, and
        // both messages are posted even with no struct bound.
        parent->PostMessage(UM_EDIT_CLOCK, MAKEWPARAM(id, static_cast<WORD>(UM_EDIT_CLOCK)), 0);
        parent->PostMessage(UM_EDIT_UPDATE, MAKEWPARAM(id, static_cast<WORD>(UM_EDIT_UPDATE)), 0);
    }
}

BOOL CEditClock::PreTranslateMessage(MSG* pMsg)
{
    // This range covers the standard left, right and middle button messages and mouse moves, which
    // the tooltip needs to show and hide.
    const bool mouse = pMsg->message >= WM_MOUSEMOVE && pMsg->message <= WM_MBUTTONDBLCLK;
    if (mouse && m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayEvent(pMsg);
    return CDateTimeCtrl::PreTranslateMessage(pMsg);
}
