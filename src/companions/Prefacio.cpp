/*
 * Builds the preface window on ReadOnlyWindow, with table Prefacio and field Epilogo shown in one
 * locked text box above a portrait.
 */
#include "companions/Prefacio.h"

#include "platform/MakeControl.h"
#include "resources/Resources.h"

#include <QLabel>

Prefacio::Prefacio(Dialogs &dialogs, const QString &storeFile)
    : ReadOnlyWindow(dialogs, storeFile, QStringLiteral("Prefacio"),
                     QStringLiteral("Ficha do Autor"), {285, 540, 4680, 5655})
{
    setObjectName(QStringLiteral("Prefacio"));
    createControls();
}

void Prefacio::createControls()
{
    bindTextBox(QStringLiteral("Epilogo"), addTextBox("TextEpilogo", {240, 480, 4305, 3180}));

    // The portrait sits just under the text box: its top is 3720 twips, and the box ends at 480 +
    // 3180 = 3660.
    auto *portrait = makeControl<QLabel>(this, "Image1", {1800, 3720, 1530, 1455});
    portrait->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    portrait->setPixmap(Resources::bitmap(Resources::Portrait));
}
