/*
 * Turns RTF's cell and row end marks into QTextTable edits at the shared cursor. endCell and
 * endRow only record an end; the cursor moves into the next cell or row, growing the table by one
 * column or row when needed, only when enter is called for the next text of that depth, so
 * trailing ends add no empty cell. enter closes tables deeper than the requested depth and opens
 * 1x1 tables, each inside the last one's current cell, until that depth is reached. The first row
 * end of each table turns the current row definition's cell edges into fixed column widths and
 * sets its borders.
 */
#include "formats/rtf/RtfTableBuilder.h"

#include <QTextCursor>
#include <QTextTable>

namespace {
// 1440 twips make an inch, which is 96 pixels, so 15 twips make one pixel.
constexpr int TwipsPerPixel = 15;
constexpr int MaxColumns = 64; // the most any word processor makes
// Depths asked of enter are clamped to 0..this, so at most this many tables are ever open.
constexpr qsizetype MaxTableDepth = 32;

QTextTableFormat tableFormat()
{
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setBorder(0);
    format.setBorderCollapse(true);
    return format;
}
} // namespace

bool RtfTableBuilder::needsMove(int depth) const
{
    if (depth != this->depth())
        return true;
    // The same depth still needs a move when the innermost table has an end waiting to be applied.
    return !m_open.empty() && (m_open.back().cellEnded || m_open.back().rowEnded);
}

bool RtfTableBuilder::enter(int depth)
{
    // Tables deeper than the target are closed first; the loop then applies any pending end of the
    // innermost table and opens one table per missing level, e.g. from depth 0 to 2 it opens two
    // tables, the second in the first's cell.
    depth = qBound(0, depth, int(MaxTableDepth));
    while (this->depth() > depth)
        closeInnermost();
    bool opened = false;
    while (true) {
        if (!m_open.empty())
            moveToNextCell(m_open.back());
        if (this->depth() == depth)
            return opened;
        m_open.push_back({m_cursor.insertTable(1, 1, tableFormat())});
        opened = true;
    }
}

void RtfTableBuilder::endCell()
{
    if (!m_open.empty())
        m_open.back().cellEnded = true;
}

void RtfTableBuilder::endRow(int depth)
{
    // A row end at depth 0 counts as depth 1, so a stray \row still ends the outermost table's
    // row.
    while (this->depth() > qMax(1, depth))
        closeInnermost();
    if (m_open.empty())
        return;
    OpenTable &open = m_open.back();
    // Only a table's first row end takes the row definition; later rows keep its widths.
    if (!open.formatted)
        applyRowDefinition(open);
    // A row end replaces any pending cell end, so the next text starts the next row at column 0.
    open.cellEnded = false;
    open.rowEnded = true;
}

void RtfTableBuilder::startRowDefinition()
{
    m_cellRights.clear();
    m_borders = false;
}

void RtfTableBuilder::cellRight(int twips)
{
    if (m_cellRights.size() < MaxColumns)
        m_cellRights.append(twips);
}

void RtfTableBuilder::moveToNextCell(OpenTable &open)
{
    if (open.rowEnded) {
        open.rowEnded = open.cellEnded = false;
        ++open.row;
        open.column = 0;
        if (open.row >= open.table->rows())
            open.table->appendRows(1);
    } else if (open.cellEnded && open.column + 1 < MaxColumns) {
        open.cellEnded = false;
        ++open.column;
        if (open.column >= open.table->columns())
            open.table->appendColumns(1);
    } else {
        return;
    }
    m_cursor = open.table->cellAt(open.row, open.column).firstCursorPosition();
}

void RtfTableBuilder::closeInnermost()
{
    // The block after the table, so text that follows the table goes below it, in the enclosing
    // cell or frame.
    m_cursor = m_open.back().table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_open.pop_back();
}

void RtfTableBuilder::applyRowDefinition(OpenTable &open)
{
    open.formatted = true;
    QTextTableFormat format = open.table->format();
    QList<QTextLength> widths;
    int left = 0;
    // Each width is the gap between a cell's right edge and the largest edge before it, in pixels,
    // e.g. \cellx1500\cellx3000 gives 100 and 100; an edge that goes back gives 0.
    for (int right : std::as_const(m_cellRights)) {
        widths.append(
            QTextLength(QTextLength::FixedLength, qreal(qMax(right - left, 0)) / TwipsPerPixel));
        left = qMax(left, right);
    }
    // One width per column: QTextTable::appendColumns copies the width before the new column,
    // and writes past the end of a list shorter than the columns.
    if (!widths.isEmpty()) {
        const QTextLength last = widths.last(); // a copy: resizing moves the list
        widths.resize(open.table->columns(), last);
    }
    format.setColumnWidthConstraints(widths);
    format.setBorder(m_borders ? 1 : 0);
    open.table->setFormat(format);
}
