/*
 * Collects list definitions while an RTF list table is read and answers list formats afterwards.
 * The start, level, format and id calls all act on the most recent list and level, so they must
 * come in reading order. Override calls map each \ls number to the list id last given. format()
 * follows \ls to the id and takes the level's style from the first list with that id.
 */
#include "formats/rtf/RtfLists.h"

namespace {
// Caps on lists and levels keep a document from growing these tables without bound; calls beyond
// them are ignored.
constexpr std::size_t MaxLists = 4096;
constexpr std::size_t MaxLevels = 9;

// \levelnfcN: 0 decimal, 1 upper and 2 lower roman, 3 upper and 4 lower letters, 23 bullet
// (of any font, Symbol and Wingdings included), 255 no number.
QTextListFormat::Style styleOfNumberFormat(int nfc)
{
    switch (nfc) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
    case 255:
        return QTextListFormat::ListDisc;
    default:
        return QTextListFormat::ListDecimal;
    }
}
} // namespace

void RtfLists::startList()
{
    if (m_lists.size() < MaxLists)
        m_lists.emplace_back();
}

void RtfLists::startLevel()
{
    if (!m_lists.empty() && m_lists.back().levels.size() < MaxLevels)
        m_lists.back().levels.push_back(QTextListFormat::ListDecimal);
}

void RtfLists::levelNumberFormat(int nfc)
{
    if (!m_lists.empty() && !m_lists.back().levels.empty())
        m_lists.back().levels.back() = styleOfNumberFormat(nfc);
}

void RtfLists::listId(int id)
{
    if (!m_lists.empty())
        m_lists.back().id = id;
}

void RtfLists::overrideListId(int id)
{
    // Remembered until overrideNumber() pairs it with an \ls number.
    m_overrideListId = id;
}

void RtfLists::overrideNumber(int ls)
{
    if (m_listOfOverride.size() < qsizetype(MaxLists))
        m_listOfOverride.insert(ls, m_overrideListId);
}

QTextListFormat RtfLists::format(int ls, int level) const
{
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    format.setIndent(0); // the paragraphs carry their own indents
    const auto id = m_listOfOverride.constFind(ls);
    if (id == m_listOfOverride.cend())
        return format;
    // The first list with the id wins; when no list with that id covers the level, the style stays
    // decimal. E.g. with \ls2 mapped to id 7, level 1 of a two-level list 7 gets that list's
    // second style.
    for (const List &list : m_lists) {
        if (list.id == id.value() && level >= 0 && std::size_t(level) < list.levels.size()) {
            format.setStyle(list.levels[std::size_t(level)]);
            break;
        }
    }
    return format;
}

QTextListFormat::Style RtfLists::pnStyle(QByteArrayView word)
{
    if (word == "pnlvlblt")
        return QTextListFormat::ListDisc;
    if (word == "pndec" || word == "pnlvlbody")
        return QTextListFormat::ListDecimal;
    if (word == "pnucrm")
        return QTextListFormat::ListUpperRoman;
    if (word == "pnlcrm")
        return QTextListFormat::ListLowerRoman;
    if (word == "pnucltr")
        return QTextListFormat::ListUpperAlpha;
    if (word == "pnlcltr")
        return QTextListFormat::ListLowerAlpha;
    return QTextListFormat::Style(0);
}
