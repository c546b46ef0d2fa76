// CEditAngle: the solar program's angle edit. It shows an angle (radians) in the user's
// notation for its type and is typed in place against the widest text of that notation, so
// the text always stays an angle; every change the user makes is posted to the parent as
// UM_EDIT_ANGLE and UM_EDIT_UPDATE (wParam: the message's number in the high word, the
// control's id in the low word). A text that is no angle of the type (a latitude of 95) is
// refused: the edit keeps its previous value and shows itself marked until a value is set or
// a good text is read. So is a typed key beyond the notation's limits (a bearing of 400,
// minutes of 75): the text shows the key where it was typed, marked, and the reason with the
// value kept shows below the edit at once; the keys after it land in their fields, and the
// value is taken again once the text reads as an angle within the limits. A key with no place
// at all (a point where the notation has none) changes nothing and is marked the same way.
// CEditLat and CEditLon are the latitude and longitude kinds.
#pragma once

#include "foundation/BaseEdit.h"
#include "foundation/InPlaceAngleEdit.h"
#include "orbisol/ui/AngleShow.h"
#include "platform/ui/GdiObject.h"

class CEditAngle : public CBaseEdit
{
    DECLARE_DYNAMIC(CEditAngle)
public:
    // ANGLE_TYPE of foundation/AngleFormat.h: 2 bearing, 4 zenith (90 degrees minus the
    // value shown), 5 latitude, 6 longitude, 7 degrees with two decimals.
    explicit CEditAngle(int nAngleType = 2);

    // Takes the settings of the type as they are now, limits the text to the widest text of
    // the notation, stores and shows the value and clears the modified flag and the mark.
    void SetValue(double radians);
    // Shows "Not set" for a value the settings lost, until the user types one: the first key
    // starts a reading from the notation's zero, and whatever it reads (0 included) is a change
    // the page takes.
    void SetNotSet();
    BOOL IsNotSet() const { return m_bNotSet; }
    double GetAngle() const { return m_dRadians; }
    double GetDegrees() const { return m_dDegrees; }

    void SetAngleType(int nAngleType) { m_nAngleType = nAngleType; }
    int GetAngleType() const { return m_nAngleType; }
    // A control that is not editable shows its value and copies it, nothing more.
    void SetEditable(BOOL bEditable) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }

    // Enabled shows the value, disabled "n/a"; the window follows.
    void SetEnabled(BOOL bEnabled) override;

    // Reads the text as an angle of the type (the pages do on losing the focus). True with
    // the value taken; false when the text is refused: the value is again the one last set or
    // read back (what the page holds), the control is marked and its tooltip says why and
    // names that value. While the user types, GetAngle is the reading typed so far.
    bool ReadText();
    BOOL IsRefused() const { return m_bRefused; }

    // The pop-up menu's commands.
    static constexpr UINT ID_ANGLE_CUT = 100;
    static constexpr UINT ID_ANGLE_COPY = 101;
    static constexpr UINT ID_ANGLE_PASTE = 102;

    // The mark of a refused text: the background behind it.
    static constexpr COLORREF kRefusedColour = 0xC0C0FF;

protected:
    void InitControl() override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnPasteMessage(WPARAM, LPARAM);
    LRESULT OnCutMessage(WPARAM, LPARAM);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    // Shows what the control holds: the value, "Not set", or "n/a" while disabled.
    void ShowValue();
    // Takes a text that reads as a new value: shows it with the caret there, marks the control
    // modified and tells the parent.
    void TakeEdit(const CString& text, double radians, int caret);
    void Cut();
    void Paste();
    void NotifyParent();
    void SetRefused(bool bRefused, const CString& reason = CString());
    // Why a text is no value of the edit (empty when it is one, with `radians` its value).
    CString Refusal(const CString& text, double& radians) const;
    // A typed text that is not taken: shown with the caret there, marked, the reason told.
    void ShowTyped(const CString& text, int caret, const CString& reason);
    // A typed key with no place refused: the text is not read back until a key is taken.
    void RefuseKey(const CString& reason);
    // Marks the edit refused and shows the reason, with the value kept, below it at once.
    void Tell(const CString& reason);
    // Whether the text shown is still "Not set": nothing typed over it yet.
    bool ShowsNotSet(const CString& text) const { return m_bNotSet && text == kNotSetText; }
    // The value last set or read back becomes the edit's value again.
    void KeepValue();
    bool MayChange() const { return m_bEditable && !IsReadOnly(); }

    int m_nAngleType;
    double m_dRadians = 0.0;
    double m_dDegrees = 0.0;
    CString m_AngleText;
    // The value last set or read back, and its text: what the page holds while a reading typed
    // after it is refused.
    double m_dKept = 0.0;
    CString m_KeptText;
    BOOL m_bEditable = TRUE;
    BOOL m_bNotSet = FALSE;
    BOOL m_bRefused = FALSE;
    BOOL m_bKeyRefused = FALSE;
    AngleTemplate m_Template;
    CBrush m_RefusedBrush;
};

// The latitude edit (type 5): N or S.
class CEditLat : public CEditAngle
{
public:
    CEditLat() : CEditAngle(5) {}
};

// The longitude edit (type 6): E or W.
class CEditLon : public CEditAngle
{
public:
    CEditLon() : CEditAngle(6) {}
};
