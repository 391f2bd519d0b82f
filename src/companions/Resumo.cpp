/*
 * Builds the concept window: table Resumo, with field Sumario in one locked text box placed as in
 * the preface.
 */
#include "companions/Resumo.h"

Resumo::Resumo(Dialogs &dialogs, const QString &storeFile)
    : ReadOnlyWindow(dialogs, storeFile, QStringLiteral("Resumo"), QStringLiteral("Ficha do Autor"),
                     {285, 540, 4680, 5655})
{
    setObjectName(QStringLiteral("Resumo"));
    bindTextBox(QStringLiteral("Sumario"), addTextBox("TextResumo", {240, 480, 4305, 3180}));
}
