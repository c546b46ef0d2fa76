/*
 * CVane is an array of vanes drawn together as one compass panel, with whether each vane shows
 * kept in a settings file under its name. Draw first picks a common scale from the fastest vane
 * that is both shown and valid. It then has DrawRose paint the rose into a memory bitmap; DrawRose
 * sets the centre and the arrow length that DrawArrow reads. Draw then adds each shown vane's
 * arrow and the first two labels, and copies the panel to the target in one step. DrawArrow
 * therefore gives sensible results only after DrawRose has run for the same panel.
 */
#include "chart/objects/Vane.h"

#include "foundation/ConfigFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr int kLabelHeight = 20;

// The m/s of a full-length arrow for the fastest flow shown.
double ScaleFor(double fastest)
{
    // Examples: a fastest speed of 3.2 gives 5, 0 gives 1, exactly 50 gives 50, and 60 gives 100.
    for (double step : {1.0, 5.0, 10.0, 50.0})
        if (fastest <= step)
            return step;
    return 100.0;
}

// The panel point `distance` pixels from the centre at `degrees` clockwise from the top.
POINT AtBearing(int cx, int cy, double distance, double degrees)
{
    // Screen y grows downward, so the cosine is subtracted. At 90° the point is (cx + distance,
    // cy).
    const double a = degrees * kDegreesToRadians;
    return POINT{cx + static_cast<LONG>(distance * std::sin(a)), cy - static_cast<LONG>(distance * std::cos(a))};
}
} // namespace

CVane::CVane()
{
    font = LOGFONT{};
    font.lfHeight = 18;
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = 5;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "Arial");
}

int CVane::AddVane(const char* name, COLORREF colour)
{
    // Fields in VaneDef order: hidden, not valid, the name, direction 0, speed 0, and the colour.
    return static_cast<int>(Add(VaneDef{0, 0, CString(name), 0.0, 0.0, colour}));
}

// ---------------------------------------------------------------------------------------
// Settings: the writer and its reader side by side, in file order.

bool CVane::SaveSettings()
{
    return CConfigFile::WriteSettingsFile(settingsName, [this](CConfigFile& file) {
        for (INT_PTR i = 0; i < GetSize(); ++i)
            file.WriteBool(GetAt(i).name, GetAt(i).show != 0);
    });
}

void CVane::NoteChosen(INT_PTR index) const
{
    // An index outside the array notes nothing.
    if (index >= 0 && index < GetSize())
        CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(settingsName), GetAt(index).name);
}

void CVane::LoadSettings()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        // Cleared before reading, so a file that gives nothing leaves every vane hidden.
        ElementAt(i).show = 0;
        ElementAt(i).valid = 0;
    }
    CConfigFile::ReadSettingsFile(settingsName, [this](CConfigFile& file) {
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ElementAt(i).show = file.ReadInt(GetAt(i).name, 0) != 0 ? 1 : 0;
    });
}

// ---------------------------------------------------------------------------------------
// Drawing

bool CVane::IsShown() const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).show && GetAt(i).valid)
            return true;
    return false;
}

