#pragma once

#include <QHash>
#include <QTextListFormat>

#include <vector>

/// The list definitions of an RTF file (\listtable, \listoverridetable) and the older
/// paragraph numbering (\pn), as the list formats a QTextDocument shows them with.
class RtfLists
{
public:
    // Reading \listtable: a list, its levels and their number formats, then its id.
    void startList();
    void startLevel();
    void levelNumberFormat(int nfc);
    void listId(int id);
    // Reading \listoverridetable: an override names a list by its id.
    void overrideListId(int id);
    void overrideNumber(int ls);

    /// The format of a paragraph's list (\lsN, \ilvlN); the style is decimal when the file
    /// does not define the list.
    QTextListFormat format(int ls, int level) const;

    /// The style of an older \pn numbering word, or 0 for other words.
    static QTextListFormat::Style pnStyle(QByteArrayView word);

private:
    struct List
    {
        int id = 0;
        std::vector<QTextListFormat::Style> levels;
    };
    std::vector<List> m_lists;
    QHash<int, int> m_listOfOverride; // \ls number -> \listid
    int m_overrideListId = 0;
};
