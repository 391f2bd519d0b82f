#include "companions/FichaAutor.h"

#include "platform/LabelControl.h"
#include "platform/Twips.h"

#include <QLabel>

namespace {
constexpr quint32 CaptionColour = 0x00FFFFC0;   // light cyan
constexpr quint32 ValueColour = 0x00C0FFC0;     // light green

struct LabelPair
{
    const char *captionName;
    QRect captionPlace;
    const char *caption;
    const char *valueName;
    QRect valuePlace;
    const char *storedValue;
    const char *field;
};
}

FichaAutor::FichaAutor(Dialogs &dialogs, const QString &storeFile)
    : ReadOnlyWindow(dialogs, storeFile, QStringLiteral("Ficha"), QStringLiteral("Quorvena Author Profile"),
                     {105, 510, 4695, 5670})
{
    setObjectName(QStringLiteral("FichaAutor"));
    createControls();
}

void FichaAutor::createControls()
{
    const LabelPair pairs[] = {
        {"Label1TOriginal", Twips::rect(360, 390, 1185, 255), "Original Title",
         "Label2TOriginal", Twips::rect(1560, 375, 2985, 255), "Author:", "TOriginal"},
        {"Label1Autor", Twips::rect(360, 1020, 645, 255), "Author",
         "Label2Autor", Twips::rect(1560, 990, 2955, 255), "Author:", "Autor"},
        {"Label1Capa", Twips::rect(360, 1665, 810, 255), "Design",
         "Label2Capa", Twips::rect(1560, 1620, 2955, 255), "Author :", "Capa"},
        {"Label1IlustraCapa", Twips::rect(240, 2340, 1245, 255), "Published by",
         "Label2IlustraCapa", Twips::rect(1560, 2325, 2940, 255), "Author :", "Editora"},
        {"Label1Copyright", Twips::rect(2610, 3570, 720, 255), "Copyright :",
         "Label2Copyright", Twips::rect(915, 3900, 3735, 525), "Author:", "Copyrigth"},
    };
    for (const LabelPair &pair : pairs) {
        addLabel(QString::fromLatin1(pair.captionName), pair.captionPlace,
                 QString::fromLatin1(pair.caption), CaptionColour);
        QLabel *value = addLabel(QString::fromLatin1(pair.valueName), pair.valuePlace,
                                 QString::fromLatin1(pair.storedValue), ValueColour);
        bindLabel(QString::fromLatin1(pair.field), value);
    }
}
