// A figure of a property grid that can stand aside for a short note in its place ("Not set"),
// its longer why in the description area, and come back when the note goes.
#pragma once

#include "platform/core/String.h"

template <class Figure> class CNotedFigure : public Figure
{
public:
    using Figure::Figure;
    // Null or empty: the figure again.
    void SetNote(const char* note, const char* why)
    {
        const CString next = note != nullptr ? note : "";
        // No note shown and none to show: the figure's description stands as its owner last set
        // it (the unit of a mode changed since), not as it was when a note was first asked for.
        if (m_Note.IsEmpty() && next.IsEmpty())
            return;
        if (m_Note.IsEmpty())
            m_Description = this->GetDescription();
        m_Note = next;
        this->SetDescription(m_Note.IsEmpty() ? m_Description : CString(why));
        this->Redraw();
    }
    CString FormatProperty() override { return m_Note.IsEmpty() ? Figure::FormatProperty() : m_Note; }

private:
    CString m_Note;
    CString m_Description; // the figure's own
};
