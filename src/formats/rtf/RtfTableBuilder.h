#pragma once

#include <QList>

#include <vector>

class QTextCursor;
class QTextTable;

/// Builds QTextTables, nested ones included, from RTF's stream of cell and row ends: moves
/// the reader's cursor into the cell where the next text of a given table depth goes,
/// opening and closing tables as that depth changes.
class RtfTableBuilder
{
public:
    explicit RtfTableBuilder(QTextCursor &cursor) : m_cursor(cursor) { }

    int depth() const { return int(m_open.size()); }
    /// True when the cursor must move before text of this depth goes in.
    bool needsMove(int depth) const;
    /// Moves the cursor to where text of the depth goes. Returns true when it opened a
    /// table, which takes the place of a pending paragraph break.
    bool enter(int depth);
    /// Ends the cell, or the row, of the innermost table; the move to the next one waits for
    /// its text, so a row's last cell and a table's last row add none.
    void endCell();
    void endRow(int depth);

    /// The row definition being read (\trowd, \cellxN, borders); the first row of a table
    /// gives the table its column widths and borders.
    void startRowDefinition();
    void cellRight(int twips);
    void cellBorder() { m_borders = true; }

private:
    struct OpenTable
    {
        QTextTable *table = nullptr;
        int row = 0, column = 0;
        bool cellEnded = false, rowEnded = false, formatted = false;
    };
    void moveToNextCell(OpenTable &open);
    void closeInnermost();
    void applyRowDefinition(OpenTable &open);

    QTextCursor &m_cursor;
    std::vector<OpenTable> m_open;
    QList<int> m_cellRights;
    bool m_borders = false;
};
