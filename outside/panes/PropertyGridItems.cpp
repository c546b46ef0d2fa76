/*
 * Property grid items for the panes: a colour picked by name from a fixed palette, fill style and
 * line thickness rows that draw a sample in a colour of their own, a double with a format, an
 * optional minimum and a lock, read-only title rows, a bool and a password row. Named options come
 * from tables in this file, and each row's TextToVar turns a picked or typed name back into the
 * stored variant or returns FALSE to refuse it. The password row never stores the text it is
 * given: it compares a salted SHA-256 hex digest with the one kept in the application profile
 * under section "Panes", entry "PasswordHash".
 */
#include "outside/panes/PropertyGridItems.h"

#include "platform/core/WinApp.h"
#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// One palette name with its colour in COLORREF order, red in the low byte, so "Red" is 0x0000FF
// and "Blue" 0xFF0000.
struct PaletteEntry
{
    const char* name;
    COLORREF colour;
};

// Order matters: a colour row offers the first nColours entries, so its choice is a prefix of this
// table.
const PaletteEntry kPalette[28] = {
    {"Black", 0x000000},         {"Red", 0x0000FF},         {"Yellow", 0x00FFFF},       {"Green", 0x00FF00},
    {"Cyan", 0xFFFF00},          {"Blue", 0xFF0000},        {"Magenta", 0xFF00FF},      {"Bright White", 0xFFFFFF},
    {"Grey", 0x808080},          {"White", 0xC0C0C0},       {"Pink", 0x8080FF},         {"Dark Red", 0x000080},
    {"Orange", 0x0080FF},        {"Light Yellow", 0x80FFFF}, {"Brown", 0x008080},       {"Lime Green", 0x00FF80},
    {"Light Green", 0x80FF80},   {"Dark Green", 0x008000},  {"Emerald Green", 0x80FF00}, {"Light Cyan", 0xFFFF80},
    {"Dark Cyan", 0x808000},     {"Turquoise", 0xFF8000},   {"Light Blue", 0xFF8080},   {"Dark Blue", 0x800000},
    {"Purple", 0xFF0080},        {"Light Magenta", 0xFF80FF}, {"Dark Magenta", 0x800080}, {"Crimson", 0x8000FF},
};

// Option names in stored-value order: indices 0..5 are the hatches, 6 is Solid and 7 is None, as
// FillIndex and FillValue map them.
const char* const kFillNames[8] = {"Horizontal", "Vertical", "Forward Diagonal", "Backward Diagonal",
                                   "Cross",      "Diagonal Cross", "Solid", "None"};
// Thickness options run from 1 to kMaxThickness.
constexpr int kMaxThickness = 10;
// The stored values of the pens of the feature files: 0..5 hatches, then these two.
constexpr short kFillSolid = -1; // 0xFFFF
constexpr short kFillNone = -2;  // 0xFFFE

// The option of a stored fill value, -1 for none; and back.
int FillIndex(short value)
{
    // Example: 3 gives 3, -1 gives 6, -2 gives 7, and 9 gives -1, which FormatProperty then shows
    // as a bare number.
    if (value >= 0 && value < 6)
        return value;
    return value == kFillSolid ? 6 : value == kFillNone ? 7 : -1;
}

short FillValue(int index)
{
    // The reverse of FillIndex for the option indices 0..7 that IndexOf yields: 6 gives -1 and 7
    // gives -2.
    return index < 6 ? static_cast<short>(index) : index == 6 ? kFillSolid : kFillNone;
}

// The value of a whole-number option text, or -1.
int IndexOf(const char* const* names, int count, const CString& text)
{
    // Case is ignored, so a typed "solid" picks Solid.
    for (int i = 0; i < count; ++i)
        if (text.CompareNoCase(names[i]) == 0)
            return i;
    return -1;
}

QByteArray PasswordHash(const char* password)
{
    // Salted so that the stored value is not a bare hash of a common word.
    QByteArray data("Panes.Password:");
    // Every password gets the same prefix, so equal passwords give equal lower-case hex digests
    // that can be compared as plain strings.
    data.append(password);
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

const char* const kPasswordSection = "Panes";
const char* const kPasswordEntry = "PasswordHash";
} // namespace

// ---- colour ----