void CVane::Draw(CDC* target, int x, int y)
{
    if (!target)
        return;
    bool any = false;
    double fastest = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).show && GetAt(i).valid)
        {
            // The first such speed seeds the maximum instead of 0, so a single vane's own speed
            // picks the scale.
            fastest = any ? std::max(fastest, GetAt(i).speed) : GetAt(i).speed;
            any = true;
        }
    if (!any)
        return;
    // Set before any arrow is drawn, because DrawArrow divides by it.
    scale = ScaleFor(fastest);

    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(target) || !bitmap.CreateCompatibleBitmap(target, kPanelSize, kPanelSize))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    // DrawRose also sets centreX, centreY and radius, which every arrow below reads.
    DrawRose(&memory, 0, 0, kPanelSize, kPanelSize);

    CFont labelFont;
    labelFont.CreateFontIndirect(&font);
    CFont* oldFont = memory.SelectObject(&labelFont);
    memory.SetBkMode(OPAQUE);
    memory.SetBkColor(backColour);
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const VaneDef& vane = GetAt(i);
        if (!vane.show)
            continue;
        // Every shown vane gets an arrow, but only indices 0 and 1 go on to get a label.
        DrawArrow(vane.direction, vane.speed, &memory, vane.colour);
        if (i > 1)
            continue;
        const CString label = vane.name + FormatFigure(":%4.1fm/s", vane.speed);
        memory.SetTextColor(vane.colour);
        const int half = kPanelSize / 2;
        // Vane 0 writes in the left half of a 20-pixel strip along the top; vane 1 writes in the
        // right half.
        CRect corner = i == 0 ? CRect(0, 0, half, kLabelHeight) : CRect(half, 0, kPanelSize, kLabelHeight);
        memory.DrawText(label, &corner, (i == 0 ? DT_LEFT : DT_RIGHT) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font and the bitmap are put back before the memory context and the objects go out of
    // scope.
    memory.SelectObject(oldFont);
    // The panel's top-left corner is 120 pixels left of and above (x, y), so the panel is centred
    // on that point.
    target->BitBlt(x - kPanelSize / 2, y - kPanelSize / 2, kPanelSize, kPanelSize, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}

void CVane::DrawRose(CDC* memory, int left, int top, int right, int bottom)
{
    const int w = right - left, h = bottom - top;
    // For a 240-pixel panel the centre is (120, 130), dropped 10 pixels below the middle, and the
    // radius is min(230, 240) / 2 = 115.
    centreX = w / 2;
    centreY = h / 2 + 10;
    radius = std::min(h - 10, w) / 2;

    CPen discPen(PS_SOLID, 1, backColour);
    CBrush disc(backColour);
    CPen* oldPen = memory->SelectObject(&discPen);
    CBrush* oldBrush = memory->SelectObject(&disc);
    memory->Ellipse(centreX - radius, centreY - radius, centreX + radius, centreY + radius);

    // For a 240-pixel panel r is 85. Ticks run inward from r to 65 every ten degrees and to 75
    // otherwise.
    const int r = radius - 30;
    CPen rosePen(PS_SOLID, 1, roseColour);
    memory->SelectObject(&rosePen);
    for (int degree = 0; degree < 360; ++degree)
    {
        const int inner = degree % 10 == 0 ? r - 20 : r - 10;
        memory->MoveTo(AtBearing(centreX, centreY, r, degree));
        memory->LineTo(AtBearing(centreX, centreY, inner, degree));
    }
    // The null brush makes this second circle an outline only, so the ticks stay visible.
    memory->SelectStockObject(NULL_BRUSH);
    memory->Ellipse(centreX - r, centreY - r, centreX + r, centreY + r);

    // Bearings along the circle; those of the lower half turned the other way up, so that none
    // is read upside down.
    const COLORREF oldColour = memory->SetTextColor(textColour);
    const int oldMode = memory->SetBkMode(TRANSPARENT);
    for (int degree = 0; degree < 360; degree += 30)
    {
        const bool lower = degree > 90 && degree < 270;
        LOGFONT turned = font;
        // Escapement is in tenths of a degree, counter-clockwise, so −10 × degree turns the text
        // clockwise with its bearing. A lower number gets another half turn; for example, 120
        // gives −1200 − 1800 = −3000.
        turned.lfEscapement = -10 * degree - (lower ? 1800 : 0);
        turned.lfOrientation = turned.lfEscapement;
        CFont numberFont;
        numberFont.CreateFontIndirect(&turned);
        CFont* oldFont = memory->SelectObject(&numberFont);
        // Upper numbers sit 25 pixels outside the circle and 5° before their tick. Lower, flipped
        // numbers sit 5 pixels outside and 5° after it.
        const POINT at = AtBearing(centreX, centreY, lower ? r + 5 : r + 25, lower ? degree + 5 : degree - 5);
        CString text;
        text.Format("%03d", degree);
        memory->TextOut(at.x, at.y, text);
        memory->SelectObject(oldFont);
    }
    memory->SetBkMode(oldMode);
    memory->SetTextColor(oldColour);
    memory->SelectObject(oldBrush);
    memory->SelectObject(oldPen);
    // The arrows' full length becomes 85 − 21 = 64 for a 240-pixel panel, just short of the
    // longest ticks.
    radius = r - 21;
}

void CVane::DrawArrow(double direction, double speed, CDC* dc, COLORREF colour)
{
    // Example: speed 2.5 at scale 5 gives 64 × 2.5 / 5 = 32 pixels.
    const int e = static_cast<int>(radius * speed / scale);
    const int cx = centreX, cy = centreY;
    // The arrow is first built pointing up: the tip at e, a head e/8 wide on each side at half
    // length, and a shaft e/30 wide on each side. For e = 32 that is a 4-pixel head and, by
    // integer division, a 1-pixel shaft.
    const POINT up[7] = {{cx, cy - e},          {cx + e / 8, cy - e / 2}, {cx + e / 30, cy - e / 2},
                         {cx + e / 30, cy},     {cx - e / 30, cy},        {cx - e / 30, cy - e / 2},
                         {cx - e / 8, cy - e / 2}};
    const double d = direction * kDegreesToRadians;
    const double c = std::cos(d), s = std::sin(d);
    POINT turned[7];
    for (int i = 0; i < 7; ++i)
    {
        const double x = up[i].x - cx, y = up[i].y - cy;
        // A clockwise turn in screen axes where y points down. Direction 90 takes the tip (0, −e)
        // to (e, 0), pointing right.
        turned[i] = POINT{static_cast<LONG>(std::round(x * c - y * s + cx)), static_cast<LONG>(std::round(y * c + x * s + cy))};
    }
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int oldMode = dc->SetPolyFillMode(WINDING);
    dc->Polygon(turned, 7);
    dc->SetPolyFillMode(oldMode);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
