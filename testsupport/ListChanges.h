// What a list control tells its view while a piece of work runs: rows added, cells changed,
// whole resets, and the paints the view then makes. Work that grows with the rows shows here as
// counts that grow with them, where a wall clock would say more about the machine than the code.
#pragma once

#include <QObject>

#include <memory>

class CListCtrl;

class ListChanges : public QObject
{
public:
    explicit ListChanges(CListCtrl& list);
    ~ListChanges() override;

    long long RowsInserted() const { return m_RowsInserted; }
    long long CellChanges() const { return m_CellChanges; }
    long long Resets() const { return m_Resets; }
    long long Paints() const { return m_Paints; }
    long long Total() const { return m_RowsInserted + m_CellChanges + m_Resets; }
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long long m_RowsInserted = 0;
    long long m_CellChanges = 0; // one a change signal: a row's cells told together count once
    long long m_Resets = 0;
    long long m_Paints = 0;
    std::unique_ptr<QObject> m_Connections; // the signals' receiver, gone with this object
};
