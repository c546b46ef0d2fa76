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
        if (m_Description.IsEmpty())
            m_Description = this->GetDescription();
        m_Note = note != nullptr ? note : "";
        this->SetDescription(m_Note.IsEmpty() ? m_Description : CString(why));
        this->Redraw();
    }
    CString FormatProperty() override { return m_Note.IsEmpty() ? Figure::FormatProperty() : m_Note; }

private:
    CString m_Note;
    CString m_Description; // the figure's own
};
