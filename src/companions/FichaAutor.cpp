/*
 * Builds the author-profile window as a read-only window over table Ficha. It has five label pairs
 * made from one table: a caption in light cyan and a value in light green, and each value label is
 * bound to a field of the table by name.
 */
#include "companions/FichaAutor.h"

#include "platform/LabelControl.h"
#include "platform/Twips.h"

#include <QLabel>

namespace {
// Both colours are in BGR order, as colorFromBgr expects.
constexpr quint32 CaptionColour = 0x00FFFFC0; // light cyan
constexpr quint32 ValueColour = 0x00C0FFC0; // light green

// One entry per pair: the caption label's name, place and text, then the value label's name, place
// and placeholder text, and the field the value label is bound to.
struct LabelPair
{
    const char *captionName;
    Twips::Rect captionPlace;
    const char *caption;
    const char *valueName;
    Twips::Rect valuePlace;
    const char *storedValue;
    const char *field;
};
} // namespace

FichaAutor::FichaAutor(Dialogs &dialogs, const QString &storeFile)
    : ReadOnlyWindow(dialogs, storeFile, QStringLiteral("Ficha"),
                     QStringLiteral("Quorvena Author Profile"), {105, 510, 4695, 5670})
{
    setObjectName(QStringLiteral("FichaAutor"));
    createControls();
}

void FichaAutor::createControls()
{
    const LabelPair pairs[] = {
        {"Label1TOriginal",
         {360, 390, 1185, 255},
         "Original Title",
         "Label2TOriginal",
         {1560, 375, 2985, 255},
         "Author:",
         "TOriginal"},
        {"Label1Autor",
         {360, 1020, 645, 255},
         "Author",
         "Label2Autor",
         {1560, 990, 2955, 255},
         "Author:",
         "Autor"},
        {"Label1Capa",
         {360, 1665, 810, 255},
         "Design",
         "Label2Capa",
         {1560, 1620, 2955, 255},
         "Author :",
         "Capa"},
        {"Label1IlustraCapa",
         {240, 2340, 1245, 255},
         "Published by",
         "Label2IlustraCapa",
         {1560, 2325, 2940, 255},
         "Author :",
         "Editora"},
        {"Label1Copyright",
         {2610, 3570, 720, 255},
         "Copyright :",
         "Label2Copyright",
         {915, 3900, 3735, 525},
         "Author:",
         "Copyrigth"},
    };
    // Each pair adds its caption first and then its value, and only the value label is bound.
    for (const LabelPair &pair : pairs) {
        addLabel(pair.captionName, pair.captionPlace, QString::fromLatin1(pair.caption),
                 CaptionColour);
        QLabel *value = addLabel(pair.valueName, pair.valuePlace,
                                 QString::fromLatin1(pair.storedValue), ValueColour);
        bindLabel(QString::fromLatin1(pair.field), value);
    }
}