CMFCPropertyGridPrimaryColourProperty::CMFCPropertyGridPrimaryColourProperty(const CString& strName, COLORREF colour,
                                                                             int nColours, LPCTSTR lpszDescr,
                                                                             DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(static_cast<long>(static_cast<int32_t>(colour))), lpszDescr, dwData),
      m_nColours(nColours < 1 || nColours > 28 ? 28 : nColours)
{
    // A nColours outside 1..28 has already become 28. The colour is held as its COLORREF bits in a
    // long, passed through int32_t.
    for (int i = 0; i < m_nColours; ++i)
        AddOption(kPalette[i].name);
    // Choice only: text is taken only through TextToVar's palette names.
    AllowEdit(FALSE);
}

LPCTSTR CMFCPropertyGridPrimaryColourProperty::GetPaletteName(int nIndex)
{
    // Outside 0..27 the name is null and the colour is 0, the same value as Black.
    return nIndex >= 0 && nIndex < 28 ? kPalette[nIndex].name : nullptr;
}

COLORREF CMFCPropertyGridPrimaryColourProperty::GetPaletteColour(int nIndex)
{
    return nIndex >= 0 && nIndex < 28 ? kPalette[nIndex].colour : 0;
}

void CMFCPropertyGridPrimaryColourProperty::SetColour(COLORREF colour)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(static_cast<long>(static_cast<int32_t>(colour))));
}

CString CMFCPropertyGridPrimaryColourProperty::FormatProperty()
{
    // Searches all 28 entries, not only the offered ones, so a colour beyond nColours still shows
    // its name.
    const COLORREF colour = GetColour();
    for (int i = 0; i < 28; ++i)
        if (kPalette[i].colour == colour)
            return kPalette[i].name;
    // A stored colour outside the palette is still shown truthfully.
    CString text;
    // Example: 0x102030 shows as RGB(48,32,16).
    text.Format("RGB(%u,%u,%u)", static_cast<unsigned>(colour & 0xFF), static_cast<unsigned>((colour >> 8) & 0xFF),
                static_cast<unsigned>((colour >> 16) & 0xFF));
    return text;
}

BOOL CMFCPropertyGridPrimaryColourProperty::TextToVar(const CString& strText)
{
    // Only the offered names are taken, ignoring case; any other text is refused and the value
    // stays as it was.
    for (int i = 0; i < m_nColours; ++i)
        if (strText.CompareNoCase(kPalette[i].name) == 0)
        {
            m_varValue = COleVariant(static_cast<long>(static_cast<int32_t>(kPalette[i].colour)));
            return TRUE;
        }
    return FALSE;
}

void CMFCPropertyGridPrimaryColourProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    // A one-pixel black frame, then the colour itself inside it.
    pDC->FillSolidRect(rect, RGB(0, 0, 0));
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(rect, GetColour());
}

// ---- samples ----

CMFCPropertyGridSampleProperty::CMFCPropertyGridSampleProperty(const CString& strName, short nValue, COLORREF colour,
                                                               LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(nValue), lpszDescr, dwData), m_colour(colour)
{
    // Sample rows are picked from options, not typed; m_colour only tints the drawn sample.
    AllowEdit(FALSE);
}

void CMFCPropertyGridSampleProperty::SetColour(COLORREF colour)
{
    // Only the drawing uses this colour, so a redraw is enough.
    m_colour = colour;
    Redraw();
}

CMFCPropertyGridFillStyleProperty::CMFCPropertyGridFillStyleProperty(short nFillStyle, COLORREF colour,
                                                                     DWORD_PTR dwData)
    : CMFCPropertyGridSampleProperty("Fill Style", nFillStyle, colour, "Specifies the fill style of the area", dwData)
{
    // Eight options in kFillNames order, so an option's index is what FillValue expects.
    for (const char* name : kFillNames)
        AddOption(name);
}

CString CMFCPropertyGridFillStyleProperty::FormatProperty()
{
    const int i = FillIndex(GetFillStyle());
    if (i >= 0)
        return kFillNames[i];
    // A stored value with no option, such as 9, shows as its number rather than under a wrong
    // name.
    const short v = GetFillStyle();
    CString text;
    text.Format("%d", static_cast<int>(v));
    return text;
}

BOOL CMFCPropertyGridFillStyleProperty::TextToVar(const CString& strText)
{
    // A known name is stored as its file value: "None" is index 7 and is stored as -2.
    const int i = IndexOf(kFillNames, 8, strText);
    if (i < 0)
        return FALSE;
    m_varValue = COleVariant(FillValue(i));
    return TRUE;
}

void CMFCPropertyGridFillStyleProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    const short v = GetFillStyle();
    // White ground first; None or any unknown value leaves only that white and the frame.
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    if (v == kFillSolid)
        pDC->FillSolidRect(rect, m_colour);
    else if (v >= 0 && v < 6)
    {
        // Values 0..5 go straight to CBrush as hatch styles, so kFillNames must follow the Windows
        // hatch order, horizontal through diagonal cross.
        CBrush brush(v, m_colour);
        pDC->FillRect(rect, &brush);
    }
    // The frame is drawn in the row's colour in every case.
    CBrush frame(m_colour);
    pDC->FrameRect(rect, &frame);
}

CMFCPropertyGridLineThicknessProperty::CMFCPropertyGridLineThicknessProperty(short nThickness, COLORREF colour,
                                                                             DWORD_PTR dwData)
    : CMFCPropertyGridSampleProperty("Line Thickness", nThickness, colour, "Specifies the thickness of the line",
                                     dwData)
{
    // Options "1" to "10".
    for (int i = 1; i <= kMaxThickness; ++i)
    {
        CString text;
        text.Format("%d", i);
        AddOption(text);
    }
}

CString CMFCPropertyGridLineThicknessProperty::FormatProperty()
{
    CString text;
    text.Format("%d", static_cast<int>(GetThickness()));
    return text;
}

BOOL CMFCPropertyGridLineThicknessProperty::TextToVar(const CString& strText)
{
    char* end = nullptr;
    // The whole text must be a number from 1 to 10: "", "3x", "0" and "11" are all refused, so the
    // cast to short cannot overflow.
    const long v = std::strtol(strText, &end, 10);
    if (end == static_cast<LPCSTR>(strText) || *end != '\0' || v < 1 || v > kMaxThickness)
        return FALSE;
    m_varValue = COleVariant(static_cast<short>(v));
    return TRUE;
}

void CMFCPropertyGridLineThicknessProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    // The pen is as wide in pixels as the stored thickness. The line crosses the middle, 2 pixels
    // in from each end, and the old pen is selected back so the DC is left as it was found.
    CPen pen(PS_SOLID, GetThickness(), m_colour);
    CPen* old = pDC->SelectObject(&pen);
    const int y = rect.CenterPoint().y;
    pDC->MoveTo(rect.left + 2, y);
    pDC->LineTo(rect.right - 2, y);
    pDC->SelectObject(old);
}

// ---- double ----

CMFCPropertyGridDouble::CMFCPropertyGridDouble(const CString& strName, double dValue, LPCTSTR lpszFormat,
                                               LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(dValue), lpszDescr, dwData),
      m_strFormat(lpszFormat ? lpszFormat : "%.3lf")
{
}

void CMFCPropertyGridDouble::SetValue(double dValue)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(dValue));
}

void CMFCPropertyGridDouble::SetFormat(LPCTSTR lpszFormat)
{
    // A null format falls back to "%.3lf", as in the constructor; only the shown text changes, not
    // the value.
    m_strFormat = lpszFormat ? lpszFormat : "%.3lf";
    Redraw();
}

void CMFCPropertyGridDouble::SetLock(bool bLock)
{
    // The lock only blocks editing through OnEdit; code can still set the value.
    m_bLocked = bLock;
    Redraw();
}

CString CMFCPropertyGridDouble::FormatProperty()
{
    // Formats on every paint with the current format.
    return FormatFigure(m_strFormat, GetDouble());
}

BOOL CMFCPropertyGridDouble::TextToVar(const CString& strText)
{
    CString text = strText;
    // Blanks around the number are dropped before parsing.
    text.Trim();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // Text with no number, an out-of-range result, infinity or NaN is refused without giving
    // m_Refusal a reason.
    if (end == static_cast<LPCSTR>(text) || errno == ERANGE || !std::isfinite(v))
        return FALSE;
    // Example: with an inclusive minimum of 0, -1 is refused as "cannot be negative". With an
    // exclusive minimum of 0, 0 is also refused as "must be above 0". With an inclusive minimum of
    // 2.5, 1 is refused as "cannot be below 2.5". The untrimmed typed text goes along with the
    // reason.
    if (m_bMinimum && (v < m_dMinimum || (m_bMinimumExclusive && v == m_dMinimum)))
    {
        CString why;
        if (m_bMinimumExclusive)
            why.Format("The value must be above %g.", m_dMinimum);
        else if (m_dMinimum == 0.0)
            why = "The value cannot be negative.";
        else
            why.Format("The value cannot be below %g.", m_dMinimum);
        m_Refusal.Refused(*this, strText, why);
        return FALSE;
    }
    // An accepted number is reported to m_Refusal before it is stored.
    m_Refusal.Taken(*this);
    m_varValue = COleVariant(v);
    return TRUE;
}

// Applies from the next typed value on; the value already held is not checked again.
void CMFCPropertyGridDouble::SetMinimum(double dMinimum, bool bExclusive)
{
    m_bMinimum = true;
    m_dMinimum = dMinimum;
    m_bMinimumExclusive = bExclusive;
}

BOOL CMFCPropertyGridDouble::OnEdit(LPPOINT lptClick)
{
    // A locked row refuses editing without asking the base class.
    return !m_bLocked && CMFCPropertyGridProperty::OnEdit(lptClick);
}

// ---- title ----

CMFCPropertyGridTitleProperty::CMFCPropertyGridTitleProperty(const CString& strTitle, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strTitle, COleVariant(""), nullptr, dwData)
{
    // Title rows are read-only labels.
    AllowEdit(FALSE);
}

// Two-name form: the second title is held as the row's value, so it shows in the value column.
CMFCPropertyGridTitleProperty::CMFCPropertyGridTitleProperty(const CString& strTitle1, const CString& strTitle2,
                                                             DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strTitle1, COleVariant(strTitle2), nullptr, dwData), m_bTwoNames(true)
{
    AllowEdit(FALSE);
}

BOOL CMFCPropertyGridTitleProperty::OnEdit(LPPOINT)
{
    // Never enters edit mode.
    return FALSE;
}

// ---- bool ----

CMFCPropertyGridBool::CMFCPropertyGridBool(const CString& strName, bool bValue, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(bValue), lpszDescr, dwData)
{
}

void CMFCPropertyGridBool::SetBool(bool bValue)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(bValue));
}

// ---- password ----

CMFCPropertyGridPasswordProperty::CMFCPropertyGridPasswordProperty(DWORD_PTR dwData, const CString& strName,
                                                                   LPCTSTR lpszDescr)
    : CMFCPropertyGridProperty(strName, COleVariant(""), lpszDescr, dwData)
{
}

bool CMFCPropertyGridPasswordProperty::IsPasswordPresent()
{
    // A password counts as present when the profile holds a non-empty digest; with no application
    // object there is none.
    CWinApp* app = AfxGetApp();
    return app != nullptr && !app->GetProfileString(kPasswordSection, kPasswordEntry).IsEmpty();
}

BOOL CMFCPropertyGridPasswordProperty::SetPassword(LPCTSTR lpszPassword)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    // Null or empty clears the password: a null value makes WriteProfileString remove the entry,
    // after which IsPasswordPresent returns false.
    if (lpszPassword == nullptr || *lpszPassword == '\0')
        return app->WriteProfileString(kPasswordSection, kPasswordEntry, nullptr);
    // Only the digest is written, never the password itself; the result is whether the write
    // succeeded.
    return app->WriteProfileString(kPasswordSection, kPasswordEntry, PasswordHash(lpszPassword).constData());
}

CString CMFCPropertyGridPasswordProperty::FormatProperty()
{
    // One asterisk for each character of the last entry, so the row shows how long the entry was
    // but not what it was.
    return CString('*', m_nEntered);
}

BOOL CMFCPropertyGridPasswordProperty::TextToVar(const CString& strText)
{
    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(kPasswordSection, kPasswordEntry) : CString();
    // m_bOk is true only when a digest is stored and the typed text hashes to it; with no password
    // set, every entry fails.
    m_bOk = !stored.IsEmpty() && std::strcmp(stored, PasswordHash(strText).constData()) == 0;
    m_nEntered = strText.GetLength();
    // Every entry is accepted, right or wrong, and m_varValue is never set, so the row's value
    // stays empty.
    return TRUE;
}

BOOL CMFCPropertyGridPasswordProperty::OnUpdateValue()
{
    // The comparison runs first, so m_bOk already holds its outcome when the change is reported
    // below.
    TextToVar(m_strEditText);
    // The typed text is not kept anywhere once compared.
    m_strEditText.Empty();
    Redraw();
    // Every entry is reported, right or wrong: the pane decides what a match unlocks.
    if (m_pWndList)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}
